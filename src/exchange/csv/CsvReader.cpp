#include "exchange/Context.h"
#include "exchange/EntryChecks.h"
#include "exchange/Facts.h"
#include "exchange/LineIndex.h"
#include "exchange/csv/Csv.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace orvane {

namespace {

struct CsvRow {
    std::size_t line = 0;  // where the row starts
    std::vector<std::string> fields;
    bool quoted = false;    // some field of it was quoted
    bool allQuoted = true;  // every field of it was quoted
};

// RFC 4180 rows, one after the other.
class CsvRows {
public:
    CsvRows(const std::string& fileName, std::string_view text) : fileName_(fileName), text_(text)
    {
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    }

    // The next row, or nothing at the end of the text.
    std::optional<CsvRow> Next()
    {
        if (at_ >= text_.size()) return std::nullopt;
        CsvRow row;
        row.line = line_;
        for (;;) {
            if (!AtQuote()) row.allQuoted = false;
            row.fields.push_back(AtQuote() ? QuotedField(row) : PlainField());
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            EndRow();
            return row;
        }
    }

private:
    bool AtQuote() const { return at_ < text_.size() && text_[at_] == '"'; }

    [[noreturn]] void Refuse(std::size_t line, const std::string& why) const
    {
        throw ExchangeInputError(fileName_, line, why);
    }

    static bool EndsField(char c) { return c == ',' || c == '\r' || c == '\n'; }

    // Up to the next comma or line end. A quote inside is taken as it is.
    std::string PlainField()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && !EndsField(text_[at_])) ++at_;
        return std::string(text_.substr(start, at_ - start));
    }

    std::string QuotedField(CsvRow& row)
    {
        row.quoted = true;
        ++at_;
        if (backslashEscapes_) return QuotedFieldWithEscapes(row);
        std::string field;
        for (;;) {
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos) Refuse(row.line, "a quoted field is not closed");
            const std::string_view part = text_.substr(at_, quote - at_);
            line_ += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
            field += part;
            at_ = quote + 1;
            if (!AtQuote()) break;
            field += '"';
            ++at_;
        }
        if (at_ < text_.size() && !EndsField(text_[at_])) {
            Refuse(line_, "text follows the closing quote of a field (a quote inside a quoted field is doubled)");
        }
        return field;
    }

    // A quoted field of translate-toolkit's dialect, in which a backslash
    // takes the character after it as it is (po2csv writes a backslash of a
    // text as two) and a quote inside is doubled.
    std::string QuotedFieldWithEscapes(CsvRow& row)
    {
        std::string field;
        for (;;) {
            if (at_ >= text_.size()) Refuse(row.line, "a quoted field is not closed");
            const char c = text_[at_++];
            if (c == '\\' && at_ < text_.size()) {
                if (text_[at_] == '\n') ++line_;
                field += text_[at_++];
            } else if (c == '"') {
                if (!AtQuote()) break;
                field += '"';
                ++at_;
            } else {
                if (c == '\n') ++line_;
                field += c;
            }
        }
        if (at_ < text_.size() && !EndsField(text_[at_])) {
            Refuse(line_, "text follows the closing quote of a field (a quote inside a quoted field is doubled)");
        }
        return field;
    }

    // Past the row's line end (CR LF or LF), or at the end of the text.
    void EndRow()
    {
        if (at_ >= text_.size()) return;
        if (text_[at_] == '\r') {
            if (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n') Refuse(line_, "a CR without an LF outside quotes");
            ++at_;
        }
        ++at_;
        ++line_;
    }

    const std::string& fileName_;
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    bool backslashEscapes_ = false;

public:
    // From the row after the header on: translate-toolkit quotes every field
    // of every row, its header's too, and escapes backslashes; a file
    // written by others (Orvane, spreadsheets) has a header without quotes.
    void TakeBackslashEscapesAfter(const CsvRow& header) { backslashEscapes_ = header.quoted && header.allQuoted; }
};

bool IsBlank(const CsvRow& row)
{
    return row.fields.size() == 1 && row.fields.front().empty() && !row.quoted;
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Which field of a row holds which column.
struct Columns {
    std::size_t count = 0;
    std::optional<std::size_t> location, source, target, id, context, fuzzy, developerComments;
};

Columns ColumnsOf(const CsvRow& header, const std::string& fileName)
{
    Columns columns;
    columns.count = header.fields.size();
    const std::pair<const char*, std::optional<std::size_t>*> names[] = {
        {"location", &columns.location},
        {"source", &columns.source},
        {"target", &columns.target},
        {"id", &columns.id},
        {"context", &columns.context},
        {"fuzzy", &columns.fuzzy},
        {"developer_comments", &columns.developerComments}};
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string name = Lowered(header.fields[i]);
        for (const auto& [known, column] : names) {
            if (name == known && !*column) *column = i;
        }
    }
    if (!columns.source || !columns.target || !(columns.id || columns.context || columns.location)) {
        throw ExchangeInputError(fileName, header.line,
                                 "the header row lacks a source, target or id (or context, or location) column");
    }
    return columns;
}

