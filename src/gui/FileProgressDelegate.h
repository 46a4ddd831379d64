#pragma once

#include <QStyledItemDelegate>

namespace orvane::gui {

// Draws each file-list line as "a01.scr  64 %": the script's name, then its
// translated share right-aligned in a colour from red (nothing yet) through
// amber to green (all of it). The share is the item's kTranslatedPerMilleRole
// (0..1000), -1 or no value for a script with nothing to translate; the
// item's text stays the bare name, as the file list's commands read it.
class FileProgressDelegate : public QStyledItemDelegate {
public:
    static constexpr int kTranslatedPerMilleRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    // "64 %", or empty for nothing to translate.
    static QString ShareText(int perMille);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace orvane::gui
