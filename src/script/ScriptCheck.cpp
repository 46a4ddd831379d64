/*
 * Judges a script by running the common walk with a visitor that only gathers facts, from which
 * the verdict is formed once the walk has returned.
 */
#include "script/ScriptCheck.h"

#include "script/Walk.h"

namespace orvane {

namespace {

class CheckVisitor : public WalkVisitor {
public:
    // Reaching a table and naming one balance each other out.
    void OnAddressTable(std::uint32_t, std::uint8_t) { --tableBalance; }
    // Two 0x13 instructions naming one table leave the balance at 1, since the walk reaches that
    // table once.
    void OnLabel(std::uint32_t, std::uint32_t) { ++tableBalance; }
    bool OnUndefinedOpcode(std::uint32_t, std::uint8_t)
    {
        // The balance stays unfinished when the walk ends here, but this flag alone already means
        // damage.
        undefinedOpcode = true;
        return false;
    }
    void OnUnterminated(std::uint32_t) { unterminated = true; }

    long tableBalance = 0;
    bool undefinedOpcode = false;
    bool unterminated = false;
};

}  // namespace

ScriptHealth CheckScript(ByteView script)
{
    CheckVisitor visitor;
    Walk(script, visitor);
    const bool damaged = visitor.undefinedOpcode || visitor.tableBalance != 0 || visitor.unterminated;
    return damaged ? ScriptHealth::Damaged : ScriptHealth::Sound;
}

}  // namespace orvane
