#pragma once

#include "text/Glossary.h"
#include "text/TermFinder.h"
#include "text/TranslationRun.h"

#include <string>
#include <vector>

namespace orvane {

// The `glossary` check: a translated run whose original holds a term of the
// glossary while its translation holds none of the term's translations, in
// any form (text/RussianWords.h). The message names the term and what the
// glossary has for it: "翔太 is Сёта in the glossary".
class GlossaryCheck {
public:
    explicit GlossaryCheck(const Glossary& glossary);

    std::vector<std::string> Problems(const TranslationRun& run) const;

private:
    struct Term {
        std::string term;
        std::vector<std::string> translations;
        std::vector<std::vector<std::u32string>> words;  // of each translation
    };
    std::vector<Term> terms_;
    TermFinder finder_;
};

}  // namespace orvane
