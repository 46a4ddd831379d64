#include "exchange/Context.h"
#include "exchange/EntryChecks.h"
#include "exchange/Facts.h"
#include "exchange/LineIndex.h"
#include "exchange/XmlDocument.h"
#include "exchange/xliff/Xliff.h"

#include <pugixml.hpp>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace orvane {

namespace {

bool Named(pugi::xml_node node, std::string_view name)
{
    return node.type() == pugi::node_element && LocalName(node) == name;
}

pugi::xml_node ChildNamed(pugi::xml_node node, std::string_view name)
{
    for (pugi::xml_node child : node.children()) {
        if (Named(child, name)) return child;
    }
    return {};
}

enum class TargetMeaning { Translated, Fuzzy, Untranslated };

// "new" and "needs-translation" say the target is not a translation yet; a
// tool that translates the <target> in place (as OmegaT does) may leave the
// state as it was, so such a target counts once it differs from the source.
TargetMeaning MeaningOfState(std::string_view state, bool sameAsSource)
{
    if (state == "new" || state == "needs-translation") {
        return sameAsSource ? TargetMeaning::Untranslated : TargetMeaning::Translated;
    }
    if (state.starts_with("needs-")) return TargetMeaning::Fuzzy;
    return TargetMeaning::Translated;
}

// The lines of `text` (at LF, a CR before it dropped).
std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

// Where `text` holds a NUL: a raw 0 byte, or a character reference to 0
// ("&#0;", "&#x00;"), which XML forbids and which pugixml would turn into
// the end of a text without a word.
std::optional<std::size_t> FindNul(std::string_view text)
{
    const std::size_t raw = text.find('\0');
    for (std::size_t at = text.find("&#"); at != std::string_view::npos && at < raw; at = text.find("&#", at + 2)) {
        std::size_t digit = at + 2;
        if (digit < text.size() && (text[digit] == 'x' || text[digit] == 'X')) ++digit;
        while (digit < text.size() && text[digit] == '0') ++digit;
        if (digit > at + 2 && digit < text.size() && text[digit] == ';' && text[digit - 1] == '0') return at;
    }
    if (raw != std::string_view::npos) return raw;
    return std::nullopt;
}

// Where the markup of `text` declares a document type or refers to an
// entity that is not one of XML's own five (a character reference "&#...;"
// is fine): the offset and why. pugixml passes a DOCTYPE over and leaves an
// unknown entity reference in the text as it stands, so "&xxe;" would be
// imported as a translation; an external entity would name a file. Comments,
// CDATA sections and processing instructions are passed over, as the parser
// does.
std::optional<std::pair<std::size_t, std::string>> FindDoctypeOrEntity(std::string_view text)
{
    constexpr std::string_view kXmlEntities[] = {"amp", "lt", "gt", "quot", "apos"};
    const auto skipTo = [&](std::size_t at, std::string_view end) {
        const std::size_t found = text.find(end, at);
        return found == std::string_view::npos ? text.size() : found + end.size();
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = text.find_first_of("<&", at);
        if (next == std::string_view::npos) break;
        const std::string_view rest = text.substr(next);
        if (rest.starts_with("<!--")) {
            at = skipTo(next + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = skipTo(next + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = skipTo(next + 2, "?>");
        } else if (rest.starts_with("<!DOCTYPE")) {
            return std::pair{next, std::string("a DOCTYPE declaration, which is not read: it may declare entities")};
        } else if (rest.starts_with("&") && !rest.starts_with("&#")) {
            const std::size_t semicolon = rest.find(';');
            const std::string_view name = rest.substr(1, semicolon == std::string_view::npos ? 0 : semicolon - 1);
            const bool known = std::find(std::begin(kXmlEntities), std::end(kXmlEntities), name) !=
                               std::end(kXmlEntities);
            if (!known) {
                return std::pair{next, "the entity reference \"&" + std::string(name) +
                                           ";\", which is not one of XML's own (amp, lt, gt, quot, apos); entities "
                                           "are not read"};
            }
            at = next + 1;
        } else {
            at = next + 1;
        }
    }
    return std::nullopt;
}

std::string MarkupProblem(std::string_view element, std::string_view markup)
{
    std::string problem = "<";
    problem.append(element).append("> holds <").append(markup).append("> markup, but Orvane's texts are plain");
    return problem;
}

class XliffReader {
public:
    XliffReader(const std::string& fileName, std::string_view text) : fileName_(fileName), text_(text), lines_(text) {}

    std::vector<ExchangeEntry> Read()
    {
        if (const std::optional<std::size_t> nul = FindNul(text_)) {
            throw ExchangeInputError(fileName_, lines_.LineAt(*nul), "a NUL character, which XML forbids");
        }
        if (const auto found = FindDoctypeOrEntity(text_)) {
            throw ExchangeInputError(fileName_, lines_.LineAt(found->first), found->second);
        }
        pugi::xml_document document;
        ParseXmlDocument(document, fileName_, text_, lines_, pugi::parse_default | pugi::parse_ws_pcdata);
        const pugi::xml_node root = document.document_element();
        CheckRoot(root);
        for (pugi::xml_node file : root.children()) {
            if (Named(file, "file")) ReadUnits(ChildNamed(file, "body"));
        }
        CheckEntriesRead(entries_);
        return std::move(entries_);
    }

private:
    std::size_t LineOf(pugi::xml_node node) const { return LineOfNode(lines_, node); }

    [[noreturn]] void Refuse(pugi::xml_node node, const std::string& why) const
    {
        throw ExchangeInputError(fileName_, node ? LineOf(node) : 0, why);
    }

    void CheckRoot(pugi::xml_node root) const
    {
        if (!Named(root, "xliff"))
            Refuse(root, "the document is not XLIFF: its root is <" + std::string(root.name()) + ">");
        const std::string_view version = root.attribute("version").value();
        if (version != "1.2" && version != "1.1") {
            Refuse(root, "XLIFF version \"" + std::string(version) + "\" is not read; Orvane reads XLIFF 1.2");
        }
    }

    // The trans-units of a <body> or <group>, groups within groups included.
    void ReadUnits(pugi::xml_node parent)
    {
        for (pugi::xml_node child : parent.children()) {
            if (Named(child, "trans-unit")) {
                if (std::string_view(child.attribute("restype").value()) == "x-gettext-domain-header") continue;
                entries_.push_back(ReadUnit(child));
            } else if (Named(child, "group")) {
                ReadUnits(child);
            }
        }
    }

    // The text of a <source>, <target> or <note>: its character data, and
    // that of <mrk> elements in it. Other markup makes the entry's problem,
    // as Orvane's texts are plain.
    void AppendPlainText(pugi::xml_node node, std::string& text, ExchangeEntry& entry) const
    {
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            } else if (Named(child, "mrk")) {
                AppendPlainText(child, text, entry);
            } else if (child.type() == pugi::node_element && entry.problem.empty()) {
                entry.problem = MarkupProblem(node.name(), child.name());
            }
        }
    }

    std::string PlainText(pugi::xml_node node, ExchangeEntry& entry) const
    {
        std::string text;
        AppendPlainText(node, text, entry);
        return text;
    }

    // What a unit's context groups and notes name: translate-toolkit's
    // po2xliff numbers its units and keeps a PO entry's reference as a
    // context group of a "sourcefile" and a "linenumber"; a context or a
    // note line may also name the entry as it is.
    std::vector<std::string> NamesInUnit(pugi::xml_node unit, ExchangeEntry& entry) const
    {
        std::vector<std::string> names;
        for (pugi::xml_node group : unit.children()) {
            if (!Named(group, "context-group")) continue;
            std::string sourceFile;
            std::string lineNumber;
            for (pugi::xml_node context : group.children()) {
                if (!Named(context, "context")) continue;
                const std::string_view type = context.attribute("context-type").value();
                std::string text = PlainText(context, entry);
                if (type == "sourcefile") {
                    sourceFile = text;
                } else if (type == "linenumber") {
                    lineNumber = text;
                } else {
                    names.push_back(std::move(text));
                }
            }
            if (sourceFile.empty()) continue;
            if (!lineNumber.empty()) sourceFile.append(1, ':').append(lineNumber);
            names.push_back(std::move(sourceFile));
        }
        for (pugi::xml_node note : unit.children()) {
            if (!Named(note, "note")) continue;
            const std::string text = PlainText(note, entry);
            for (const std::string_view line : LinesOf(text)) names.emplace_back(line);
        }
        return names;
    }

    // The entry's name: its id, when that is a phrase's context, "speaker"
    // or "speaker:N"; else what its context groups and notes name.
    void ReadKey(pugi::xml_node unit, ExchangeEntry& entry) const
    {
        const pugi::xml_attribute id = unit.attribute("id");
        if (id) {
            if (std::optional<std::string> key = KeyOf(id.value())) {
                entry.context = std::move(*key);
                return;
            }
        }
        if (std::optional<std::string> key = ReferencedKey(NamesInUnit(unit, entry))) {
            entry.context = std::move(*key);
            return;
        }
        entry.context = id.value();
        if (entry.problem.empty()) {
            entry.problem = id ? "the trans-unit's id \"" + entry.context +
                                     "\" is not SCRIPT:PHRASE (as a01.scr:17) or a speaker's, and no context "
                                     "group or note names one"
                               : "a trans-unit without an id, and no context group or note names its phrase";
        }
    }

    ExchangeEntry ReadUnit(pugi::xml_node unit)
    {
        ExchangeEntry entry;
        entry.file = fileName_;
        entry.line = LineOf(unit);
        ReadKey(unit, entry);
        const pugi::xml_node source = ChildNamed(unit, "source");
        if (!source && entry.problem.empty()) entry.problem = "the trans-unit has no <source>";
        entry.source = PlainText(source, entry);
        ReadTarget(unit, ChildNamed(unit, "target"), entry);
        for (pugi::xml_node note : unit.children()) {
            if (!Named(note, "note")) continue;
            std::optional<std::string> problem = ReadFactLines(PlainText(note, entry), entry);
            if (problem && entry.problem.empty()) entry.problem = std::move(*problem);
        }
        return entry;
    }

    // approved="yes" on the unit makes its target a translation whatever
    // the target's state says; approved="no" makes a translation fuzzy (as
    // translate-toolkit's po2xliff marks a fuzzy PO entry).
    void ReadTarget(pugi::xml_node unit, pugi::xml_node target, ExchangeEntry& entry) const
    {
        if (!target) return;
        std::string text = PlainText(target, entry);
        const std::string_view approved = unit.attribute("approved").value();
        TargetMeaning meaning = approved == "yes"
                                    ? TargetMeaning::Translated
                                    : MeaningOfState(target.attribute("state").value(), text == entry.source);
        if (meaning == TargetMeaning::Untranslated) return;
        if (approved == "no") meaning = TargetMeaning::Fuzzy;
        entry.target = std::move(text);
        entry.fuzzy = meaning == TargetMeaning::Fuzzy;
    }

    const std::string& fileName_;
    std::string_view text_;
    LineIndex lines_;
    std::vector<ExchangeEntry> entries_;
};

}  // namespace

std::vector<ExchangeEntry> ReadXliff(const std::string& fileName, std::string_view text)
{
    return XliffReader(fileName, text).Read();
}

}  // namespace orvane
