#pragma once

#include "shell/AppState.h"
#include "shell/OriginalGame.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace orvane::gui {

// The columns of one phrase-list line: the stored bytes in the code-page view
// (the lossless line as the list holds it), the run as a translator reads it
// (its typed reading, shell/OriginalGame.h's ReadableRunText, with `speller`
// for the blank before "я"), and the original, readable, when the run
// differs from it.
struct PhraseListColumns {
    QString storedBytes;
    QString readable;
    QString original;
};

PhraseListColumns ColumnsOfPhrase(const AppState& state, std::size_t index, const OriginalGame* original,
                                  Speller* speller = nullptr);

// The original kept for the working directory, when one is and it can be read.
std::optional<OriginalGame> OpenOriginalQuietly(const AppState& state);

inline constexpr int kStoredBytesColumn = 0;
inline constexpr int kReadableColumn = 1;
inline constexpr int kOriginalColumn = 2;

}  // namespace orvane::gui
