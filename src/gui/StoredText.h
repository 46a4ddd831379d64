#pragma once

#include "base/Bytes.h"

#include <QString>

#include <string>

namespace orvane::gui {

// How the windows show the bytes of a phrase. Translators type in
// Windows-1251, so the edit boxes and the phrase list show every byte as one
// Windows-1251 character: what is shown is what is stored, and a text left
// unchanged gives back the same bytes. The one byte Windows-1251 leaves
// undefined (0x98) is shown as a private-use stand-in.
inline constexpr char16_t kStandInFor0x98 = u'\uF098';

// One character per byte, losslessly.
QString BytesAsCodePageView(ByteView bytes);

// The page's reading of the same bytes (the core's readable form).
QString BytesAsReadableText(ByteView bytes);

// A phrase's bytes as they were typed (text/TypedReading.h): its speaker tag
// and its text each read by itself.
QString BytesAsTypedText(ByteView phrase);

// What a translator typed in a box that shows the code-page view, as it is
// stored: the stand-in gives back 0x98, every other character is stored by
// the core's rule (Windows-1251 where it has a code, otherwise Shift-JIS). A
// character with neither raises the core's InputError naming `source`.
Bytes TypedTextAsBytes(const QString& text, const std::string& source);

}  // namespace orvane::gui
