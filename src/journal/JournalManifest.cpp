/*
 * Turns a JournalManifest into its text form and back. FormatManifest writes the fields in a fixed
 * order and escapes free text, so that blanks and line breaks serve only as separators.
 * ManifestParser reads the same order line by line and stops with an InputError at the first line
 * that does not fit, so a caller gets a whole manifest or none. Both sides have to change
 * together, because the parser skips no unknown line or field.
 */
#include "journal/JournalManifest.h"

#include "base/ContentHash.h"
#include "base/Errors.h"
#include "base/FileNames.h"
#include "base/Hex.h"
#include "base/RegularFile.h"
#include "journal/FolderLock.h"

#include <charconv>
#include <optional>
#include <set>

namespace orvane {

namespace {

constexpr std::string_view kHeader = "orvane-journal 1";

// Takes an unsigned char because a plain char may be signed: byte 0x83 would then be negative and
// count as below 0x20. Escaping '%' itself keeps the text reversible: "%20" in a caption is
// written as "%2520" and reads back as "%20".
bool MustEscape(unsigned char c)
{
    return c <= 0x20 || c == '%' || c == 0x7F;
}

std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!MustEscape(byte)) {
            out.push_back(c);
            continue;
        }
        out.push_back('%');
        AppendUpperHexByte(out, byte);
    }
    return out;
}

std::optional<int> HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Gives nothing for a '%' without two hex digits after it. Digits of either case are taken, and so
// is an escape for a byte that Escaped would have left alone.
std::optional<std::string> Unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // In "%41" the '%' is at 0 and 0 + 2 < 3, so both digits exist; in "%4" 2 >= 2 and the
        // escape is broken.
        if (i + 2 >= text.size()) return std::nullopt;
        const std::optional<int> high = HexValue(text[i + 1]);
        const std::optional<int> low = HexValue(text[i + 2]);
        if (!high || !low) return std::nullopt;
        out.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
    }
    return out;
}

