/*
 * Builds the lookups behind the glossary check and runs them on one translated line. The
 * constructor groups the entries by term and hands the finder the terms in the same order, so a
 * hit's term is an index into terms_. Problems looks for terms in the original first, then
 * compares the translation's words with those of each accepted translation. The two free functions
 * work on the plain glossary.
 */
#include "text/GlossaryCheck.h"

#include "text/RussianWords.h"

#include <algorithm>
#include <unordered_map>

namespace orvane {

std::vector<std::string> GlossaryTerms(const Glossary& glossary)
{
    std::vector<std::string> terms;
    for (const GlossaryEntry& entry : glossary) {
        if (std::find(terms.begin(), terms.end(), entry.term) == terms.end()) terms.push_back(entry.term);
    }
    return terms;
}

std::vector<std::string> GlossaryTranslationsOfName(const Glossary& glossary, std::string_view speaker)
{
    const std::u32string around = U" \u3000[]\uFF3B\uFF3D:\uFF1A";
    // Decoded first so that trimming drops whole characters, not single bytes of them. In "[ 翔太] :
    // " the first code point kept is 2 and the last is 3, which leaves 翔太.
    std::u32string name = CodePoints(speaker);
    const std::size_t first = name.find_first_not_of(around);
    name = first == std::u32string::npos ? std::u32string()
                                         : name.substr(first, name.find_last_not_of(around) - first + 1);
    const std::string term = Utf8OfCodePoints(name);
    std::vector<std::string> translations;
    // An empty name would otherwise match entries whose term is empty.
    if (term.empty()) return translations;
    for (const GlossaryEntry& entry : glossary) {
        if (entry.term == term) translations.push_back(entry.translation);
    }
    return translations;
}

GlossaryCheck::GlossaryCheck(const Glossary& glossary)
{
    std::unordered_map<std::string, std::size_t> place;
    for (const GlossaryEntry& entry : glossary) {
        if (entry.term.empty() || entry.translation.empty()) continue;
        // A new term gets the index of the Term pushed next, a known one keeps its earlier index:
        // lines A, B, A give two Terms, the first with two translations.
        const auto [found, added] = place.try_emplace(entry.term, terms_.size());
        if (added) terms_.push_back({entry.term, {}, {}});
        Term& term = terms_[found->second];
        term.translations.push_back(entry.translation);
        term.words.push_back(ComparableWords(entry.translation));
    }
    std::vector<std::string> names;
    for (const Term& term : terms_) names.push_back(term.term);
    finder_ = TermFinder(names);
}

std::vector<std::string> GlossaryCheck::Problems(const TranslationRun& run) const
{
    std::vector<std::string> problems;
    if (finder_.empty()) return problems;
    const std::vector<TermFinder::Hit> hits = finder_.Find(CodePoints(run.originalReadable));
    if (hits.empty()) return problems;
    const std::vector<std::u32string> words = ComparableWords(run.readable);
    std::vector<std::size_t> told;
    for (const TermFinder::Hit& hit : hits) {
        // A missed term that occurs several times in the original is reported once.
        if (std::find(told.begin(), told.end(), hit.term) != told.end()) continue;
        const Term& term = terms_[hit.term];
        const bool used = std::any_of(term.words.begin(), term.words.end(),
                                      [&](const std::vector<std::u32string>& form) { return HoldsForms(words, form); });
        if (used) continue;
        told.push_back(hit.term);
        std::string message = term.term + " is ";
        for (std::size_t at = 0; at < term.translations.size(); ++at) {
            if (at > 0) message += " or ";
            message += term.translations[at];
        }
        problems.push_back(message + " in the glossary");
    }
    return problems;
}

}  // namespace orvane