std::optional<bool> ParseFuzzy(const std::string& text)
{
    const std::string value = Lowered(text);
    if (value == "true" || value == "yes" || value == "1" || value == "fuzzy") return true;
    if (value == "false" || value == "no" || value == "0" || value.empty()) return false;
    return std::nullopt;
}

// The entry of one row. What is wrong with the row is the entry's problem;
// the rows around it are read as they are.
class EntryOfRow {
public:
    EntryOfRow(const std::string& fileName, const Columns& columns, const CsvRow& row)
        : fileName_(fileName), columns_(columns), row_(row)
    {
    }

    ExchangeEntry Make() const
    {
        ExchangeEntry entry;
        entry.file = fileName_;
        entry.line = row_.line;
        if (row_.fields.size() != columns_.count) {
            entry.problem = "the row has " + std::to_string(row_.fields.size()) + " fields, the header " +
                            std::to_string(columns_.count);
            return entry;
        }
        entry.source = Field(columns_.source);
        entry.target = Field(columns_.target);
        ReadKey(entry);
        const std::optional<bool> fuzzy = ParseFuzzy(Field(columns_.fuzzy));
        if (!fuzzy) Note(entry, "the fuzzy field \"" + Field(columns_.fuzzy) + "\" is neither True nor False");
        entry.fuzzy = fuzzy.value_or(false);
        if (std::optional<std::string> problem = ReadFactLines(Field(columns_.developerComments), entry)) {
            Note(entry, *problem);
        }
        return entry;
    }

private:
    static void Note(ExchangeEntry& entry, std::string problem)
    {
        if (entry.problem.empty()) entry.problem = std::move(problem);
    }

    std::string Field(const std::optional<std::size_t>& column) const
    {
        return column ? row_.fields[*column] : std::string();
    }

    // The id or the context (both, when given, the same), else the location
    // (po2csv writes only location, source and target).
    void ReadKey(ExchangeEntry& entry) const
    {
        const std::string id = Field(columns_.id);
        const std::string context = Field(columns_.context);
        if (!id.empty() && !context.empty() && id != context) {
            entry.context = id;
            return Note(entry, "the id \"" + id + "\" and the context \"" + context + "\" differ");
        }
        const std::string named = id.empty() ? context : id;
        if (!named.empty()) {
            entry.context = KeyOf(named).value_or(named);
            return;
        }
        const std::string location = Field(columns_.location);
        if (std::optional<std::string> key = KeyOf(location)) {
            entry.context = std::move(*key);
            return;
        }
        entry.context = location;
        Note(entry, location.empty() ? "the row has no id, context or location (SCRIPT:PHRASE or \"speaker\")"
                                     : "the location \"" + location +
                                           "\" is not SCRIPT:PHRASE (as a01.scr:17) or \"speaker\", and the row "
                                           "has no id or context");
    }

    const std::string& fileName_;
    const Columns& columns_;
    const CsvRow& row_;
};

}  // namespace

std::vector<ExchangeEntry> ReadCsv(const std::string& fileName, std::string_view text)
{
    // A NUL cannot be text of a script run, and would end the field short
    // in any tool reading it as a C string.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw ExchangeInputError(fileName, LineIndex(text).LineAt(nul),
                                 "a NUL character, which a CSV file of "
                                 "translations may not hold");
    }
    CsvRows rows(fileName, text);
    std::optional<CsvRow> header = rows.Next();
    while (header && IsBlank(*header)) header = rows.Next();
    if (!header) throw ExchangeInputError(fileName, 0, "the file has no header row");
    const Columns columns = ColumnsOf(*header, fileName);
    rows.TakeBackslashEscapesAfter(*header);
    std::vector<ExchangeEntry> entries;
    while (const std::optional<CsvRow> row = rows.Next()) {
        if (!IsBlank(*row)) entries.push_back(EntryOfRow(fileName, columns, *row).Make());
    }
    CheckEntriesRead(entries);
    return entries;
}

}  // namespace orvane
