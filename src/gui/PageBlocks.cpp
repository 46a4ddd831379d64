#include "gui/PageBlocks.h"

#include <QByteArrayView>

#include <algorithm>
#include <optional>
#include <vector>

namespace orvane::gui {
namespace {

constexpr QByteArrayView kLineStart = "<br>";
// Every tag the page writer writes begins so.
constexpr QByteArrayView kWriterTags[] = {"<br>", "<img src=", "<a href=", "</a>"};

// Roughly how many bytes of a line fill one line of the view; longer lines
// wrap. Only the estimated height of a block not yet laid out depends on it.
constexpr qsizetype kBytesPerShownLine = 200;

// Where each line's "<br>" stands, when the page is the writer's: it opens
// with a line, and every "<" begins one of the writer's tags, which closes
// before any other "<" or a quote. Nothing for any other page.
std::optional<std::vector<qsizetype>> LineStarts(QByteArrayView page)
{
    if (!page.startsWith(kLineStart)) return std::nullopt;
    std::vector<qsizetype> starts;
    for (qsizetype at = page.indexOf('<'); at >= 0; at = page.indexOf('<', at)) {
        const QByteArrayView rest = page.sliced(at);
        const bool writerTag = std::any_of(std::begin(kWriterTags), std::end(kWriterTags),
                                           [&](QByteArrayView tag) { return rest.startsWith(tag); });
        const qsizetype end = page.indexOf('>', at);
        if (!writerTag || end < 0) return std::nullopt;
        const QByteArrayView inside = page.sliced(at + 1, end - at - 1);
        if (inside.contains('<') || inside.contains('"') || inside.contains('\'')) return std::nullopt;
        if (rest.startsWith(kLineStart)) starts.push_back(at);
        at = end + 1;
    }
    return starts;
}

// The height a block is given until it is laid out: its lines, and as many
// again for the wrapping of long ones, at the browser's usual line height.
QByteArray EstimatedHeight(qsizetype lines, qsizetype bytes)
{
    const qsizetype shownLines = lines + bytes / kBytesPerShownLine;
    return QByteArray::number((shownLines * 6 + 4) / 5) + "em";
}

QByteArray BlockOpening(qsizetype lines, qsizetype bytes)
{
    return "<div style=\"content-visibility:auto;contain-intrinsic-size:auto " + EstimatedHeight(lines, bytes) + "\">";
}

}  // namespace

QByteArray PageInBlocks(const QByteArray& page)
{
    const std::optional<std::vector<qsizetype>> starts = LineStarts(page);
    if (!starts || starts->size() <= static_cast<std::size_t>(kLinesPerBlock)) return page;
    const qsizetype lines = static_cast<qsizetype>(starts->size());
    const auto lineEnd = [&](qsizetype line) {
        return line < lines ? (*starts)[static_cast<std::size_t>(line)] + kLineStart.size() : page.size();
    };
    QByteArray blocks;
    blocks.reserve(page.size() + (lines / kLinesPerBlock + 1) * 96);
    for (qsizetype first = 0; first < lines; first += kLinesPerBlock) {
        // The first block keeps the page's opening "<br>"; every other one
        // begins after the "<br>" that ended the block before it.
        const qsizetype begin = first == 0 ? 0 : lineEnd(first);
        const qsizetype end = lineEnd(first + kLinesPerBlock);
        const qsizetype count = std::min<qsizetype>(kLinesPerBlock, lines - first);
        blocks += BlockOpening(count, end - begin);
        blocks += QByteArrayView(page).sliced(begin, end - begin);
        blocks += "</div>";
    }
    return blocks;
}

}  // namespace orvane::gui
