// The phrase editor's Apply, the name editor's OK and the update dialog's OK,
// each made to fail at the second of three scripts that hold the phrase.
#include "FaultInjection.h"

#include "Hex.h"
#include "render/PageWriter.h"
#include "shell/NameEditor.h"
#include "shell/PhraseEditor.h"
#include "shell/ScriptView.h"
#include "shell/UpdateDialog.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

using Calls = std::vector<std::string>;

Bytes Phrase(const std::string& text)
{
    return Hex("00 '" + text + "' ff");
}

// b.scr holds the phrase too, followed by one long run that makes it far
// larger than anything written before it.
Bytes BigScript()
{
    Bytes script = Phrase("[ Ab] : hi");
    script.push_back(0x00);
    script.insert(script.end(), 80 * 1024, 'p');
    script.push_back(0xFF);
    return script;
}

class EditFailure : public FaultFixture {
protected:
    void SetUp() override
    {
        FaultFixture::SetUp();
        if (IsSkipped()) return;
        Write("a.scr", Phrase("[ Ab] : hi"));
        Write("b.scr", BigScript());
        Write("c.scr", Phrase("[ Ab] : hi"));
        ChooseScript(state, shell, "a.scr");
        ASSERT_FALSE(shell.HasError());
        shell.calls.clear();
    }

    // The command is one change: a.scr, staged with its page before the
    // failure, keeps its old bytes like b.scr (unless it vanished) and
    // c.scr. Only the main window, listing a.scr again, writes its missing
    // page, of the old text; b.scr and c.scr have none.
    void ExpectNothingChanged(bool pages) const
    {
        EXPECT_EQ(Read("a.scr"), Phrase("[ Ab] : hi"));
        if (pages) {
            EXPECT_EQ(Read("a.htm"), RenderPage(Phrase("[ Ab] : hi"), state.pageOptions));
        }
        if (IsWriteFault(fault())) {
            EXPECT_EQ(Read("b.scr"), BigScript());
        }
        EXPECT_EQ(Read("c.scr"), Phrase("[ Ab] : hi"));
        EXPECT_FALSE(Exists("b.htm"));
        EXPECT_FALSE(Exists("c.htm"));
        ExpectNoTemporaryFiles();
    }

    virtual std::string NewPhrase() const { return "[ Ab] : yo"; }
};

// Apply stages the change record, a.scr and its page, then fails on b.scr:
// nothing of it is written, the change record included. The dialog closes
// and the main window's script is listed again, but the closing message that
// reports the counts is not shown: the command ended at the error.
TEST_P(EditFailure, PhraseEditorApplyEndsAtTheScriptThatFails)
{
    PhraseEditor editor(state, shell, shell);
    ASSERT_TRUE(editor.Open(0));
    editor.SetText(AsBytes("yo"));
    shell.calls.clear();
    Break("b.scr", "b.scr", "file: a.scr");
    Run([&] { editor.Apply(); });

    EXPECT_EQ(shell.calls, (Calls{"file: a.scr", "file: b.scr", ErrorLine("b.scr", "b.scr"), "file: ", "busy: off",
                                  "phrases: changed", "page: " + Path("a.htm")}));
    EXPECT_FALSE(Exists("update.log"));
    ExpectNothingChanged(true);
}

class NameFailure : public EditFailure {
protected:
    std::string NewPhrase() const override { return "[ Xy] : hi"; }
};

TEST_P(NameFailure, NameEditorOkEndsAtTheScriptThatFails)
{
    NameEditor editor(state, shell, shell);
    ASSERT_TRUE(editor.Open(0));
    editor.SetName(AsBytes("Xy"));
    shell.calls.clear();
    Break("b.scr", "b.scr", "file: a.scr");
    Run([&] { editor.Apply(); });

    EXPECT_EQ(shell.calls, (Calls{"file: a.scr", "file: b.scr", ErrorLine("b.scr", "b.scr"), "file: ", "busy: off",
                                  "phrases: changed", "page: " + Path("a.htm"), "page: reload"}));
    ExpectNothingChanged(true);
}

// "OK" writes scripts only (the pages follow at "Exit"); after the error the
// dialog stays on the same record, shows no counts, and no script changed.
TEST_P(EditFailure, UpdateOkEndsAtTheScriptThatFailsAndStaysOnTheRecord)
{
    Write("up.log", "a.scr\r\n[ Ab] : yo\r\n1\r\n0\r\n");
    UpdateDialog dialog(state, shell, shell);
    ASSERT_TRUE(dialog.Open(In("up.log")));
    shell.calls.clear();
    const Bytes pageBefore = Read("a.htm");
    Break("b.scr", "b.scr", "file: a.scr");
    Run([&] { dialog.Accept(); });

    EXPECT_EQ(shell.calls, (Calls{"file: a.scr", "file: b.scr", "file: ", ErrorLine("b.scr", "b.scr")}));
    EXPECT_TRUE(dialog.fields().visible);
    EXPECT_EQ(dialog.recordNumber(), 1u);
    EXPECT_FALSE(dialog.scriptsChanged());
    EXPECT_EQ(Read("a.htm"), pageBefore);
    ExpectNothingChanged(false);
}

INSTANTIATE_TEST_SUITE_P(Injected, EditFailure, ::testing::ValuesIn(AllFaults()), FaultParamName);
INSTANTIATE_TEST_SUITE_P(Injected, NameFailure, ::testing::ValuesIn(AllFaults()), FaultParamName);

// "Only this phrase": the one write of the loaded script fails. The script
// keeps its old bytes, its page is not rewritten and no count is shown.
class ThisPhraseFailure : public FaultFixture {};

TEST_P(ThisPhraseFailure, TheLoadedScriptKeepsItsOldBytes)
{
    Write("b.scr", BigScript());
    ChooseScript(state, shell, "b.scr");
    const Bytes pageBefore = Read("b.htm");
    PhraseEditor editor(state, shell, shell);
    ASSERT_TRUE(editor.Open(0));
    editor.SetOnlyThisPhrase(true);
    editor.SetText(AsBytes("yo"));
    shell.calls.clear();
    Break("b.scr", "", "");
    Run([&] { editor.Apply(); });

    EXPECT_EQ(shell.calls,
              (Calls{ErrorLine("b.scr", ""), "file: ", "busy: off", "phrases: changed", "page: " + Path("b.htm")}));
    EXPECT_EQ(Read("b.scr"), BigScript());
    EXPECT_EQ(Read("b.htm"), pageBefore);
    EXPECT_EQ(state.script, BigScript());
    ExpectNoTemporaryFiles();
}

INSTANTIATE_TEST_SUITE_P(Injected, ThisPhraseFailure, ::testing::ValuesIn(WriteFaults()), FaultParamName);

}  // namespace
}  // namespace orvane::test
