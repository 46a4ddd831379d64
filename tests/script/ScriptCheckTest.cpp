/*
 * Checks the verdict of CheckScript, Sound or Damaged, on short hex scripts, one parameterised
 * case for each structure. The cases come in near pairs, so that a byte's place rather than its
 * value decides the result.
 */
#include "script/ScriptCheck.h"

#include "Hex.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Hex;

struct CheckCase {
    const char* what;
    const char* script;
    // The verdict expected for the script as a whole; one bad place is enough for Damaged.
    ScriptHealth health;
};

class CheckScriptCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckScriptCases, JudgesTheStructureTheWalkSees)
{
    EXPECT_EQ(CheckScript(Hex(GetParam().script)), GetParam().health) << GetParam().what;
}

// 0x08 counts as damage only where an instruction begins, and is plain data in a text, a name or a
// table. A text or operand that ends before its terminator is Damaged, while an address field or
// table that runs past the end stays Sound. In the case with 0x13 naming 7, the run starts at 6,
// so the walk never arrives at 7 as a table.
INSTANTIATE_TEST_SUITE_P(
    Checker, CheckScriptCases,
    ::testing::Values(
        CheckCase{"an empty script", "", ScriptHealth::Sound},
        CheckCase{"text runs only", "00 41 41 ff 00 ff", ScriptHealth::Sound},
        CheckCase{"an undefined opcode where an instruction begins", "00 ff 08 00 00 00 00 00 00 00 00 00",
                  ScriptHealth::Damaged},
        CheckCase{"the same byte inside a text run", "00 08 41 ff", ScriptHealth::Sound},
        CheckCase{"the same byte inside a script name", "03 00 08 41 ff 00", ScriptHealth::Sound},
        CheckCase{"the same byte inside an address table", "13 ff 08 00 00 00 00 ff 01 08 00 00 00 00 00 00 00",
                  ScriptHealth::Sound},
        CheckCase{"a table and its 0x13", "13 ff 06 00 00 00 00", ScriptHealth::Sound},
        CheckCase{"a table named only after it", "00 ff 13 ff 00 00 00 00", ScriptHealth::Damaged},
        CheckCase{"two 0x13 naming one table", "13 ff 0c 00 00 00 13 ff 0c 00 00 00 00", ScriptHealth::Damaged},
        CheckCase{"a 0x13 naming a place inside a run", "13 ff 07 00 00 00 00 41 41 ff", ScriptHealth::Damaged},
        CheckCase{"a text run cut off before its terminator", "00 ff 00 41 41", ScriptHealth::Damaged},
        CheckCase{"an operand cut off before its 0xFF 0xFF", "02 41 ff 41", ScriptHealth::Damaged},
        CheckCase{"an address field reaching past the end", "00 ff 01 05 00", ScriptHealth::Sound},
        CheckCase{"a table reaching past the end", "13 ff 06 00 00 00 02 00 00", ScriptHealth::Sound}));

}  // namespace
}  // namespace orvane