// "text" in quotes (built by appending: GCC 12 warns falsely on "\"" + s).
std::string Quoted(std::string_view text)
{
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string HashText(std::uint64_t hash)
{
    return HexDigits(hash, 16);
}

std::string VersionText(const FileVersion& version)
{
    if (!version.present) return "absent";
    return std::to_string(version.size) + ":" + HashText(version.hash);
}

// The whole text has to be the number: "42x", a leading '+' or blank, and a value too large for
// Number all give nothing. A minus sign is taken only for a signed Number, such as the time.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, int base = 10)
{
    Number value{};
    if (text.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An empty file is not an absent one: it is present with size 0. In "120:0123456789abcdef" the
// colon is at 3 of 20 characters, which leaves 20 - 3 - 1 = 16 for the hash; a shorter or longer
// hash is refused.
std::optional<FileVersion> ParseVersion(std::string_view text)
{
    if (text == "absent") return FileVersion::Absent();
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.size() - colon - 1 != 16) return std::nullopt;
    const auto size = ParseNumber<std::uint64_t>(text.substr(0, colon));
    const auto hash = ParseNumber<std::uint64_t>(text.substr(colon + 1), 16);
    if (!size || !hash) return std::nullopt;
    return FileVersion{true, *size, *hash};
}

// Keeps empty fields, so a doubled or trailing blank changes the count and File refuses the line:
// "a " gives "a" and "".
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    // `<=` lets a blank at the very end yield its empty last field; without a further blank, `at`
    // becomes size + 1 and the loop ends.
    while (at <= line.size()) {
        const std::size_t blank = std::min(line.find(' ', at), line.size());
        fields.push_back(line.substr(at, blank - at));
        at = blank + 1;
    }
    return fields;
}

// Reads the manifest line by line, checking each against what must come.
class ManifestParser {
public:
    ManifestParser(std::string_view text, const std::filesystem::path& file) : text_(text), file_(file) {}

    JournalManifest Parse()
    {
        JournalManifest manifest;
        if (NextLine() != kHeader) Fail("it does not begin with " + Quoted(kHeader));
        manifest.sequence = Decimal<std::uint64_t>(Field("sequence"));
        manifest.time = Decimal<std::int64_t>(Field("time"));
        manifest.command = Text(Field("command"));
        manifest.caption = Text(Field("caption"));
        // Slots name the kept copies and names the files in the folder, so two entries sharing
        // either would contradict each other. Names are compared decoded: "a%2Ehtm" and "a.htm"
        // count as the same.
        std::set<std::uint32_t> slots;
        std::set<std::string> names;
        // Ends at "end" or by the exception NextLine throws when the text runs out. No file line
        // at all is accepted.
        for (std::string_view line = NextLine(); line != "end"; line = NextLine()) {
            FileChange file = File(line);
            if (!slots.insert(file.slot).second) Fail("slot " + std::to_string(file.slot) + " is named twice");
            if (!names.insert(file.name).second) Fail(Quoted(file.name) + " is named twice");
            manifest.files.push_back(std::move(file));
        }
        if (at_ != text_.size()) {
            // Counts on to the line after "end", so that the message names the surplus line.
            ++lineNumber_;
            Fail("there is more after \"end\"");
        }
        return manifest;
    }

private:
    // The returned view points into text_. A last line without its LF counts as cut short, even
    // when it reads "end".
    std::string_view NextLine()
    {
        ++lineNumber_;
        const std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) Fail("it is cut short before \"end\"");
        const std::string_view line = text_.substr(at_, end - at_);
        at_ = end + 1;
        return line;
    }

    // The blank after the key is required even for an empty value: "caption " gives an empty
    // caption, "caption" fails. The size test comes first so that line[key.size()] stays within
    // the line.
    std::string_view Field(std::string_view key)
    {
        const std::string_view line = NextLine();
        if (!line.starts_with(key) || line.size() == key.size() || line[key.size()] != ' ') {
            Fail(Quoted(key) + " was expected");
        }
        return line.substr(key.size() + 1);
    }

    template <typename Integer>
    Integer Decimal(std::string_view text)
    {
        const std::optional<Integer> value = ParseNumber<Integer>(text);
        if (!value) Fail(Quoted(text) + " is not a decimal number");
        return *value;
    }

    std::string Text(std::string_view text)
    {
        std::optional<std::string> value = Unescaped(text);
        if (!value) Fail("a %XX escape is broken");
        return std::move(*value);
    }

    FileChange File(std::string_view line)
    {
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.size() != 5 || fields[0] != "file") Fail("\"file <slot> <name> <before> <after>\" was expected");
        FileChange change;
        change.slot = Decimal<std::uint32_t>(fields[1]);
        change.name = Text(fields[2]);
        // Checked after decoding, since an escape such as %2F becomes a slash only then. The
        // message escapes the name again to keep control bytes out of it.
        if (!IsJournalFileName(change.name)) {
            Fail(Quoted(Escaped(change.name)) + " is not a name of a file the tool changes in its folder");
        }
        const std::optional<FileVersion> before = ParseVersion(fields[3]);
        const std::optional<FileVersion> after = ParseVersion(fields[4]);
        if (!before || !after) Fail("a version is neither \"absent\" nor \"<size>:<hash>\"");
        // With equal versions a file would be at both sides at once, and recovery could not tell
        // from it whether the renames had begun. Two absent versions are equal too.
        if (*before == *after) Fail("the versions of " + Quoted(Escaped(change.name)) + " are the same");
        change.before = *before;
        change.after = *after;
        return change;
    }

    // Does not return, which is why callers may dereference an optional right after testing it.
    // Recover catches the InputError and moves the change aside.
    [[noreturn]] void Fail(const std::string& reason) const
    {
        throw InputError(file_, "line " + std::to_string(lineNumber_) + " of the journal manifest: " + reason);
    }

    // A view and a reference, not copies: the text and the path must outlive the parser. The
    // manifest it returns owns its strings.
    std::string_view text_;
    const std::filesystem::path& file_;
    std::size_t at_ = 0;
    std::size_t lineNumber_ = 0;
};

}  // namespace

bool IsJournalFileName(std::string_view name)
{
    return IsBareFileName(name) && name != kStateFolderName && !IsStagingFileName(name);
}

FileVersion FileVersion::Of(ByteView bytes)
{
    return {true, bytes.size(), HashBytes(bytes)};
}

// Each field brings the line break before it, and "end" closes with its own, which NextLine needs
// to accept it.
Bytes FormatManifest(const JournalManifest& manifest)
{
    std::string text(kHeader);
    text += "\nsequence " + std::to_string(manifest.sequence);
    text += "\ntime " + std::to_string(manifest.time);
    text += "\ncommand " + Escaped(manifest.command);
    text += "\ncaption " + Escaped(manifest.caption);
    for (const FileChange& file : manifest.files) {
        text += "\nfile " + std::to_string(file.slot) + " " + Escaped(file.name) + " " + VersionText(file.before) +
                " " + VersionText(file.after);
    }
    text += "\nend\n";
    return ToBytes(text);
}

JournalManifest ParseManifest(ByteView text, const std::filesystem::path& file)
{
    return ManifestParser(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), file).Parse();
}

}  // namespace orvane
