#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// What an exchange file says of itself besides its entries: the PO header's
// fields, the XLIFF target language, and how untranslated units are written.
struct ExchangeFileHeader {
    std::string project = "Orvane";  // Project-Id-Version: the game folder's name
    std::string language = "ru";     // the translation's language (Language, target-language)
    std::string translator;          // Last-Translator, "Name <mail>" or a name
    std::string team;                // Language-Team
    std::string created;             // POT-Creation-Date, "2026-12-22 07:43+0000"; empty leaves it out
    std::string revised;             // PO-Revision-Date, the same way
    // A template (a .pot): no translations, and no language of its own.
    bool isTemplate = false;
    // XLIFF: an untranslated unit gets <target state="needs-translation">
    // holding its source, for tools that translate the <target> in place
    // (OmegaT); without it, such a unit has no <target>.
    bool sourceAsTarget = false;
};

// Whether `code` is a language code as gettext and XLIFF write them: two or
// three lowercase letters, optionally "_" or "-" and a region of two
// uppercase letters or three digits ("ru", "pt_BR", "es-419").
bool IsLanguageCode(std::string_view code);

// The Plural-Forms header of gettext for the language (its letters before
// any region), the Germanic "nplurals=2; plural=(n != 1);" for a language
// not in the table.
std::string PluralFormsOf(std::string_view language);

}  // namespace orvane
