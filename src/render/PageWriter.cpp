#include "render/PageWriter.h"

#include "base/FileNames.h"
#include "base/Hex.h"
#include "render/PageUnit.h"
#include "script/Walk.h"

#include <cstring>

namespace orvane {

namespace {

constexpr char kExtensionLetters[] = "jpgpnggifbmp";

// Assembles the page in a buffer that grows in large steps; bytes are written
// through a cursor and the buffer is cut to the bytes written at the end.
class PageBuilder {
public:
    explicit PageBuilder(Bytes& page) : page_(page) { page_.clear(); }
    ~PageBuilder() { page_.resize(used_); }
    PageBuilder(const PageBuilder&) = delete;
    PageBuilder& operator=(const PageBuilder&) = delete;

    // Room for at least `count` more bytes at the cursor.
    std::uint8_t* Room(std::size_t count)
    {
        if (page_.size() - used_ < count) page_.resize(std::max(page_.size() * 2, used_ + count + 4096));
        return page_.data() + used_;
    }
    void Commit(const std::uint8_t* end) { used_ = static_cast<std::size_t>(end - page_.data()); }

    void Append(std::string_view text) { Append(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); }
    void Append(const std::uint8_t* bytes, std::size_t count)
    {
        std::uint8_t* to = Room(count);
        std::memcpy(to, bytes, count);
        Commit(to + count);
    }

    // "<br>" + the address in 8 lowercase hex digits + ": ".
    static std::uint8_t* AddressPrefix(std::uint8_t* to, std::uint32_t address)
    {
        std::memcpy(to, "<br>", 4);
        WriteHexDigits(to + 4, address, 8);
        to[12] = ':';
        to[13] = ' ';
        return to + 14;
    }
    void AddressPrefix(std::uint32_t address) { Commit(AddressPrefix(Room(14), address)); }

    // The writer puts the three letters over the last three bytes written:
    // the name's own extension, or whatever stands there for a shorter name.
    void OverwriteLastThree(std::string_view letters) { std::memcpy(page_.data() + used_ - 3, letters.data(), 3); }

private:
    Bytes& page_;
    std::size_t used_ = 0;
};

class PageVisitor : public WalkVisitor {
public:
    static constexpr bool kPictureRuleOfPages = true;

    PageVisitor(ByteView script, const PageOptions& options, Bytes& page)
        : data_(script.data()), options_(options), out_(page)
    {
    }

    // Each text unit as the page shows it (render/PageUnit.h).
    bool OnTextRun(std::uint32_t address, std::uint32_t textBegin, std::uint32_t terminator)
    {
        std::uint8_t* to = PageBuilder::AddressPrefix(out_.Room(14 + 2 * std::size_t{terminator - textBegin}), address);
        for (std::uint32_t at = textBegin; at < terminator; at += 2) to = WritePageUnit(data_[at], data_[at + 1], to);
        out_.Commit(to);
        return true;
    }

    void OnLink(std::uint32_t address, std::uint8_t opcode, std::uint32_t nameBegin, std::uint32_t terminator)
    {
        if (options_.anchorMode <= 2) return;
        const std::uint8_t* name = data_ + nameBegin;
        const std::uint8_t* nameEnd = data_ + std::max(nameBegin, terminator);
        out_.AddressPrefix(address);
        out_.Append(opcode == 0x03 ? "Goto " : "Call ");
        out_.Append("<a href=");
        out_.Append(name, static_cast<std::size_t>(nameEnd - name));
        out_.OverwriteLastThree("htm");
        out_.Append(">");
        out_.Append(name, static_cast<std::size_t>(nameEnd - name));
        out_.Append("</a>");
    }

    void OnPicture(std::uint32_t address, std::uint32_t nameBegin, std::uint32_t terminator)
    {
        if (options_.anchorMode % 2 != 0) return;
        const std::uint8_t* name = data_ + nameBegin;
        const std::uint8_t* nameEnd = data_ + std::max(nameBegin, terminator);
        out_.AddressPrefix(address);
        out_.Append("<img src=");
        out_.Append(name, static_cast<std::size_t>(nameEnd - name));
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

}  // namespace orvane
