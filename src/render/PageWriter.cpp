#include "render/PageWriter.h"

#include "app/FileIo.h"
#include "render/CyrillicMap.h"
#include "script/Walk.h"

#include <cstring>

namespace orvane {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kExtensionLetters[] = "jpgpnggifbmp";

// Appends to a buffer whose capacity is reserved ahead, one fragment at a time.
class PageBuilder {
public:
    explicit PageBuilder(Bytes& page) : page_(page) {}

    void Reserve(std::size_t extra)
    {
        if (page_.capacity() - page_.size() < extra) page_.reserve(std::max(page_.capacity() * 2, page_.size() + extra));
    }
    // Room for `count` more bytes, written through the pointer; Trim gives
    // back what was not used.
    std::uint8_t* Extend(std::size_t count)
    {
        const std::size_t used = page_.size();
        Reserve(count);
        page_.resize(used + count);
        return page_.data() + used;
    }
    void Trim(const std::uint8_t* end) { page_.resize(static_cast<std::size_t>(end - page_.data())); }

    void Append(std::string_view text) { page_.insert(page_.end(), text.begin(), text.end()); }
    void Append(const std::uint8_t* from, const std::uint8_t* to) { page_.insert(page_.end(), from, to); }
    void Append(std::uint8_t byte) { page_.push_back(byte); }

    // "<br>" + the address in 8 lowercase hex digits + ": ".
    void AddressPrefix(std::uint32_t address)
    {
        char prefix[14] = {'<', 'b', 'r', '>'};
        for (int digit = 0; digit < 8; ++digit) prefix[4 + digit] = kHexDigits[(address >> (28 - 4 * digit)) & 0xF];
        prefix[12] = ':';
        prefix[13] = ' ';
        Append(std::string_view(prefix, sizeof prefix));
    }

    // The writer puts the three letters over the last three bytes written:
    // the name's own extension, or whatever stands there for a shorter name.
    void OverwriteLastThree(std::string_view letters)
    {
        std::memcpy(page_.data() + page_.size() - 3, letters.data(), 3);
    }

private:
    Bytes& page_;
};

class PageVisitor : public WalkVisitor {
public:
    static constexpr bool kPictureRuleOfPages = true;

    PageVisitor(ByteView script, const PageOptions& options, Bytes& page)
        : data_(script.data()), options_(options), out_(page)
    {
    }

    // A text unit is copied as it stands, or, when its first byte is a
    // Windows-1251 letter, written as the Shift-JIS codes of both its bytes
    // (a second byte outside the Cyrillic set gives two zero bytes).
    bool OnTextRun(std::uint32_t address, std::uint32_t textBegin, std::uint32_t terminator)
    {
        const CyrillicMap& cyrillic = GetCyrillicMap();
        out_.AddressPrefix(address);
        std::uint8_t* const start = out_.Extend(2 * static_cast<std::size_t>(terminator - textBegin));
        std::uint8_t* to = start;
        for (std::uint32_t at = textBegin; at < terminator; at += 2) {
            const std::uint8_t first = data_[at];
            const std::uint8_t second = data_[at + 1];
            if (IsCyrillicByte(first)) {
                const ShiftJisPair a = cyrillic[first];
                const ShiftJisPair b = cyrillic[second];
                to[0] = a.high;
                to[1] = a.low;
                to[2] = b.high;
                to[3] = b.low;
                to += 4;
            } else {
                to[0] = first;
                to[1] = second;
                to += 2;
            }
        }
        out_.Trim(to);
        return true;
    }

    void OnLink(std::uint32_t address, std::uint8_t opcode, std::uint32_t nameBegin, std::uint32_t terminator)
    {
        if (options_.anchorMode <= 2) return;
        const std::uint8_t* name = data_ + nameBegin;
        const std::uint8_t* nameEnd = data_ + std::max(nameBegin, terminator);
        out_.Reserve(64 + 2 * static_cast<std::size_t>(nameEnd - name));
        out_.AddressPrefix(address);
        out_.Append(opcode == 0x03 ? "Goto " : "Call ");
        out_.Append("<a href=");
        out_.Append(name, nameEnd);
        out_.OverwriteLastThree("htm");
        out_.Append(">");
        out_.Append(name, nameEnd);
        out_.Append("</a>");
    }

    void OnPicture(std::uint32_t address, std::uint32_t nameBegin, std::uint32_t terminator)
    {
        if (options_.anchorMode % 2 != 0) return;
        const std::uint8_t* name = data_ + nameBegin;
        const std::uint8_t* nameEnd = data_ + std::max(nameBegin, terminator);
        out_.Reserve(64 + options_.heightLimit.size() + static_cast<std::size_t>(nameEnd - name));
        out_.AddressPrefix(address);
        out_.Append("<img src=");
        out_.Append(name, nameEnd);
        out_.OverwriteLastThree(ExtensionLetters());
        if ((nameEnd - name) % 2 != 0) out_.Append(" ");
        if (options_.heightLimit != "0") {
            out_.Append(" height=");
            out_.Append(options_.heightLimit);
        }
        out_.Append(">");
    }

private:
    // Values 1..4 pick "jpg", "png", "gif", "bmp"; anything else (a hand-edited
    // settings file) is taken as 1.
    std::string_view ExtensionLetters() const
    {
        const unsigned value = options_.imageExtension;
        const unsigned index = (value >= 1 && value <= 4) ? value - 1 : 0;
        return std::string_view(kExtensionLetters + 3 * index, 3);
    }

    const std::uint8_t* data_;
    const PageOptions& options_;
    PageBuilder out_;
};

}  // namespace

void RenderPage(ByteView script, const PageOptions& options, Bytes& page)
{
    page.clear();
    page.reserve(script.size() + script.size() / 2 + 64);
    PageVisitor visitor(script, options, page);
    Walk(script, visitor);
}

Bytes RenderPage(ByteView script, const PageOptions& options)
{
    Bytes page;
    RenderPage(script, options, page);
    return page;
}

std::string PageFileName(std::string_view scriptName)
{
    return WithExtension(scriptName, "htm");
}

void WritePage(ByteView script, const PageOptions& options, const std::filesystem::path& pageFile)
{
    const Bytes page = RenderPage(script, options);
    WriteWholeFile(pageFile, page);
}

}  // namespace orvane
