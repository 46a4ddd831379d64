#include "exchange/Context.h"
#include "exchange/EntryChecks.h"
#include "exchange/Facts.h"
#include "exchange/xliff/Xliff.h"

#include <pugixml.hpp>

#include <map>
#include <optional>

namespace orvane {

namespace {

constexpr const char* kSpeakersFile = "speakers";

// Collects pugixml's output. pugixml writes a carriage return inside text as
// it is, and never writes one of its own (its line ends are LF, in
// attributes it writes &#13;), so every CR that reaches here is a text's and
// becomes &#13;.
class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, std::size_t size) override
    {
        const std::string_view chunk(static_cast<const char*>(data), size);
        std::size_t start = 0;
        for (std::size_t cr = chunk.find('\r'); cr != std::string_view::npos; cr = chunk.find('\r', start)) {
            out_.append(chunk.substr(start, cr - start));
            out_ += "&#13;";
            start = cr + 1;
        }
        out_.append(chunk.substr(start));
    }

    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

constexpr std::string_view kOriginalNameNote = "the speaker's original name: ";

pugi::xml_node AppendFile(pugi::xml_node root, const std::string& original, const ExchangeFileHeader& header)
{
    pugi::xml_node file = root.append_child("file");
    file.append_attribute("original") = original.c_str();
    file.append_attribute("source-language") = "ja";
    if (!header.isTemplate) file.append_attribute("target-language") = header.language.c_str();
    file.append_attribute("datatype") = "plaintext";
    return file.append_child("body");
}

void AppendTarget(pugi::xml_node unit, const char* state, const std::string& text)
{
    pugi::xml_node target = unit.append_child("target");
    target.append_attribute("state") = state;
    target.text().set(text.c_str());
}

// A unit's id is unique in its <file>: a phrase's context, or "speaker:N"
// for the N-th speaker, whose original name a note repeats for tools that
// show notes but no ids.
void AppendUnit(pugi::xml_node body, const ExchangeEntry& entry, const std::string& id,
                const ExchangeFileHeader& header)
{
    pugi::xml_node unit = body.append_child("trans-unit");
    unit.append_attribute("id") = id.c_str();
    const bool translated = !entry.target.empty() && !header.isTemplate;
    if (translated && !WrittenFuzzy(entry)) unit.append_attribute("approved") = "yes";
    unit.append_attribute("xml:space") = "preserve";
    unit.append_child("source").text().set(entry.source.c_str());
    if (translated) {
        AppendTarget(unit, WrittenFuzzy(entry) ? "needs-review-translation" : "translated", entry.target);
    } else if (header.sourceAsTarget) {
        AppendTarget(unit, "needs-translation", entry.source);
    }
    if (IsSpeakerContext(entry.context)) {
        unit.append_child("note").text().set((std::string(kOriginalNameNote) + entry.source).c_str());
    }
    for (const std::string& fact : FactLines(entry)) unit.append_child("note").text().set(fact.c_str());
}

// The <body> of the entry's <file>, made when it is the file's first entry.
// Speakers are keyed apart from scripts, so a script named "speakers"
// stays in a file of its own.
class FileBodies {
public:
    FileBodies(pugi::xml_node root, const ExchangeFileHeader& header) : root_(root), header_(header) {}

    pugi::xml_node BodyFor(const ExchangeEntry& entry)
    {
        const std::optional<PhraseContext> phrase = ParsePhraseContext(entry.context);
        const std::optional<std::string> key = phrase ? std::optional<std::string>(phrase->script) : std::nullopt;
        const auto found = bodies_.find(key);
        if (found != bodies_.end()) return found->second;
        return bodies_.emplace(key, AppendFile(root_, key ? *key : kSpeakersFile, header_)).first->second;
    }

private:
    pugi::xml_node root_;
    const ExchangeFileHeader& header_;
    std::map<std::optional<std::string>, pugi::xml_node> bodies_;
};

}  // namespace

std::string WriteXliff(std::span<const ExchangeEntry> entries, const ExchangeFileHeader& header)
{
    CheckEntriesToWrite(entries);
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("xliff");
    root.append_attribute("version") = "1.2";
    root.append_attribute("xmlns") = "urn:oasis:names:tc:xliff:document:1.2";
    FileBodies bodies(root, header);
    std::size_t speakers = 0;
    for (const ExchangeEntry& entry : entries) {
        const bool speaker = IsSpeakerContext(entry.context);
        const std::string id = speaker ? entry.context + ":" + std::to_string(++speakers) : entry.context;
        AppendUnit(bodies.BodyFor(entry), entry, id, header);
    }
    StringWriter writer;
    document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return writer.Take();
}

}  // namespace orvane
