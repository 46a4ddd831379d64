/*
 * Turns UTF-8 into code points and back, and finds the terms of a fixed list in a text. The
 * constructor groups term indices by first character, and Find tries just the group of the
 * character it stands on, so hits come out in text order.
 */
#include "text/TermFinder.h"

#include "base/Utf8.h"

#include <algorithm>

namespace orvane {

std::u32string CodePoints(std::string_view utf8)
{
    std::u32string points;
    points.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) points.push_back(NextCodePoint(utf8, at));
    return points;
}

std::string Utf8OfCodePoints(std::u32string_view text)
{
    std::string utf8;
    utf8.reserve(text.size() * 3);
    for (const char32_t point : text) AppendUtf8(utf8, point);
    return utf8;
}

TermFinder::TermFinder(std::span<const std::string> terms)
{
    terms_.reserve(terms.size());
    for (const std::string& term : terms) terms_.push_back(CodePoints(term));
    for (std::size_t index = 0; index < terms_.size(); ++index) {
        if (!terms_[index].empty()) byFirst_[terms_[index].front()].push_back(index);
    }
    for (auto& [first, list] : byFirst_) {
        // The stable sort keeps equal lengths in list order, which is what makes a repeated term
        // report its first place.
        std::stable_sort(list.begin(), list.end(),
                         [&](std::size_t a, std::size_t b) { return terms_[a].size() > terms_[b].size(); });
    }
}

std::vector<TermFinder::Hit> TermFinder::Find(std::u32string_view text) const
{
    std::vector<Hit> hits;
    if (byFirst_.empty()) return hits;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto starting = byFirst_.find(text[at]);
        std::size_t taken = 0;
        if (starting != byFirst_.end()) {
            for (const std::size_t index : starting->second) {
                const std::u32string& term = terms_[index];
                // Near the end substr gives a shorter piece, which cannot equal the term.
                if (text.substr(at, term.size()) == term) {
                    hits.push_back({{at, term.size()}, index});
                    taken = term.size();
                    break;
                }
            }
        }
        // Empty terms are not in byFirst_, so a `taken` of 0 means no hit, and the loop still
        // moves on by one.
        at += taken ? taken : 1;
    }
    return hits;
}

}  // namespace orvane
