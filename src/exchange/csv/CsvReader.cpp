#include "exchange/EntryChecks.h"
#include "exchange/LineIndex.h"
#include "exchange/csv/Csv.h"
#include "exchange/Facts.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace orvane {

namespace {

struct CsvRow {
    std::size_t line = 0;  // where the row starts
    std::vector<std::string> fields;
    bool quoted = false;  // some field of it was quoted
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
        {"location", &columns.location}, {"source", &columns.source}, {"target", &columns.target},
        {"id", &columns.id}, {"context", &columns.context}, {"fuzzy", &columns.fuzzy},
        {"developer_comments", &columns.developerComments}};
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string name = Lowered(header.fields[i]);
        for (const auto& [known, column] : names) {
            if (name == known && !*column) *column = i;
        }
    }
    if (!columns.source || !columns.target || !(columns.id || columns.context)) {
        throw ExchangeInputError(fileName, header.line,
                                 "the header row lacks a source, target or id (or context) column");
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

class EntryOfRow {
public:
    EntryOfRow(const std::string& fileName, const Columns& columns, const CsvRow& row)
        : fileName_(fileName), columns_(columns), row_(row)
    {
    }

    ExchangeEntry Make() const
    {
        if (row_.fields.size() != columns_.count) {
            Refuse("the row has " + std::to_string(row_.fields.size()) + " fields, the header " +
                   std::to_string(columns_.count));
        }
        ExchangeEntry entry;
        entry.file = fileName_;
        entry.line = row_.line;
        entry.context = Context();
        entry.location = Field(columns_.location);
        entry.source = Field(columns_.source);
        entry.target = Field(columns_.target);
        const std::optional<bool> fuzzy = ParseFuzzy(Field(columns_.fuzzy));
        if (!fuzzy) Refuse("the fuzzy field \"" + Field(columns_.fuzzy) + "\" is neither True nor False");
        entry.fuzzy = *fuzzy;
        if (std::optional<std::string> problem = ReadFactLines(Field(columns_.developerComments), entry)) {
            Refuse(*problem);
        }
        return entry;
    }

private:
    [[noreturn]] void Refuse(const std::string& why) const { throw ExchangeInputError(fileName_, row_.line, why); }

    std::string Field(const std::optional<std::size_t>& column) const
    {
        return column ? row_.fields[*column] : std::string();
    }

    std::string Context() const
    {
        const std::string id = Field(columns_.id);
        const std::string context = Field(columns_.context);
        if (!id.empty() && !context.empty() && id != context) {
            Refuse("the id \"" + id + "\" and the context \"" + context + "\" differ");
        }
        if (id.empty() && context.empty()) Refuse("the row has no id (SCRIPT:PHRASE or \"speaker\")");
        return id.empty() ? context : id;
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
        throw ExchangeInputError(fileName, LineIndex(text).LineAt(nul), "a NUL character, which a CSV file of "
                                                                        "translations may not hold");
    }
    CsvRows rows(fileName, text);
    std::optional<CsvRow> header = rows.Next();
    while (header && IsBlank(*header)) header = rows.Next();
    if (!header) throw ExchangeInputError(fileName, 0, "the file has no header row");
    const Columns columns = ColumnsOf(*header, fileName);
    std::vector<ExchangeEntry> entries;
    while (const std::optional<CsvRow> row = rows.Next()) {
        if (!IsBlank(*row)) entries.push_back(EntryOfRow(fileName, columns, *row).Make());
    }
    CheckEntriesRead(entries);
    return entries;
}

}  // namespace orvane
