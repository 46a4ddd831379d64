/*
 * Turns a termbase's XML into glossary rows in one pass over the parsed tree. ReadTbx refuses
 * unusable text, then ReadEntries walks down to the entries and hands each to ReadEntry, which
 * gathers the terms per language and pairs them. The glossary and the entry count are passed by
 * reference through the recursion, so rows come out in document order.
 */
#include "base/AsciiCase.h"
#include "exchange/Entry.h"
#include "exchange/LineIndex.h"
#include "exchange/XmlDocument.h"
#include "exchange/glossary/GlossaryFiles.h"

#include <pugixml.hpp>

#include <vector>

namespace orvane {

namespace {

// The separator is part of the prefix test: "ja-JP" and "ja_JP" match "ja", while "jav" does not.
// `language` must be given in lower case.
bool IsLanguage(std::string_view code, std::string_view language)
{
    const std::string lower = AsciiLowercase(code);
    return lower == language || lower.starts_with(std::string(language) + "-") ||
           lower.starts_with(std::string(language) + "_");
}

// Searches at any depth, since terms may sit inside grouping elements. It appends, so several sets
// of one language in an entry add up.
void CollectTerms(pugi::xml_node node, std::vector<std::string>& terms)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (LocalName(child) == "term") {
            std::string text = child.child_value();
            if (!text.empty()) terms.push_back(std::move(text));
        } else {
            CollectTerms(child, terms);
        }
    }
}

std::string EntryNote(pugi::xml_node entry)
{
    for (pugi::xml_node child : entry.children()) {
        const std::string_view name = LocalName(child);
        if (name == "descrip" || name == "note") return child.child_value();
        if (name == "descripGrp") return EntryNote(child);
    }
    return {};
}

void ReadEntry(pugi::xml_node entry, Glossary& glossary)
{
    std::vector<std::string> japanese;
    std::vector<std::string> russian;
    for (pugi::xml_node set : entry.children()) {
        const std::string_view name = LocalName(set);
        if (name != "langSet" && name != "langSec") continue;
        const char* code = set.attribute("xml:lang").value();
        if (IsLanguage(code, "ja")) CollectTerms(set, japanese);
        if (IsLanguage(code, "ru")) CollectTerms(set, russian);
    }
    const std::string note = EntryNote(entry);
    // Two Japanese and three Russian terms give six rows sharing one note; if either list is
    // empty, none.
    for (const std::string& term : japanese) {
        for (const std::string& translation : russian) glossary.push_back({term, translation, note});
    }
}

void ReadEntries(pugi::xml_node node, Glossary& glossary, std::size_t& entries)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(child);
        if (name == "termEntry" || name == "conceptEntry") {
            // Counted even when the entry yields no pair, so a termbase without Japanese-Russian
            // pairs gives an empty glossary, not a refusal.
            ++entries;
            ReadEntry(child, glossary);
        } else {
            ReadEntries(child, glossary, entries);
        }
    }
}

}  // namespace

Glossary ReadTbx(const std::string& fileName, std::string_view text)
{
    const LineIndex lines(text);
    // Searched in the raw text, so that the refusal comes before any parsing.
    if (const std::size_t at = text.find("<!ENTITY"); at != std::string_view::npos) {
        throw ExchangeInputError(fileName, lines.LineAt(at),
                                 "the document declares entities, which a TBX file has no use for");
    }
    pugi::xml_document document;
    ParseXmlDocument(document, fileName, text, lines, pugi::parse_default);
    Glossary glossary;
    std::size_t entries = 0;
    ReadEntries(document, glossary, entries);
    if (entries == 0) throw ExchangeInputError(fileName, 0, "no <termEntry> in the file: it is not a TBX termbase");
    return glossary;
}

}  // namespace orvane
