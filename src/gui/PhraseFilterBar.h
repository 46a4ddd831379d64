#pragma once

#include "text/RunStatus.h"

#include <QWidget>

#include <cstddef>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace orvane::gui {

// The filter above the phrase list: a pattern (readable text, original or
// address, as RunSearch matches them) with a clear button, and a status
// (All / Untranslated / Mixed / Translated). Typing is debounced: Changed
// comes once the keys rest; choosing a status tells at once.
class PhraseFilterBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDebounceMilliseconds = 200;

    explicit PhraseFilterBar(QWidget* parent = nullptr);

    std::string Pattern() const;
    std::optional<RunStatus> Status() const;
    bool IsEmpty() const;

    // Empties the pattern and shows every status, telling at once.
    void Clear();
    void FocusPattern();
    // "37 of 412" beside the pattern while a filter is set; nothing without one.
    void ShowHits(std::size_t shown, std::size_t total);

signals:
    void Changed();

private:
    QLineEdit* pattern_;
    QComboBox* status_;
    QLabel* hits_;
    QTimer* debounce_;
};

}  // namespace orvane::gui
