/*
 * Judges scripts by walking them with a visitor that gathers signs of damage, and runs that
 * judgement over every "*.scr" of the working directory. Each script is loaded into the shared
 * buffer state.script, so both ways out after the loop call ReadBackSelectedScript.
 */
#include "app/Checker.h"

#include "app/Errors.h"
#include "app/FileIo.h"
#include "app/ScriptView.h"
#include "script/Walk.h"

namespace orvane {

namespace {

class CheckVisitor : public WalkVisitor {
public:
    // Reaching a table and naming one balance each other out.
    void OnAddressTable(std::uint32_t, std::uint8_t) { --tableBalance; }
    void OnLabel(std::uint32_t, std::uint32_t) { ++tableBalance; }
    bool OnUndefinedOpcode(std::uint32_t, std::uint8_t)
    {
        undefinedOpcode = true;
        return false;
    }
    void OnUnterminated(std::uint32_t) { unterminated = true; }

    // Signed, since tables and labels may come in either order. Only zero at the end is sound: two
    // tables and one label leave -1, one table and two labels leave 1.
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

bool Html1Click(AppState& state, Shell& shell)
{
    bool damageFound = false;
    std::size_t checked = 0;
    try {
        // Without scripts there is no message, and the buffer is still untouched, so nothing needs
        // reading back.
        const std::vector<DirEntry> scripts = SearchDirectory(state.workDir, "*.scr");
        if (scripts.empty()) return false;
        for (const DirEntry& entry : scripts) {
            ++checked;
            state.script = ReadScriptFile(state.InWorkDir(entry.name));
            if (CheckScript(state.script) == ScriptHealth::Sound) continue;
            shell.ShowMessage("Error in file " + entry.name);
            damageFound = true;
        }
    } catch (const Error& error) {
        // The check stops at this script, without a summary.
        shell.ReportError(error);
        // Damage found before the error still counts in the result.
        ReadBackSelectedScript(state, shell);
        return damageFound;
    }
    shell.ShowMessage(damageFound ? "Error was found during the check!"
                                  : std::to_string(checked) + " files checked. No errors!");
    ReadBackSelectedScript(state, shell);
    return damageFound;
}

}  // namespace orvane
