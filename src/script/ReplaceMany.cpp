#include "script/ReplaceMany.h"

#include "script/Rewrite.h"
#include "script/Walk.h"

namespace orvane {

namespace {

class AddressFieldList : public WalkVisitor {
public:
    void OnAddressField(std::uint32_t at) { fields.push_back(at); }

    std::vector<std::uint32_t> fields;
};

// One accepted change as the relocation walk of its turn sees it: its
// position then, and the signed size change as a 32-bit step.
struct Step {
    std::uint32_t position = 0;
    std::uint32_t delta = 0;  // added modulo 2^32 (a shrink is its two's complement)
};

std::uint32_t Carried(std::uint32_t value, std::span<const Step> steps)
{
    for (const Step& step : steps) {
        if (value > step.position) value += step.delta;
    }
    return value;
}

void StoreAddress(std::uint8_t* field, std::uint32_t value)
{
    field[0] = static_cast<std::uint8_t>(value);
    field[1] = static_cast<std::uint8_t>(value >> 8);
    field[2] = static_cast<std::uint8_t>(value >> 16);
    field[3] = static_cast<std::uint8_t>(value >> 24);
}

void CheckInside(ByteView script, std::span<const RunReplacement> replacements)
{
    std::uint64_t previousEnd = 0;
    for (const RunReplacement& change : replacements) {
        const std::uint64_t terminator = std::uint64_t{change.position} + 1 + change.oldLength;
        if (change.position < previousEnd || terminator >= script.size()) {
            throw ScriptChangeRefused("the phrase does not lie inside the script");
        }
        previousEnd = terminator + 1;
    }
}

}  // namespace

ReplaceManyResult ReplaceRuns(ByteView script, std::span<const RunReplacement> replacements)
{
    CheckInside(script, replacements);
    ReplaceManyResult result;
    std::vector<Step> steps;
    std::vector<const RunReplacement*> accepted;
    std::int64_t size = static_cast<std::int64_t>(script.size());
    std::int64_t shift = 0;  // how far the runs behind the accepted changes have moved
    for (std::size_t i = 0; i < replacements.size(); ++i) {
        const RunReplacement& change = replacements[i];
        const std::int64_t delta = static_cast<std::int64_t>(change.text.size()) - change.oldLength;
        if (size + delta > static_cast<std::int64_t>(kBufferCapacity)) {
            result.refused.push_back(i);
            continue;
        }
        size += delta;
        if (delta != 0) {
            steps.push_back({static_cast<std::uint32_t>(change.position + shift), static_cast<std::uint32_t>(delta)});
        }
        shift += delta;
        accepted.push_back(&change);
    }

    // The fields stand in instructions, never inside a run's text, so the
    // unchanged script's fields are the changed script's, moved with the
    // pieces they stand in.
    Bytes relocated(script.begin(), script.end());
    if (!steps.empty()) {
        AddressFieldList list;
        Walk(script, list);
        for (const std::uint32_t at : list.fields) {
            StoreAddress(relocated.data() + at, Carried(walk_detail::ReadAddress(relocated.data() + at, 0), steps));
        }
    }

    Bytes& out = result.script;
    out.reserve(static_cast<std::size_t>(size));
    std::size_t from = 0;
    for (const RunReplacement* change : accepted) {
        const std::size_t textBegin = change->position + 1;
        out.insert(out.end(), relocated.begin() + static_cast<std::ptrdiff_t>(from),
                   relocated.begin() + static_cast<std::ptrdiff_t>(textBegin));
        out.insert(out.end(), change->text.begin(), change->text.end());
        from = textBegin + change->oldLength;
    }
    out.insert(out.end(), relocated.begin() + static_cast<std::ptrdiff_t>(from), relocated.end());
    return result;
}

}  // namespace orvane
