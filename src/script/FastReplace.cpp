/*
 * Replaces the opening or the whole of the text in matching runs of a script and corrects the
 * addresses that this shifts, all in one pass. A single walk over the unchanged script records
 * matched runs, address fields and table labels, and everything after it is worked out from those
 * old positions. Cases where one pass might not give the loop's result are answered with nullopt,
 * and ReplaceEverywhereFast then hands them to ReplaceEverywhere. The script keeps its bytes until
 * the final swap, so a fallback or a refusal leaves it as it was.
 */
#include "script/FastReplace.h"

#include "script/RunUnits.h"
#include "script/Walk.h"

#include <algorithm>
#include <cstring>
#include <string.h>  // memmem
#include <vector>

namespace orvane {

namespace {

struct MatchedRun {
    std::uint32_t address;  // the 0x00 opcode
    std::uint32_t textBegin;
    std::uint32_t terminator;  // the 0xFF
};

// One walk over the unchanged script: the runs that match, every address
// field the relocation walk would visit, and every table label.
class Survey : public WalkVisitor {
public:
    Survey(ByteView script, ByteView match, MatchKind kind) : data_(script.data()), match_(match), kind_(kind) {}

    bool OnTextRun(std::uint32_t address, std::uint32_t textBegin, std::uint32_t terminator)
    {
        // The length test comes first so that the comparison never reads past the run's
        // terminator. An empty match takes every run under Prefix, but only empty runs under
        // Exact.
        const std::size_t length = terminator - textBegin;
        const bool sameLength = kind_ == MatchKind::Exact ? length == match_.size() : length >= match_.size();
        if (sameLength && std::equal(match_.begin(), match_.end(), data_ + textBegin)) {
            runs.push_back({address, textBegin, terminator});
        }
        return true;
    }
    void OnAddressField(std::uint32_t position) { fields.push_back(position); }
    void OnLabel(std::uint32_t, std::uint32_t tableAddress) { labels.push_back(tableAddress); }

    std::vector<MatchedRun> runs;
    std::vector<std::uint32_t> fields;
    std::vector<std::uint32_t> labels;

private:
    const std::uint8_t* data_;
    ByteView match_;
    MatchKind kind_;
};

// How many matched runs begin before `address` (runs are in address order).
std::size_t RunsBefore(const std::vector<MatchedRun>& runs, std::uint64_t address)
{
    // The index of the first run at or after the address is also the count of runs before it. With
    // runs at 0x10, 0x40 and 0x90, address 0x40 gives 1 and 0x41 gives 2.
    return static_cast<std::size_t>(
        std::lower_bound(runs.begin(), runs.end(), address,
                         [](const MatchedRun& run, std::uint64_t value) { return run.address < value; }) -
        runs.begin());
}

bool PointsIntoRunText(const std::vector<MatchedRun>& runs, std::uint32_t value)
{
    const std::size_t before = RunsBefore(runs, value);
    if (before == 0) return false;
    // The last run to begin before the value is the one that could hold it. Its opcode and its
    // terminator do not count as text.
    const MatchedRun& run = runs[before - 1];
    return value > run.address && value < run.terminator;
}

// The constructor does the walk. Replace relies on StepsAsTheLoopDoes having returned true,
// because its sizes and casts take those conditions for granted.
class OneWalk {
public:
    OneWalk(Bytes& script, ByteView match, ByteView newText, std::uint32_t delta, bool grow, MatchKind kind)
        : script_(script),
          match_(match),
          newText_(newText),
          kind_(kind),
          survey_(script, match, kind),
          shift_(grow ? std::int64_t{delta} : -std::int64_t{delta})
    {
        // The survey keeps offsets into the script as it is now, so the script must not change
        // between here and Replace.
        Walk(ByteView(script_), survey_);
    }

    bool Found() const { return !survey_.runs.empty(); }
    std::size_t Count() const { return survey_.runs.size(); }

    bool StepsAsTheLoopDoes() const
    {
        if (!IsWholeUnitText(newText_) || match_.size() % 2 != 0) return false;
        const std::int64_t lengthChange = static_cast<std::int64_t>(newText_.size()) -
                                          static_cast<std::int64_t>(match_.size());
        // Every position is computed from the caller's delta, so it has to equal the real change
        // in length: a match of 4 bytes and a new text of 10 need delta 6 with grow set.
        if (lengthChange != shift_) return false;
        const auto& runs = survey_.runs;
        if (std::any_of(survey_.labels.begin(), survey_.labels.end(),
                        [&](std::uint32_t label) { return PointsIntoRunText(runs, label); })) {
            return false;
        }
        // Replace narrows the moved values to 32 bits, so one that would turn negative or overflow
        // is caught here.
        return std::all_of(survey_.fields.begin(), survey_.fields.end(), [&](std::uint32_t field) {
            const std::int64_t moved = MovedValue(walk_detail::ReadAddress(script_.data(), field));
            return moved >= 0 && moved <= std::int64_t{UINT32_MAX};
        });
    }

