// The batch pages, on their own and at the end of "Unpack all mes", and the
// settings file written at close, each made to fail.
#include "FaultInjection.h"

#include "Hex.h"
#include "base/Errors.h"
#include "pack/Coder.h"
#include "render/PageWriter.h"
#include "shell/Packing.h"
#include "shell/Pages.h"
#include "shell/ScriptView.h"
#include "shell/Settings.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

using Calls = std::vector<std::string>;

Bytes Small(const std::string& text)
{
    return Hex("00 '" + text + "' ff");
}

// 20 KB of empty runs: the script fits the write budget, its page (an address
// line per run) does not.
Bytes ManyRuns()
{
    Bytes script = Small("hi");
    for (int run = 0; run < 10000; ++run) script.insert(script.end(), {0x00, 0xFF});
    return script;
}

Bytes Old(const std::string& name)
{
    return ToBytes("old " + name);
}

const Calls kBatchOpening = {"status: Please Wait!", "busy: on", "progress: shown"};

class PagesFailure : public FaultFixture {
protected:
    void WriteOldPages()
    {
        for (const char* page : {"a.htm", "b.htm", "c.htm"}) Write(page, Old(page));
    }

    // The batch's calls up to the failure, and what it leaves behind: the
    // batch is one change, so a.htm, b.htm and c.htm are all as they were;
    // no "Done!" and no "OK" button.
    Calls BatchUntilB() const
    {
        Calls calls = kBatchOpening;
        calls.push_back("step: Making a.htm");
        if (IsWriteFault(fault())) calls.push_back("step: Making b.htm");
        calls.push_back(ErrorLine("b.htm", "b.scr"));
        return calls;
    }

    void ExpectPagesEndedAtB() const
    {
        EXPECT_EQ(Read("a.htm"), Old("a.htm"));
        EXPECT_EQ(Read("b.htm"), Old("b.htm"));
        EXPECT_EQ(Read("c.htm"), Old("c.htm"));
        ExpectNoTemporaryFiles();
    }
};

TEST_P(PagesFailure, AnHtmlMenuItemEndsAtThePageThatFails)
{
    Write("a.scr", Small("a"));
    Write("b.scr", ManyRuns());
    Write("c.scr", Small("c"));
    WriteOldPages();
    ChooseScript(state, shell, "c.scr");
    shell.calls.clear();
    // The batch reads every script before it renders the first page: b.scr
    // vanishes once the batch has opened.
    Break("b.htm", "b.scr", "progress: shown");
    Run([&] { WritePagesWith(state, shell, {4, 1}); });

    EXPECT_EQ(shell.calls, BatchUntilB());
    ExpectPagesEndedAtB();
    EXPECT_EQ(state.script, Small("c"));  // the selected script is read back
}

// "Unpack all mes" decodes every script, then its batch pages fail: the
// command ends there, with no "OK" button and no reload of the file list,
// and the scripts it decoded are dropped with the pages (one change).
TEST_P(PagesFailure, UnpackAllMesEndsWhereItsPagesFail)
{
    Write("a.mes", Pack(Small("a"), PackMode::Fast));
    Write("b.mes", Pack(ManyRuns(), PackMode::Fast));
    Write("c.mes", Pack(Small("c"), PackMode::Fast));
    for (const char* name : {"a.scr", "b.scr", "c.scr"}) Write(name, Old(name));
    WriteOldPages();
    // Room for the scripts twice (the change and the original kept of
    // them) and the journal's copies of the old ones, not for b's page.
    Break("b.htm", "b.scr", "step: Making a.htm", 2 * kBudget);
    Run([&] { UnpackAllMesFiles(state, shell); });

    if (fault() == Fault::Vanished) {
        // The pages read the scripts the same change staged, not the folder:
        // b.scr removed behind its back changes nothing, and the command
        // finishes whole.
        EXPECT_EQ(shell.calls.back(), "files: changed");
        for (const char* name : {"a", "b", "c"}) EXPECT_TRUE(Exists(std::string(name) + ".htm")) << name;
        EXPECT_EQ(Read("a.scr"), Small("a"));
        ExpectNoTemporaryFiles();
        return;
    }
    Calls expected = {
        "busy: on",           "progress: shown", "status: Please Wait!", "step: Making a.mes", "step: Making b.mes",
        "step: Making c.mes", "step: ",          "status: Done!"};
    for (const std::string& call : BatchUntilB()) expected.push_back(call);
    EXPECT_EQ(shell.calls, expected);
    EXPECT_EQ(Read("a.scr"), Old("a.scr"));
    EXPECT_EQ(Read("c.scr"), Old("c.scr"));
    ExpectPagesEndedAtB();
}

INSTANTIATE_TEST_SUITE_P(Injected, PagesFailure, ::testing::ValuesIn(AllFaults()), FaultParamName);

// Closing the main window writes "rv.ini" anew. When that write fails, the
// error names the file and the platform's reason, and the old settings stay
// whole for the next start.
class SettingsFailure : public FaultFixture {};

TEST_P(SettingsFailure, TheOldSettingsFileStaysWhole)
{
    Settings settings;
    settings.pageOptions.anchorMode = 2;
    const Bytes old = FormatSettings(Settings{});
    Write(kSettingsFileName, old);
    Break(kSettingsFileName, "", "", 100);
    std::string what;
    Run([&] {
        try {
            WriteSettings(In(kSettingsFileName), settings);
        } catch (const Error& error) {
            what = error.what();
        }
    });

    EXPECT_EQ("error: " + what, ErrorLine(kSettingsFileName, ""));
    EXPECT_EQ(Read(kSettingsFileName), old);
    ExpectNoTemporaryFiles();
}

INSTANTIATE_TEST_SUITE_P(Injected, SettingsFailure, ::testing::ValuesIn(WriteFaults()), FaultParamName);

}  // namespace
}  // namespace orvane::test
