#include "render/ReadableText.h"

#include "base/Hex.h"
#include "base/Utf8.h"
#include "render/CodePage932.h"
#include "render/PageUnit.h"

namespace orvane {

namespace {

// The page writer's bytes for the run's units. `unitStarts`, when given,
// receives where each unit's page bytes begin.
void WritePageBytes(ByteView run, Bytes& page, std::vector<std::size_t>* unitStarts = nullptr)
{
    page.resize(2 * run.size() + 4);
    std::uint8_t* const begin = page.data();
    std::uint8_t* to = begin;
    for (std::size_t at = 0; at < run.size(); at += 2) {
        if (unitStarts) unitStarts->push_back(static_cast<std::size_t>(to - begin));
        const std::uint8_t second = at + 1 < run.size() ? run[at + 1] : 0x00;
        to = WritePageUnit(run[at], second, to);
    }
    page.resize(static_cast<std::size_t>(to - begin));
}

Bytes PageBytes(ByteView run, std::vector<std::size_t>* unitStarts = nullptr)
{
    Bytes page;
    WritePageBytes(run, page, unitStarts);
    return page;
}

enum class Step { Character, Rejected, Zero };

// Reads `bytes` as code page 932 from the start, calling `visit(at, step,
// value)` for each step: a character (value: the character), a byte the code
// page rejects (value: the byte), or a zero byte, which shows nothing. `at`
// is where the step's bytes begin.
template <class Visit>
void ReadCodePage932(ByteView bytes, Visit&& visit)
{
    const CodePage932& table = GetCodePage932();
    for (std::size_t at = 0; at < bytes.size();) {
        const std::uint8_t byte = bytes[at];
        if (byte == 0x00) {
            visit(at++, Step::Zero, char32_t{0});
            continue;
        }
        const char32_t single = table.SingleByte(byte);
        if (single != CodePage932::kNoCharacter) {
            visit(at++, Step::Character, single);
            continue;
        }
        const char32_t pair = at + 1 < bytes.size() ? table.DoubleByte(byte, bytes[at + 1]) : CodePage932::kNoCharacter;
        if (pair != CodePage932::kNoCharacter) {
            visit(at, Step::Character, pair);
            at += 2;
            continue;
        }
        visit(at++, Step::Rejected, char32_t{byte});
    }
}

void AppendEscaped(std::string& text, std::uint8_t byte)
{
    text += "\\x";
    AppendUpperHexByte(text, byte);
}

std::string Readable(ByteView bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    ReadCodePage932(bytes, [&text](std::size_t, Step step, char32_t value) {
        if (step == Step::Character) AppendUtf8(text, value);
        if (step == Step::Rejected) AppendEscaped(text, static_cast<std::uint8_t>(value));
    });
    return text;
}

}  // namespace

std::string ReadableText(ByteView run)
{
    return Readable(PageBytes(run));
}

bool ReadsAsText(ByteView run, std::string_view text)
{
    std::size_t at = 0;
    bool same = true;
    std::string piece;
    ReadCodePage932(PageBytes(run), [&](std::size_t, Step step, char32_t value) {
        if (!same || step == Step::Zero) return;
        piece.clear();
        if (step == Step::Character) AppendUtf8(piece, value);
        if (step == Step::Rejected) AppendEscaped(piece, static_cast<std::uint8_t>(value));
        same = text.substr(at, piece.size()) == piece;
        at += piece.size();
    });
    return same && at == text.size();
}

std::string ReadableOriginalText(ByteView run)
{
    return Readable(run);
}

std::optional<std::u32string> PageCharacters(ByteView run)
{
    std::u32string characters;
    characters.reserve(run.size());
    bool rejected = false;
    ReadCodePage932(PageBytes(run), [&](std::size_t, Step step, char32_t value) {
        if (step == Step::Character) characters.push_back(value);
        rejected = rejected || step == Step::Rejected;
    });
    if (rejected) return std::nullopt;
    return characters;
}

bool PageCharacters(ByteView run, std::u32string& characters, Bytes& page)
{
    characters.clear();
    WritePageBytes(run, page);
    bool rejected = false;
    ReadCodePage932(page, [&](std::size_t, Step step, char32_t value) {
        if (step == Step::Character) characters.push_back(value);
        rejected = rejected || step == Step::Rejected;
    });
    return !rejected;
}

std::vector<PagePiece> ReadPagePieces(ByteView run)
{
    std::vector<std::size_t> unitStarts;
    const Bytes page = PageBytes(run, &unitStarts);
    std::vector<PagePiece> pieces;
    std::size_t owner = 0;  // the unit the pieces in hand are put down to
    std::size_t next = 0;   // the next unit to enter
    ReadCodePage932(page, [&](std::size_t at, Step step, char32_t value) {
        for (; next < unitStarts.size() && unitStarts[next] <= at; ++next) {
            // Entered at its first byte, a unit starts cleanly; one whose
            // first byte went into the previous unit's character does not.
            if (unitStarts[next] == at) owner = next;
        }
        if (step != Step::Zero) pieces.push_back({value, step == Step::Rejected, owner});
    });
    return pieces;
}

}  // namespace orvane