    // The loop checks the size before each replacement and refuses the first
    // that would pass the buffer's capacity.
    void RefuseAsTheLoopDoes() const
    {
        const std::int64_t size = static_cast<std::int64_t>(script_.size());
        for (std::size_t step = 1; step <= Count(); ++step) {
            const std::int64_t newSize = size + static_cast<std::int64_t>(step) * shift_;
            if (newSize > static_cast<std::int64_t>(kBufferCapacity)) {
                throw ScriptChangeRefused("the script would grow to " + std::to_string(newSize) + " bytes; at most " +
                                          std::to_string(kBufferCapacity) + " bytes fit");
            }
            if (shift_ <= 0) break;  // a shrinking script only gets smaller
        }
    }

    void Replace()
    {
        Bytes out;
        out.reserve(static_cast<std::size_t>(static_cast<std::int64_t>(script_.size()) +
                                             static_cast<std::int64_t>(Count()) * shift_));
        std::size_t at = 0;
        for (const MatchedRun& run : survey_.runs) {
            out.insert(out.end(), script_.begin() + static_cast<std::ptrdiff_t>(at), script_.begin() + run.textBegin);
            out.insert(out.end(), newText_.begin(), newText_.end());
            // Under Prefix the run's text after the match is kept. With text at 100..110, a match
            // of 4 bytes and a new text of 6, the output takes the 6 new bytes, then 104..110, and
            // goes on from the terminator at 110. Under Exact nothing is left to keep.
            const std::size_t rest = kind_ == MatchKind::Prefix ? run.textBegin + match_.size() : run.terminator;
            out.insert(out.end(), script_.begin() + static_cast<std::ptrdiff_t>(rest),
                       script_.begin() + run.terminator);
            at = run.terminator;
        }
        out.insert(out.end(), script_.begin() + static_cast<std::ptrdiff_t>(at), script_.end());
        for (std::uint32_t field : survey_.fields) {
            // The value is read from the old script and written, low byte first, at the field's
            // new place. Value and place move separately, since different numbers of runs may
            // stand before each.
            const auto value = static_cast<std::uint32_t>(MovedValue(walk_detail::ReadAddress(script_.data(), field)));
            const std::size_t to =
                static_cast<std::size_t>(field + static_cast<std::int64_t>(RunsBefore(survey_.runs, field)) * shift_);
            for (int byte = 0; byte < 4; ++byte) out[to + byte] = static_cast<std::uint8_t>(value >> (8 * byte));
        }
        script_.swap(out);
    }

private:
    // An address moves once for every replaced run whose opcode stands
    // before the byte it names; the run's own opcode does not move.
    std::int64_t MovedValue(std::uint32_t value) const
    {
        // With runs at 0x100 and 0x200 and a shift of 4, the value 0x200 becomes 0x204, while
        // 0x201 becomes 0x208.
        return std::int64_t{value} + static_cast<std::int64_t>(RunsBefore(survey_.runs, value)) * shift_;
    }

    Bytes& script_;
    ByteView match_;
    ByteView newText_;
    MatchKind kind_;
    Survey survey_;
    std::int64_t shift_;
};

}  // namespace

std::optional<std::size_t> ReplaceEverywhereInOneWalk(Bytes& script, ByteView match, ByteView newText,
                                                      std::uint32_t delta, bool grow, MatchKind kind)
{
    // Replacing a whole text by itself reports 0, even where runs match.
    if (kind == MatchKind::Exact && std::equal(match.begin(), match.end(), newText.begin(), newText.end())) return 0;
    // Every matching run holds the bytes of `match`; a script without them
    // anywhere has nothing to replace, and needs no walk. Replacing in all
    // scripts asks most of them.
    if (!match.empty() && memmem(script.data(), script.size(), match.data(), match.size()) == nullptr) return 0;
    OneWalk walk(script, match, newText, delta, grow, kind);
    if (!walk.Found()) return 0;
    if (!walk.StepsAsTheLoopDoes()) return std::nullopt;
    walk.RefuseAsTheLoopDoes();
    walk.Replace();
    return walk.Count();
}

std::size_t ReplaceEverywhereFast(Bytes& script, ByteView match, ByteView newText, std::uint32_t delta, bool grow,
                                  MatchKind kind)
{
    if (const std::optional<std::size_t> count =
            ReplaceEverywhereInOneWalk(script, match, newText, delta, grow, kind)) {
        return *count;
    }
    return ReplaceEverywhere(script, match, newText, delta, grow, kind);
}

}  // namespace orvane
