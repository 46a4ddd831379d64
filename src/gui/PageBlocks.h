#pragma once

#include <QByteArray>

namespace orvane::gui {

// A script page is one paragraph: every line opens with "<br>" (render/
// PageWriter.h), so the browser lays out the whole page, every line of a
// large scene, before it shows the first (a hundred milliseconds and more
// for a 90 KB scene). The preview is served such a page with its lines in
// blocks the browser lays out only as they come near the view
// ("content-visibility: auto"); the rest wait with an estimated height.
//
// The bytes are the page's own, in order; a block ends right after the
// "<br>" that opens the next block's first line, so each line stands where
// it stood (a "<br>" that ends a block adds no empty line). Only the page
// writer's markup allows the split to be placed safely: a page that starts
// otherwise, or holds any other tag, comment or a quote inside a tag (text
// the writer copied from a script may hold anything), is returned as it
// stands, as is a page no longer than one block.
QByteArray PageInBlocks(const QByteArray& page);

// The lines of one block.
inline constexpr int kLinesPerBlock = 32;

}  // namespace orvane::gui
