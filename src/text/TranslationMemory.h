#pragma once

#include "text/PairPostings.h"
#include "text/TermFinder.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

// One pair of the translation memory: an original (the Japanese text of a
// run after its speaker tag) and its translation as typed.
struct MemoryUnit {
    std::string original;
    std::string translation;
    std::string source;  // where it comes from: "a01.scr:12", or a memory file's name "team.tmx"
};

// A translation offered for an original, with its score (100: the same
// original; below: a similar one, text/Similarity.h) and, for a similar one,
// the parts of its original that differ from the one asked about.
struct Suggestion {
    std::string translation;
    int score = 0;
    std::string source;
    std::string original;
    std::vector<TextSpan> differs;  // in code points of `original`
};

struct SuggestOptions {
    int minScore = 70;
    std::size_t limit = 9;
    // A unit of this source is not offered (the run asked about itself).
    std::string_view exceptSource;
};

// The translation memory: every unit kept under an inverted index of the
// character pairs of its original, so that a query looks only at originals
// that may score high enough, never at all of them.
//
// Names (speakers, glossary terms) are masked before anything is compared:
// each is one placeholder character, so "翔太は来た" and "千尋は来た" are the
// same masked text. A line that differs only by a name scores 99; 100 is kept
// for an original equal to the one asked about.
//
// The filter: texts at edit distance d share all but at most 2d of the
// character pairs of either (each edit touches two pairs; the text is framed
// by a start and an end mark so that a one-character text has pairs too).
// With the least score asked, d is bounded by the query's length, so an
// original needs that many pairs in common to be looked at: the counts come
// from the pairs' lists of originals, and only the originals that reach them
// are scored by edit distance. Originals are kept once however many units
// share them (a game repeats itself).
//
// Units come in groups (a script, a memory file), each replaced whole when
// it changes; a replaced unit is left behind as dead, and the whole is built
// again once the dead outnumber the living.
class TranslationMemory {
public:
    explicit TranslationMemory(std::span<const std::string> names = {});

    // Replaces every unit of `group` by `units` (none: the group goes).
    void SetGroup(const std::string& group, std::vector<MemoryUnit> units);

    // The living units, in no particular order of groups.
    std::size_t size() const { return living_; }

    // Best first (by score, then in the order the units came), at most
    // options.limit, one per distinct translation, none below options.minScore.
    std::vector<Suggestion> Suggest(std::string_view original, const SuggestOptions& options = {}) const;

    // The original as the index compares it: names masked.
    std::u32string Masked(std::u32string_view original) const;

private:
    struct Unit {
        MemoryUnit unit;
        std::uint32_t key = 0;
        std::uint64_t order = 0;
        bool alive = true;
    };
    struct Key {
        std::u32string masked;
        std::vector<std::uint32_t> units;
    };
    // What the filter reads of every key, kept apart from the texts so that
    // a pass over a hundred thousand keys stays in the cache.
    struct KeyFacts {
        std::uint32_t length = 0;  // of the masked text
        std::uint32_t pairs = 0;   // its distinct character pairs
        std::uint32_t living = 0;  // living units
    };
    struct Scored {
        int score = 0;
        std::uint32_t key = 0;
    };

    void AddUnit(const std::string& group, MemoryUnit unit);
    std::uint32_t KeyOf(std::u32string masked);
    std::vector<Scored> ScoreKeys(const std::u32string& masked, int minScore) const;
    void Rebuild();

    std::vector<std::string> names_;
    TermFinder finder_;
    std::vector<Unit> units_;
    std::deque<Key> keys_;         // a deque: keyOf_ looks at their texts where they stand
    std::vector<KeyFacts> facts_;  // of each key
    std::unordered_map<std::u32string_view, std::uint32_t> keyOf_;
    PairPostings postings_;                                               // pair -> the keys holding it
    std::unordered_map<std::string, std::vector<std::uint32_t>> groups_;  // group -> its units
    std::size_t living_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace orvane
