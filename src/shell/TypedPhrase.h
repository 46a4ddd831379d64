#pragma once

#include "base/Bytes.h"
#include "text/Unshowable.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// What a translator typed in a readable editor box, as it is stored: with
// Fit (text/Fit.h) when `fit` is set, else by the typed-text encoder
// (text/TypedText.h). A text that cannot be stored leaves `stored` empty
// and says why in `refusal`; Fit's look-alikes are told in `notes`.
struct StoredTyping {
    Bytes stored;
    std::optional<std::string> refusal;
    std::vector<std::string> notes;
};

StoredTyping StoreTypedText(std::string_view typed, bool fit);

// The places of a stored text that the page will not read as typed, with the
// typed characters each stands for, so that an editor can mark them.
struct TypedRange {
    std::size_t first = 0;  // from 0, in characters of the typed text
    std::size_t count = 0;
};

struct TypingWarning {
    std::vector<UnshowablePlace> places;
    std::vector<TypedRange> ranges;  // one per place
    std::string text;                // empty when every place shows as typed
};

// `stored` is the text as the phrase holds it after its speaker tag (with
// any blank the editor put in); `typed` what was typed (UTF-8).
TypingWarning WarnOfUnshowable(ByteView stored, std::string_view typed);

// "2 places will not show as typed — Fit (Ctrl+L) lays them out"; empty for 0.
std::string UnshowableWarningText(std::size_t places);

}  // namespace orvane
