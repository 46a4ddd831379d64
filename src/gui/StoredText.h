#pragma once

#include "app/Bytes.h"

#include <QString>

#include <optional>

namespace orvane::gui {

// How the windows show the bytes of a phrase. Translators type in
// Windows-1251, so the edit boxes and the phrase list show every byte as one
// Windows-1251 character: what is shown is what is stored, and a text left
// unchanged gives back the same bytes. The one byte Windows-1251 leaves
// undefined (0x98) is shown as a private-use stand-in.
inline constexpr char16_t kStandInFor0x98 = u'\uF098';

// One character per byte, losslessly.
QString BytesAsCodePageView(ByteView bytes);

// The page's reading of the same bytes: units (byte pairs) whose first byte
// is a Cyrillic letter in Windows-1251 read as those two letters, every other
// unit as one Shift-JIS character (or two single-byte ones). A trailing odd
// byte reads as Windows-1251.
QString BytesAsReadableText(ByteView bytes);

// What a translator typed, as it is stored: each character as its
// Windows-1251 byte where it has one (the stand-in as 0x98), otherwise as its
// Shift-JIS code. A character with neither gives no bytes; `refused` then
// holds it.
struct TypedTextBytes {
    Bytes bytes;
    std::optional<QString> refused;
};
TypedTextBytes TypedTextAsBytes(const QString& text);

// The message shown when a typed character cannot be stored.
QString RefusedCharacterMessage(const QString& character);

}  // namespace orvane::gui
