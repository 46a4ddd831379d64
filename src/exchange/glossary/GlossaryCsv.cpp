/*
 * Reads and writes a glossary as CSV. Reading pulls rows one at a time from a cursor over the
 * text; the first row settles which column holds what, and the later rows are picked apart by
 * those positions. The cursor counts lines as it moves, so a refusal can name the place, and the
 * first fault ends the reading with an exception, without a partial glossary.
 */
#include "base/AsciiCase.h"
#include "exchange/Entry.h"
#include "exchange/csv/CsvField.h"
#include "exchange/glossary/GlossaryFiles.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace orvane {

namespace {

struct Row {
    std::vector<std::string> fields;
    std::size_t line = 0;
};

// RFC 4180 rows; a quoted field may hold commas, doubled quotes and line breaks.
class CsvRows {
public:
    // Keeps a reference and a view, not copies, so both arguments must outlive the object.
    CsvRows(const std::string& fileName, std::string_view text) : fileName_(fileName), text_(text)
    {
        // Left in, the byte-order mark would become part of the first column's name, and "term"
        // would not be recognised there.
        if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    }

    std::optional<Row> Next()
    {
        // Empty lines are skipped but still counted. Taken as rows, they would have one empty
        // field and fail the reader's field count check.
        while (at_ < text_.size() && (text_[at_] == '\n' || text_.substr(at_, 2) == "\r\n")) {
            at_ += text_[at_] == '\n' ? 1 : 2;
            ++line_;
        }
        if (at_ >= text_.size()) return std::nullopt;
        // The line is taken before the fields are read, since a quoted field with line breaks
        // moves line_ on.
        Row row{{}, line_};
        while (true) {
            // A comma always leads to another field, even at the end of the text: "a," gives "a"
            // and an empty field.
            row.fields.push_back(Field());
            if (at_ >= text_.size()) break;
            if (text_[at_] == ',') {
                ++at_;
                continue;
            }
            at_ += text_[at_] == '\n' ? 1 : 2;  // Field() stops only at a comma or a line end
            ++line_;
            break;
        }
        return row;
    }

private:
    std::string Field()
    {
        std::string field;
        if (at_ < text_.size() && text_[at_] == '"') {
            // Remembered because line_ may have run to the end of the file by the time the missing
            // quote is noticed.
            const std::size_t opened = line_;
            ++at_;
            while (true) {
                if (at_ >= text_.size()) throw ExchangeInputError(fileName_, opened, "a quoted field is never closed");
                const char c = text_[at_++];
                if (c == '"') {
                    // A doubled quote stands for one and the field goes on, a single one closes
                    // it: "a""b" in quotes is read as a"b.
                    if (at_ < text_.size() && text_[at_] == '"') {
                        field += '"';
                        ++at_;
                        continue;
                    }
                    break;
                }
                // Counting LF alone covers CR LF too; the CR is simply kept in the field.
                if (c == '\n') ++line_;
                field += c;
            }
            if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' && text_.substr(at_, 2) != "\r\n") {
                throw ExchangeInputError(fileName_, line_, "text follows a quoted field");
            }
            return field;
        }
        // A quote that is not the field's first character has no special meaning here and is kept.
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n') {
            if (text_[at_] == '\r') {
                if (text_.substr(at_, 2) == "\r\n") break;
                throw ExchangeInputError(fileName_, line_, "a CR without an LF");
            }
            if (text_[at_] == '\0') throw ExchangeInputError(fileName_, line_, "a NUL character");
            field += text_[at_++];
        }
        return field;
    }

    const std::string& fileName_;
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

}  // namespace

Glossary ReadGlossaryCsv(const std::string& fileName, std::string_view text)
{
    CsvRows rows(fileName, text);
    const std::optional<Row> header = rows.Next();
    // A text with no rows is an empty glossary, not an error.
    if (!header) return {};
    std::optional<std::size_t> term;
    std::optional<std::size_t> translation;
    std::optional<std::size_t> note;
    for (std::size_t column = 0; column < header->fields.size(); ++column) {
        // Names match in any ASCII case and unknown columns are ignored. If a name occurs twice
        // the later column counts: in "term,translation,term" the terms come from column 2,
        // counted from 0.
        const std::string name = AsciiLowercase(header->fields[column]);
        if (name == "term") term = column;
        if (name == "translation") translation = column;
        if (name == "note") note = column;
    }
    if (!term || !translation) {
        throw ExchangeInputError(fileName, header->line, "the header needs the columns term and translation");
    }
    Glossary glossary;
    while (const std::optional<Row> row = rows.Next()) {
        // Also keeps the column positions used below within the row.
        if (row->fields.size() != header->fields.size()) {
            throw ExchangeInputError(fileName, row->line,
                                     std::to_string(row->fields.size()) + " fields where the header has " +
                                         std::to_string(header->fields.size()));
        }
        // A row without a term is dropped, though only after its field count has been checked.
        if (row->fields[*term].empty()) continue;
        glossary.push_back({row->fields[*term], row->fields[*translation], note ? row->fields[*note] : std::string()});
    }
    return glossary;
}

// An empty glossary gives the header row alone. An entry with an empty term is written, but
// reading the file back drops it.
std::string WriteGlossaryCsv(const Glossary& glossary)
{
    std::string out = "term,translation,note\r\n";
    for (const GlossaryEntry& entry : glossary) {
        AppendCsvField(out, entry.term);
        out += ',';
        AppendCsvField(out, entry.translation);
        out += ',';
        AppendCsvField(out, entry.note);
        out += "\r\n";
    }
    return out;
}

}  // namespace orvane
