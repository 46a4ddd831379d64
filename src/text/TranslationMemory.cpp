/*
 * Keeps translated units and offers those whose originals are close to a new one. Originals are
 * compared with names masked, and units equal once masked share one key; postings_ leads from a
 * character pair to the keys that hold it. SetGroup replaces a group by marking its old units dead
 * and adding the new ones, and Rebuild clears out the dead when they pile up. Suggest scores keys
 * through ScoreKeys, then ranks their living units.
 */
#include "text/TranslationMemory.h"

#include "text/Similarity.h"

#include <algorithm>
#include <unordered_set>

namespace orvane {

namespace {

// A private-use character stands for every masked name.
constexpr char32_t kNameMark = 0xE000;
// The two marks make the first and last characters count in pairs of their own: "ab" gives
// start-a, a-b and b-end, and an empty text still has one pair.
constexpr char32_t kStartMark = 0xE001;
constexpr char32_t kEndMark = 0xE002;

std::uint64_t PairCode(char32_t first, char32_t second)
{
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

// The distinct character pairs of the text framed by a start and an end mark.
std::vector<std::uint64_t> DistinctPairs(std::u32string_view text)
{
    std::vector<std::uint64_t> pairs;
    pairs.reserve(text.size() + 1);
    char32_t previous = kStartMark;
    for (const char32_t point : text) {
        pairs.push_back(PairCode(previous, point));
        previous = point;
    }
    pairs.push_back(PairCode(previous, kEndMark));
    // std::unique drops equal neighbours only, so the sort must come first; a pair that occurs
    // twice in a text then counts once.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

}  // namespace

// finder_ is built from names_, so names_ must stay declared ahead of it in the class.
TranslationMemory::TranslationMemory(std::span<const std::string> names)
    : names_(names.begin(), names.end()), finder_(names_)
{
}

// With 翔太 among the names, 翔太は becomes the mark followed by は, so lines that differ just in a name
// get the same key. Find gives its hits in order and without overlap, which `at` relies on.
std::u32string TranslationMemory::Masked(std::u32string_view original) const
{
    std::u32string masked;
    masked.reserve(original.size());
    std::size_t at = 0;
    for (const TermFinder::Hit& hit : finder_.Find(original)) {
        masked.append(original.substr(at, hit.span.start - at));
        masked.push_back(kNameMark);
        at = hit.span.start + hit.span.length;
    }
    masked.append(original.substr(at));
    return masked;
}

std::uint32_t TranslationMemory::KeyOf(std::u32string masked)
{
    const auto found = keyOf_.find(std::u32string_view(masked));
    if (found != keyOf_.end()) return found->second;
    const auto key = static_cast<std::uint32_t>(keys_.size());
    const std::vector<std::uint64_t> pairs = DistinctPairs(masked);
    for (const std::uint64_t pair : pairs) postings_.Add(pair, key);
    // The length is taken before `masked` is moved away below. keys_ and facts_ must grow
    // together, as one key number indexes both.
    facts_.push_back({static_cast<std::uint32_t>(masked.size()), static_cast<std::uint32_t>(pairs.size()), 0});
    keys_.push_back({std::move(masked), {}});
    keyOf_.emplace(keys_.back().masked, key);
    return key;
}

void TranslationMemory::AddUnit(const std::string& group, MemoryUnit unit)
{
    const std::uint32_t key = KeyOf(Masked(CodePoints(unit.original)));
    const auto index = static_cast<std::uint32_t>(units_.size());
    units_.push_back({std::move(unit), key, nextOrder_++, true});
    keys_[key].units.push_back(index);
    ++facts_[key].living;
    groups_[group].push_back(index);
    ++living_;
}

void TranslationMemory::SetGroup(const std::string& group, std::vector<MemoryUnit> units)
{
    if (const auto old = groups_.find(group); old != groups_.end()) {
        for (const std::uint32_t index : old->second) {
            // The unit is marked and not removed, as keys_ still refers to units by index. An
            // empty `units` then just removes the group.
            units_[index].alive = false;
            --facts_[units_[index].key].living;
            --living_;
        }
        groups_.erase(old);
    }
    // Room made ahead for a large group (a memory file), growing as a vector does.
    if (units.size() > units_.capacity() - units_.size()) {
        units_.reserve(std::max(units_.size() + units.size(), 2 * units_.capacity()));
        keyOf_.reserve(keyOf_.size() + units.size());
    }
    for (MemoryUnit& unit : units) AddUnit(group, std::move(unit));
    // Holds once the dead outnumber the living by more than 1024: with 5000 living, at 11025
    // units. Rebuild renumbers units and keys, so no index may be kept across this call.
    if (units_.size() > 2 * living_ + 1024) Rebuild();
}

void TranslationMemory::Rebuild()
{
    std::vector<Unit> units = std::move(units_);
    std::unordered_map<std::string, std::vector<std::uint32_t>> groups = std::move(groups_);
    units_.clear();
    keys_.clear();
    facts_.clear();
    keyOf_.clear();
    postings_.clear();
    groups_.clear();
    // AddUnit counts the living up again; nextOrder_ is left running, so the units get new, higher
    // numbers.
    living_ = 0;
    // Groups keep the order their units came in.
    std::vector<std::pair<std::uint64_t, std::string>> order;
    for (const auto& [name, members] : groups) {
        for (const std::uint32_t index : members) {
            if (units[index].alive) {
                // The first living unit stands for its group, and a group with none is left out.
                order.emplace_back(units[index].order, name);
                break;
            }
        }
    }
    std::sort(order.begin(), order.end());
    for (const auto& [first, name] : order) {
        for (const std::uint32_t index : groups[name]) {
            if (units[index].alive) AddUnit(name, std::move(units[index].unit));
        }
    }
}

std::vector<TranslationMemory::Scored> TranslationMemory::ScoreKeys(const std::u32string& masked, int minScore) const
{
    const std::size_t length = masked.size();
    const std::vector<std::uint64_t> pairs = DistinctPairs(masked);
    // How many of its pairs each original shares with the query; the
    // originals that share none are never looked at.
    std::vector<std::uint32_t> shared(keys_.size(), 0);
    std::vector<std::uint32_t> touched;
    for (const std::uint64_t pair : pairs) {
        postings_.ForEach(pair, [&](std::uint32_t key) {
            // KeyOf adds a pair once per key, so this counts distinct shared pairs, and the first
            // of them puts the key in `touched`.
            if (shared[key]++ == 0) touched.push_back(key);
        });
    }
    // With no pair in common an original can still score when the query is
    // short enough against the least score (the longest original that can
    // score is length * 100 / minScore): then all are looked at.
    const bool sharingNoneCanScore =
        minScore == 0 ||
        2 * LargestDistanceFor(minScore, length * 100 / static_cast<std::size_t>(minScore)) >= pairs.size();
    // A `minScore` of 0 ends the test above before its division.
    if (sharingNoneCanScore) {
        touched.resize(keys_.size());
        for (std::uint32_t key = 0; key < keys_.size(); ++key) touched[key] = key;
    }

    // The largest distance that still scores, by the longer text's length.
    std::vector<std::uint32_t> boundFor;
    const auto boundOf = [&](std::size_t longer) -> std::size_t {
        while (boundFor.size() <= longer)
            boundFor.push_back(static_cast<std::uint32_t>(LargestDistanceFor(minScore, boundFor.size())));
        return boundFor[longer];
    };
    const EditDistanceFrom distanceFrom(masked);
    std::vector<Scored> scored;
    for (const std::uint32_t key : touched) {
        const KeyFacts& facts = facts_[key];
        if (facts.living == 0) continue;
        const std::size_t bound = boundOf(std::max<std::size_t>(length, facts.length));
        // The distance is at least the difference in length: lengths 10 and 17 with a bound of 5
        // need no measuring. The larger is put first because the sizes are unsigned.
        if ((length > facts.length ? length - facts.length : facts.length - length) > bound) continue;
        // d edits leave all but 2d of either text's pairs in the other.
        const std::size_t most = std::max<std::size_t>(pairs.size(), facts.pairs);
        // With 20 pairs in the richer text and a bound of 3, at least 14 must be shared. The first
        // test keeps the unsigned subtraction from going below zero.
        if (most > 2 * bound && shared[key] < most - 2 * bound) continue;
        const std::size_t distance = distanceFrom.To(keys_[key].masked, bound);
        if (distance > bound) continue;
        scored.push_back({SimilarityScore(distance, length, facts.length), key});
    }
    return scored;
}

std::vector<Suggestion> TranslationMemory::Suggest(std::string_view original, const SuggestOptions& options) const
{
    const std::u32string raw = CodePoints(original);
    const int minScore = std::clamp(options.minScore, 0, 100);
    struct Offer {
        int score;
        std::uint64_t order;
        std::uint32_t unit;
    };
    std::vector<Offer> offers;
    for (const Scored& scored : ScoreKeys(Masked(raw), minScore)) {
        for (const std::uint32_t index : keys_[scored.key].units) {
            const Unit& unit = units_[index];
            if (!unit.alive || unit.unit.source == options.exceptSource) continue;
            // Equal once masked is 100 only when the original is the same.
            const int score = unit.unit.original == original ? 100 : std::min(scored.score, 99);
            // A line that differs only in a masked name reaches 99, so a least score of 100 lets
            // through exact originals alone.
            if (score >= minScore) offers.push_back({score, unit.order, index});
        }
    }
    std::sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
        return a.score != b.score ? a.score > b.score : a.order < b.order;
    });
    std::vector<Suggestion> suggestions;
    std::unordered_set<std::string_view> offered;
    for (const Offer& offer : offers) {
        if (suggestions.size() >= options.limit) break;
        const MemoryUnit& unit = units_[offer.unit].unit;
        // Offers are sorted best first, so of several units with one translation the best is kept,
        // and the repeats do not count towards the limit.
        if (!offered.insert(unit.translation).second) continue;
        Suggestion suggestion{unit.translation, offer.score, unit.source, unit.original, {}};
        // The unmasked texts are compared, so a changed name shows as a difference too; at 100 the
        // originals are the same and `differs` stays empty.
        if (offer.score < 100) suggestion.differs = DifferingSpans(CodePoints(unit.original), raw);
        suggestions.push_back(std::move(suggestion));
    }
    return suggestions;
}

}  // namespace orvane
