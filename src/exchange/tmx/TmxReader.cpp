/*
 * Turns the text of a TMX document into Japanese and Russian pairs. The raw text is searched for
 * entity declarations before pugixml parses it; then the root is checked and each <tu> directly
 * under <body> yields at most one pair, in document order. A refusal throws and ends the whole
 * read, while a unit lacking one side is left out and the read goes on.
 */
#include "base/AsciiCase.h"
#include "exchange/Entry.h"
#include "exchange/LineIndex.h"
#include "exchange/XmlDocument.h"
#include "exchange/tmx/Tmx.h"

#include <pugixml.hpp>

#include <optional>

namespace orvane {

namespace {

enum class Language { Japanese, Russian };

// The whole code is compared, not a prefix: "JA-jp" is Japanese, "ja-Hira" is neither language.
std::optional<Language> LanguageOf(std::string_view code)
{
    const std::string lower = AsciiLowercase(code);
    if (lower == "ja" || lower == "ja-jp") return Language::Japanese;
    if (lower == "ru" || lower == "ru-ru") return Language::Russian;
    return std::nullopt;
}

bool IsInlineCode(std::string_view name)
{
    return name == "bpt" || name == "ept" || name == "it" || name == "ph" || name == "ut";
}

// Walks the children in document order and goes into elements that are not inline codes, so
// "a<hi>b</hi><ph>c</ph>d" appends "abd".
void AppendText(pugi::xml_node node, std::string& text)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element && !IsInlineCode(child.name())) {
            AppendText(child, text);
        }
    }
}

class TmxReader {
public:
    TmxReader(const std::string& fileName, std::string_view text) : fileName_(fileName), text_(text), lines_(text) {}

    std::vector<TmxUnit> Read()
    {
        if (text_.find("<!ENTITY") != std::string_view::npos) {
            throw ExchangeInputError(fileName_, lines_.LineAt(text_.find("<!ENTITY")),
                                     "the document declares entities, which a TMX file has no use for");
        }
        pugi::xml_document document;
        // Without parse_ws_pcdata pugixml drops text made of blanks alone, and "<hi>a</hi>
        // <hi>b</hi>" would lose the space between its words.
        ParseXmlDocument(document, fileName_, text_, lines_, pugi::parse_default | pugi::parse_ws_pcdata);
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "tmx") {
            Refuse(root, "the document is not TMX: its root is <" + std::string(root.name()) + ">");
        }
        std::vector<TmxUnit> units;
        for (pugi::xml_node unit : root.child("body").children("tu")) {
            if (std::optional<TmxUnit> read = ReadUnit(unit)) units.push_back(std::move(*read));
        }
        return units;
    }

private:
    [[noreturn]] void Refuse(pugi::xml_node node, const std::string& why) const
    {
        throw ExchangeInputError(fileName_, node ? LineOfNode(lines_, node) : 0, why);
    }

    std::optional<TmxUnit> ReadUnit(pugi::xml_node unit) const
    {
        TmxUnit read;
        read.line = LineOfNode(lines_, unit);
        for (pugi::xml_node variant : unit.children("tuv")) {
            pugi::xml_attribute lang = variant.attribute("xml:lang");
            // With neither attribute the value is an empty string, which LanguageOf does not know,
            // so the variant is refused.
            if (!lang) lang = variant.attribute("lang");
            const std::optional<Language> language = LanguageOf(lang.value());
            if (!language) {
                Refuse(variant,
                       "a segment in \"" + std::string(lang.value()) + "\"; Orvane reads ja or ja-JP to ru or ru-RU");
            }
            std::string text;
            AppendText(variant.child("seg"), text);
            std::string& slot = *language == Language::Japanese ? read.source : read.target;
            // The first segment with text wins for each language: Japanese segments "", "A", "B"
            // give "A".
            if (slot.empty()) slot = std::move(text);
        }
        if (read.source.empty() || read.target.empty()) return std::nullopt;
        return read;
    }

    // The name and the text stay the caller's and must outlive the reader, as they do within
    // ReadTmx's single expression.
    const std::string& fileName_;
    std::string_view text_;
    LineIndex lines_;
};

}  // namespace

std::vector<TmxUnit> ReadTmx(const std::string& fileName, std::string_view text)
{
    return TmxReader(fileName, text).Read();
}

}  // namespace orvane
