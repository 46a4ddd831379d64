#include "gui/StoredText.h"

#include "render/CyrillicMap.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QList>

#include <array>

namespace orvane::gui {
namespace {

// The Windows-1251 reading of every byte, built once per call site from the
// platform's converter, with the undefined byte given its stand-in.
std::array<char16_t, 256> CodePageTable()
{
    std::array<char16_t, 256> table{};
    QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
    for (int byte = 0; byte < 256; ++byte) {
        const char single = static_cast<char>(byte);
        const QString decoded = decoder.decode(QByteArrayView(&single, 1));
        table[static_cast<std::size_t>(byte)] =
            (byte == 0x98 || decoded.size() != 1 || decoded[0] == QChar::ReplacementCharacter)
                ? kStandInFor0x98
                : decoded[0].unicode();
    }
    return table;
}

const std::array<char16_t, 256>& CodePage()
{
    static const std::array<char16_t, 256> table = CodePageTable();
    return table;
}

}  // namespace

QString BytesAsCodePageView(ByteView bytes)
{
    const auto& table = CodePage();
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::uint8_t byte : bytes) text.append(QChar(table[byte]));
    return text;
}

QString BytesAsReadableText(ByteView bytes)
{
    const auto& table = CodePage();
    QStringDecoder shiftJis("Shift_JIS", QStringDecoder::Flag::Stateless);
    QString text;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const std::uint8_t first = bytes[i];
        const std::uint8_t second = bytes[i + 1];
        if (IsCyrillicByte(first)) {
            text.append(QChar(table[first]));
            text.append(QChar(table[second]));
            continue;
        }
        const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
        text.append(shiftJis.decode(QByteArrayView(pair, 2)));
    }
    if (i < bytes.size()) text.append(QChar(table[bytes[i]]));
    return text;
}

TypedTextBytes TypedTextAsBytes(const QString& text)
{
    const auto& table = CodePage();
    QStringEncoder shiftJis("Shift_JIS", QStringEncoder::Flag::Stateless);
    TypedTextBytes result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        bool found = false;
        for (int byte = 0; byte < 256; ++byte) {
            if (table[static_cast<std::size_t>(byte)] == unit) {
                result.bytes.push_back(static_cast<std::uint8_t>(byte));
                found = true;
                break;
            }
        }
        if (found) continue;
        // A character outside the Basic Multilingual Plane takes two units.
        const qsizetype length = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString character = text.mid(i, length);
        const QByteArray encoded = shiftJis.encode(character);
        if (shiftJis.hasError() || encoded.isEmpty() || encoded.contains('?') || encoded.contains('\x1a')) {
            result.bytes.clear();
            result.refused = character;
            return result;
        }
        for (char byte : encoded) result.bytes.push_back(static_cast<std::uint8_t>(byte));
        i += length - 1;
    }
    return result;
}

QString RefusedCharacterMessage(const QString& character)
{
    const char32_t code = character.isEmpty() ? 0 : character.toUcs4().value(0);
    return QStringLiteral("The character \"%1\" (U+%2) has no code in Windows-1251 or Shift-JIS, so it cannot be "
                          "stored in a script. Please type another character.")
        .arg(character)
        .arg(QString::number(static_cast<unsigned>(code), 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace orvane::gui
