#include "gui/FileProgressDelegate.h"

#include <QPainter>

namespace orvane::gui {

namespace {

QColor ShareColour(int perMille)
{
    if (perMille >= 1000) return QColor(0, 128, 0);
    if (perMille >= 500) return QColor(150, 110, 0);
    if (perMille > 0) return QColor(190, 90, 0);
    return QColor(170, 0, 0);
}

}  // namespace

QString FileProgressDelegate::ShareText(int perMille)
{
    if (perMille < 0) return {};
    return QStringLiteral("%1 %").arg(perMille / 10);
}

void FileProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant share = index.data(kTranslatedPerMilleRole);
    if (!share.isValid() || share.toInt() < 0) return;
    painter->save();
    painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                          : ShareColour(share.toInt()));
    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, ShareText(share.toInt()));
    painter->restore();
}

}  // namespace orvane::gui
