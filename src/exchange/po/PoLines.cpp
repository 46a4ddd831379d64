#include "exchange/po/PoLines.h"

namespace orvane {

namespace {

bool IsKeywordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '[' ||
           c == ']';
}

bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned DigitValue(char c)
{
    return static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
}

// Follows the first entry through its tokens: comments and msgctxt, then
// msgid and its strings, then msgstr and its strings; the first comment or
// keyword after those begins the next entry.
class HeaderTracker {
public:
    void OnComment(std::size_t offset) { OnEntryToken(offset); }

    void OnKeyword(std::string_view word, std::size_t offset)
    {
        if (stage_ == Stage::Done) return;
        OnEntryToken(offset);
        if (stage_ == Stage::Done) return;
        if (word == "msgctxt" || word == "msgid_plural" || (stage_ == Stage::BeforeMsgid && word != "msgid")) {
            header_ = false;
        }
        if (word == "msgid") stage_ = Stage::InMsgid;
        if (word.starts_with("msgstr")) stage_ = Stage::AfterMsgstr;
    }

    void OnString(bool empty)
    {
        if (stage_ == Stage::InMsgid && !empty) header_ = false;
        if (stage_ == Stage::AfterMsgstr) stage_ = Stage::InMsgstr;
    }

    std::optional<std::size_t> HeaderEnd(std::size_t textSize) const
    {
        if (!header_) return std::nullopt;
        if (stage_ == Stage::Done) return end_;
        if (stage_ == Stage::InMsgstr) return textSize;
        return std::nullopt;
    }

private:
    enum class Stage { BeforeMsgid, InMsgid, AfterMsgstr, InMsgstr, Done };

    void OnEntryToken(std::size_t offset)
    {
        if (stage_ != Stage::InMsgstr) return;
        stage_ = Stage::Done;
        end_ = offset;
    }

    Stage stage_ = Stage::BeforeMsgid;
    bool header_ = true;
    std::size_t end_ = 0;
};

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    PoLines Scan()
    {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
            } else if (c == '#') {
                header_.OnComment(at_);
                SkipComment();
            } else if (c == '"') {
                SkipString();
            } else if (IsKeywordCharacter(c)) {
                ReadKeyword();
            } else {
                ++at_;
            }
        }
        lines_.headerEnd = header_.HeaderEnd(text_.size());
        return std::move(lines_);
    }

private:
    void SkipComment()
    {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
    }

    // From the opening quote to past the closing one, or to the line end
    // (an unclosed string, which libgettextpo refuses).
    void SkipString()
    {
        const std::size_t start = ++at_;
        while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\n') {
            if (text_[at_] == '\\') {
                SkipEscape();
            } else {
                ++at_;
            }
        }
        header_.OnString(at_ == start);
        if (at_ < text_.size() && text_[at_] == '"') {
            ++at_;
        } else if (!lines_.openString) {
            lines_.openString = line_;
        }
    }

    // A backslash and what it escapes: one character, up to three octal
    // digits, or "x" and hex digits. Numeric escapes give one byte (the low 8
    // bits of their value); one that gives 0 is noted.
    void SkipEscape()
    {
        ++at_;
        if (at_ >= text_.size() || text_[at_] == '\n') return;
        unsigned value = 1;
        if (IsOctal(text_[at_])) {
            value = 0;
            for (int digits = 0; digits < 3 && at_ < text_.size() && IsOctal(text_[at_]); ++digits) {
                value = (value * 8 + DigitValue(text_[at_++])) & 0xFF;
            }
        } else if (text_[at_] == 'x' && at_ + 1 < text_.size() && IsHex(text_[at_ + 1])) {
            value = 0;
            for (++at_; at_ < text_.size() && IsHex(text_[at_]); ++at_)
                value = (value * 16 + DigitValue(text_[at_])) & 0xFF;
        } else {
            ++at_;
        }
        if (value == 0 && !lines_.nulEscape) lines_.nulEscape = line_;
    }

    void ReadKeyword()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && IsKeywordCharacter(text_[at_])) ++at_;
        const std::string_view word = text_.substr(start, at_ - start);
        if (word == "msgid") lines_.msgidLines.push_back(line_);
        header_.OnKeyword(word, start);
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    PoLines lines_;
    HeaderTracker header_;
};

}  // namespace

PoLines ScanPoLines(std::string_view text)
{
    return Scanner(text).Scan();
}

}  // namespace orvane
