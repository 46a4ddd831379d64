/*
 * Paints a file's name with its translated share at the right end of the line. The share comes
 * from the item as a per mille value; without one, or with a negative one, the line is painted in
 * the usual way.
 */
#include "gui/FileProgressDelegate.h"

#include <QPainter>

namespace orvane::gui {

namespace {

constexpr int kShareMargin = 6;

QColor ShareColour(int perMille)
{
    // The highest limit is tested first: 1000 gives green, 999 falls to the next colour, and 0
    // reaches the last.
    if (perMille >= 1000) return QColor(0, 128, 0);
    if (perMille >= 500) return QColor(150, 110, 0);
    if (perMille > 0) return QColor(190, 90, 0);
    return QColor(170, 0, 0);
}

}  // namespace

QString FileProgressDelegate::ShareText(int perMille)
{
    if (perMille < 0) return {};
    // The division rounds down, so 999 shows as "99 %" and only a full 1000 as "100 %".
    return QStringLiteral("%1 %").arg(perMille / 10);
}

void FileProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant share = index.data(kTranslatedPerMilleRole);
    if (!share.isValid() || share.toInt() < 0) return QStyledItemDelegate::paint(painter, option, index);
    // A little smaller than the name, so that both fit the narrow list.
    QFont font = option.font;
    font.setBold(false);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    const QString text = ShareText(share.toInt());
    const int shareWidth = QFontMetrics(font).horizontalAdvance(text) + kShareMargin;
    // The name keeps the room left of the share; the selection spans the line.
    QStyleOptionViewItem name = option;
    initStyleOption(&name, index);
    name.rect.setRight(option.rect.right() - shareWidth);
    // The name's rectangle is cut short, so the highlight behind the share has to be painted here,
    // before the name.
    if (name.state & QStyle::State_Selected) painter->fillRect(option.rect, option.palette.highlight());
    QStyledItemDelegate::paint(painter, name, index);
    painter->save();
    painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                          : ShareColour(share.toInt()));
    painter->setFont(font);
    // Half the margin, 3 pixels, stays free on the right, and the other half parts the share from
    // the name.
    painter->drawText(option.rect.adjusted(0, 0, -kShareMargin / 2, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    painter->restore();
}

}  // namespace orvane::gui
