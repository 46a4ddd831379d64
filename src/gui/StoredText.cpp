#include "gui/StoredText.h"

#include "render/ReadableText.h"
#include "text/NamePrefix.h"
#include "text/TypedReading.h"
#include "text/TypedText.h"

#include <QStringDecoder>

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
            (byte == 0x98 || decoded.size() != 1 || decoded[0] == QChar::ReplacementCharacter) ? kStandInFor0x98
                                                                                               : decoded[0].unicode();
    }
    return table;
}

const std::array<char16_t, 256>& CodePage()
{
    // Built on the first call and reused by every later one.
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
    return QString::fromStdString(ReadableText(bytes));
}

QString BytesAsTypedText(ByteView phrase)
{
    TypedReader reader;
    const std::size_t tag = NamePrefixLength(phrase);
    const std::string reading = (tag == 0 ? std::string() : reader.Tag(phrase.first(tag))) +
                                ReadRunText(reader, {phrase.first(tag), phrase.subspan(tag)});
    return QString::fromStdString(reading);
}

Bytes TypedTextAsBytes(const QString& text, const std::string& source)
{
    Bytes stored;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype standIn = text.indexOf(QChar(kStandInFor0x98), start);
        if (standIn < 0) standIn = text.size();
        const Bytes piece = EncodeTypedText(text.mid(start, standIn - start).toStdString(), source);
        stored.insert(stored.end(), piece.begin(), piece.end());
        if (standIn < text.size()) stored.push_back(0x98);
        start = standIn + 1;
    }
    return stored;
}

}  // namespace orvane::gui
