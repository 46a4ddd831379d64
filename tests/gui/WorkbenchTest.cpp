// The translator's workbench in the main window: the phrase filter, the find
// panel, next and previous untranslated, Ctrl+Enter in the phrase editor,
// the findings of "Check translation", the progress in the file list and the
// status bar, and opening another game folder.
#include "GuiTestSupport.h"

#include "gui/PhraseBox.h"

#include "base/FileIo.h"
#include "gui/ArchiveFolderOffer.h"
#include "gui/FileProgressDelegate.h"
#include "gui/FindingsPanel.h"
#include "gui/PhraseFilterBar.h"
#include "gui/RunResultsPanel.h"
#include "gui/ViewSettings.h"
#include "gui/Workbench.h"
#include "journal/FolderLock.h"
#include "journal/Transaction.h"
#include "pack/Archive.h"
#include "pack/Coder.h"
#include "text/Fit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

using namespace orvane;
using namespace orvane::gui;
using namespace orvane::gui::test;

namespace {

// How long a test waits for work the window does on other threads (the
// findings, spelling with its dictionaries, the progress counts): long enough
// for a loaded machine with two cores, where five seconds were not.
constexpr int kBackgroundWork = 30000;

// Goes through FitTypedText and keeps only its stored bytes, so a script written with this helper
// can be compared byte for byte with what the editor's model holds, as the oldPhrase() check below
// does.
Bytes Fitted(const std::string& utf8)
{
    return FitTypedText(utf8).stored;
}

// a01.scr: はい。(untranslated), Да．, いいえ。(untranslated), Нет．
// b01.scr: Снег．, ありがとう。(untranslated), ちょっとподожди．(mixed)
void WriteSmallGame(GuiFixture& fixture)
{
    fixture.WriteFile("a01.scr",
                      TextRunScript({Japanese("はい。"), Fitted("Да."), Japanese("いいえ。"), Fitted("Нет.")}));
    fixture.WriteFile("b01.scr", TextRunScript({Fitted("Снег."), Japanese("ありがとう。"),
                                                Concat({Japanese("ちょっと"), Fitted("подожди.")})}));
}

// The texts of the rows not hidden, in list order. The first twelve characters of column 1 are cut
// off before comparing, and a shorter cell would yield an empty string. While a filter is on, a
// position in the result is not the phrase's index in the script.
QStringList ShownPhrases(GuiFixture& fixture)
{
    auto* list = fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");
    QStringList shown;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (!list->topLevelItem(row)->isHidden()) shown << list->topLevelItem(row)->text(1).mid(12);
    }
    return shown;
}

// A std::string, so tests compare it with std::string("...") or a string from a table; QCOMPARE
// wants the same type on both sides.
std::string ChosenScript(GuiFixture& fixture)
{
    return ListedScriptName(fixture.State());
}

int CurrentPhrase(GuiFixture& fixture)
{
    auto* list = fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");
    return list->indexOfTopLevelItem(list->currentItem());
}

// Triggers a menu action by its object name. QVERIFY2 returns from this helper alone: a missing
// action is recorded as a failure under its name, and the calling test then runs on.
void Trigger(GuiFixture& fixture, const char* action)
{
    QAction* item = fixture.Main().findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(item != nullptr, action);
    item->trigger();
}

}  // namespace

// Qt Test runs the private slots in the order declared, after initTestCase. Each test builds its
// own GuiFixture, so a test needs no window or game folder left by an earlier one. Q_OBJECT stands
// in a .cpp here, which is why the .moc is included at the end of the file; without it the class's
// meta-object code would not be built.
class WorkbenchTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test and turns Qt's standard writable locations into its test
    // locations, so what is stored there stays apart from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void TheFindingsWaitForAWriterAndTheStatusBarSaysWhoHoldsTheFolder();
    void TheLoadsWaitForAWriterAndReadWhatItWrote();
    void FindSettlesAChangeAKilledProcessLeftBeforeItReads();
    void TheFilterHidesPhrasesAndTheEditorStillOpensTheTruePhrase();
    void TheStatusFilterAndAnAddressNarrowTheList();
    void TheFindPanelOpensTheScriptOnThePhraseFound();
    void NextAndPreviousUntranslatedGoAcrossScripts();
    void CtrlEnterAppliesAndOpensTheNextUntranslatedPhrase();
    void TheFindingsListOpensThePhraseOfAFinding();
    void TheFindingsFilterByCheckScriptAndText();
    void TheFindingsFollowAnEditOfThePhrase();
    void TheQuoteStyleIsASettingTheFindingsFollow();
    void ProgressShowsInTheFileListAndTheStatusBar();
    void ChoosingAScriptCountsAChangeMadeOutsideTheTool();
    void AnotherGameFolderCanBeOpened();
    void ThePhraseEditorShowsTheReachAndAsksBeforeEveryChangeOfOtherScripts();
    void NoQuestionIsAskedForOneScriptOrWithTheSettingOff();
    void AFolderWithOnlyTheArchiveIsOfferedItsScriptsInOneStep();
};

// The filter hides rows but does not renumber them: phrase 3 keeps its index while it is the only
// row shown, and opening it must yield the fourth phrase of the script.
void WorkbenchTest::TheFilterHidesPhrasesAndTheEditorStillOpensTheTruePhrase()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    fixture.ClickFile("a01.scr");
    Trigger(fixture, "FilterPhrases1");
    auto* edit = fixture.Find<QLineEdit>(fixture.Main(), "FilterEdit");
    QVERIFY(edit->hasFocus());
    // Capitals on purpose: the phrase is stored as "Нет.", so the match has to ignore case for
    // Cyrillic too.
    edit->setText(QStringLiteral("НЕТ"));
    // Debounced: nothing changes until the keys rest.
    QCOMPARE(ShownPhrases(fixture).size(), 4);
    // QTRY_COMPARE keeps the event loop running until the delayed filter has worked; the plain
    // comparison before it runs no events and so still sees all four rows.
    QTRY_COMPARE(ShownPhrases(fixture), QStringList{QStringLiteral("Нет.")});
    // 3 is the index in the script. Counted among the rows shown, this phrase would be 0.
    fixture.DoubleClickPhrase(3);
    TForm2& editor = fixture.windows->form2;
    QVERIFY(editor.isVisible());
    QVERIFY(editor.Model().oldPhrase() == Fitted("Нет."));
    QTest::keyClick(fixture.Find<PhraseBox>(editor, "Edit"), Qt::Key_Escape);
    edit->clear();
    // Clearing the field passes through the same delay as typing, so the full list has to be
    // waited for as well.
    QTRY_COMPARE(ShownPhrases(fixture).size(), 4);
}

// A choice in the status box takes effect at once and is compared directly, while typed text is
// delayed and has to be waited for.
void WorkbenchTest::TheStatusFilterAndAnAddressNarrowTheList()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    fixture.ClickFile("a01.scr");
    auto* status = fixture.Find<QComboBox>(fixture.Main(), "FilterStatus");
    status->setCurrentText(QStringLiteral("Untranslated"));
    QCOMPARE(ShownPhrases(fixture), (QStringList{QStringLiteral("はい。"), QStringLiteral("いいえ。")}));
    status->setCurrentText(QStringLiteral("Translated"));
    QCOMPARE(ShownPhrases(fixture), (QStringList{QStringLiteral("Да."), QStringLiteral("Нет.")}));
    // Back to All first, as the address below belongs to an untranslated phrase and "Translated"
    // is still chosen at this point.
    status->setCurrentText(QStringLiteral("All"));
    // The runs lie at 0x00, 0x08, 0x0e, 0x18.
    fixture.Find<QLineEdit>(fixture.Main(), "FilterEdit")->setText(QStringLiteral("0x0e"));
    // 0x0e is the start of the third run, so the typed address leaves that one phrase of the four.
    QTRY_COMPARE(ShownPhrases(fixture), QStringList{QStringLiteral("いいえ。")});
}

// Driven by the keyboard throughout: the shortcut puts the focus in the search field, Enter there
// fills the rows and moves the focus to them, and Enter on a row opens the script and puts the
// focus in the phrase list.
void WorkbenchTest::TheFindPanelOpensTheScriptOnThePhraseFound()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    fixture.ClickFile("a01.scr");
    QTest::keySequence(&fixture.Main(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    RunResultsPanel* panel = fixture.Main().Bench()->FindPanel();
    QVERIFY(panel->isVisible());
    auto* search = fixture.Find<QLineEdit>(*panel, "FindPanelSearch");
    QVERIFY(search->hasFocus());
    // Typed without the closing 。 of the phrase, so the search has to find a part of a run. The
    // rows are read straight after Enter, which requires the search to be done when the key press
    // returns.
    search->setText(QStringLiteral("ありがとう"));
    QTest::keyClick(search, Qt::Key_Return);
    QTreeWidget* rows = panel->Rows();
    QCOMPARE(rows->topLevelItemCount(), 1);
    QStringList cells;
    for (int column = 0; column < rows->columnCount(); ++column) cells << rows->topLevelItem(0)->text(column);
    // The line is counted from one and the address is eight hex digits: ありがとう。 is the second run
    // of b01.scr and starts at 0x08.
    QCOMPARE(cells, (QStringList{QStringLiteral("b01.scr"), QStringLiteral("2"), QStringLiteral("00000008"), QString(),
                                 QStringLiteral("ありがとう。"), QString()}));
    QVERIFY(rows->hasFocus());
    QTest::keyClick(rows, Qt::Key_Return);
    QCOMPARE(ChosenScript(fixture), std::string("b01.scr"));
    QCOMPARE(CurrentPhrase(fixture), 1);
    QVERIFY(fixture.Find<QTreeWidget>(fixture.Main(), "ListBox")->hasFocus());
}

// The walk stops at untranslated phrases alone. The mixed third phrase of b01.scr is passed over,
// and after the last stop the walk starts over at the first script.
void WorkbenchTest::NextAndPreviousUntranslatedGoAcrossScripts()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    fixture.ClickFile("a01.scr");
    // The stops in order: both untranslated phrases of a01.scr, the one of b01.scr, then round to
    // the start. The first step after a01.scr is chosen stops on its phrase 0, not beyond it.
    const std::vector<std::pair<std::string, int>> forward = {
        {"a01.scr", 0}, {"a01.scr", 2}, {"b01.scr", 1}, {"a01.scr", 0}};
    for (const auto& [script, phrase] : forward) {
        QTest::keySequence(&fixture.Main(), QKeySequence(QStringLiteral("Ctrl+Shift+Down")));
        QCOMPARE(ChosenScript(fixture), script);
        QCOMPARE(CurrentPhrase(fixture), phrase);
    }
    // Backwards from phrase 0 of a01.scr goes round the other way, to the last untranslated phrase
    // of the last script.
    QTest::keySequence(&fixture.Main(), QKeySequence(QStringLiteral("Ctrl+Shift+Up")));
    QCOMPARE(ChosenScript(fixture), std::string("b01.scr"));
    QCOMPARE(CurrentPhrase(fixture), 1);
}

// Starts from the last untranslated phrase of a01.scr, so the step after applying has to leave the
// script and open the editor again on a phrase of b01.scr.
void WorkbenchTest::CtrlEnterAppliesAndOpensTheNextUntranslatedPhrase()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    fixture.ClickFile("a01.scr");
    fixture.DoubleClickPhrase(2);
    TForm2& editor = fixture.windows->form2;
    QVERIFY(editor.isVisible());
    auto* edit = fixture.Find<PhraseBox>(editor, "Edit");
    edit->setText(QStringLiteral("Нет"));
    // Ticked, CheckBox1 keeps the change to this one phrase; ApplyInA01 further down sets the same
    // box through its onlyThisPhrase parameter.
    fixture.Find<QCheckBox>(editor, "CheckBox1")->setChecked(true);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    // Applied: a01.scr's third phrase is Russian now, and the editor is open
    // on the next untranslated phrase, the second of b01.scr.
    QCOMPARE(ChosenScript(fixture), std::string("b01.scr"));
    QVERIFY(editor.isVisible());
    QVERIFY(editor.Model().oldPhrase() == Japanese("ありがとう。"));
    QTest::keyClick(fixture.Find<PhraseBox>(editor, "Edit"), Qt::Key_Escape);
    fixture.ClickFile("a01.scr");
    // No filter is set in this test, so position 2 among the shown phrases is also index 2 in the
    // script.
    QCOMPARE(ShownPhrases(fixture)[2], QStringLiteral("Нет"));
}

// The findings listed, as "script:line check".
QStringList ListedFindings(FindingsPanel& panel)
{
    QTreeWidget* rows = panel.Rows();
    QStringList found;
    // Columns 0, 1 and 3 hold the script, the line counted from one, and the check. Hidden rows
    // are not skipped here, unlike in ShownPhrases, so a finding that is filtered out must be gone
    // from the tree for the comparisons to hold.
    for (int row = 0; row < rows->topLevelItemCount(); ++row) {
        found << rows->topLevelItem(row)->text(0) + u':' + rows->topLevelItem(row)->text(1) + u' ' +
                     rows->topLevelItem(row)->text(3);
    }
    return found;
}

// The checks listed beside the findings, with their counts, ticked or not.
QStringList CheckCounts(FindingsPanel& panel)
{
    QStringList counts;
    for (int row = 0; row < panel.Checks()->count(); ++row) {
        const QListWidgetItem* item = panel.Checks()->item(row);
        // Two blanks stand between name and count, so this drops just the checks that found
        // nothing: "mixed  0" ends this way, while "mixed  10" does not.
        if (!item->text().endsWith(QStringLiteral("  0"))) {
            // "+" marks a ticked check, whose findings are listed; "-" marks one that is counted
            // without being listed.
            counts << (item->checkState() == Qt::Checked ? QStringLiteral("+") : QStringLiteral("-")) + item->text();
        }
    }
    return counts;
}

// Changes the state of the item itself, to which the panel answers as to a click on its box. A
// name that matches no check changes nothing, and the comparison that follows in the test then
// shows it.
void TickCheck(FindingsPanel& panel, const QString& check, bool ticked)
{
    for (int row = 0; row < panel.Checks()->count(); ++row) {
        QListWidgetItem* item = panel.Checks()->item(row);
        // The two blanks belong to the match, so a check whose name merely begins with the given
        // one is left alone.
        if (item->text().startsWith(check + QStringLiteral("  ")))
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Check translation, until its spelling has joined the findings.
FindingsPanel& CheckedTranslation(GuiFixture& fixture)
{
    Trigger(fixture, "CheckTranslation1");
    Workbench& bench = *fixture.Main().Bench();
    // Waiting runs the event loop, so the worker's results can reach the window. Running out of
    // time gives only a warning; the test goes on and its own comparisons decide.
    if (!QTest::qWaitFor([&] { return !bench.IsChecking(); }, 20000)) qWarning("the check is still under way");
    return *bench.FindingsPanel();
}

// The findings are read on a worker: while another Orvane holds the folder
// the worker waits, the status bar says who holds it, and the window goes on
// answering; the findings come once the folder is free.
void WorkbenchTest::TheFindingsWaitForAWriterAndTheStatusBarSaysWhoHoldsTheFolder()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    Workbench& bench = *fixture.Main().Bench();
    // Held in an optional so that reset() can let the folder go in the middle of the test.
    std::optional<FolderLock> held = FolderLock::Lock(fixture.Dir());
    Trigger(fixture, "CheckTranslation1");
    // The lock is taken by the test itself, so the pid in the message is that of this process.
    const QString waiting =
        QStringLiteral("another Orvane (pid %1) is changing this folder; waiting\u2026").arg(::getpid());
    QTRY_COMPARE(fixture.Main().statusBar()->currentMessage(), waiting);
    // Time in which a check that did not wait for the lock could finish; after it the check must
    // still be under way with nothing listed.
    QTest::qWait(100);
    QVERIFY(bench.IsChecking());
    QCOMPARE(ListedFindings(*bench.FindingsPanel()), QStringList{});
    // Frees the folder. The check that was waiting goes on by itself, with no second trigger.
    held.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!bench.IsChecking(), 20000);
    QCOMPARE(ListedFindings(*bench.FindingsPanel()), QStringList{QStringLiteral("b01.scr:3 mixed")});
    // The waiting message has to go once the check is done, or the status bar would still name a
    // holder that has let go.
    QCOMPARE(fixture.Main().statusBar()->currentMessage(), QString());
}

// The window's own loads (the file list's count, find, next untranslated)
// wait while a writer holds the folder and read what it wrote, never the
// folder half changed.
void WorkbenchTest::TheLoadsWaitForAWriterAndReadWhatItWrote()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    fixture.ClickFile("a01.scr");
    Workbench& bench = *fixture.Main().Bench();
    auto* bar = fixture.Find<QLabel>(fixture.Main(), "TranslationProgress");
    // b01.scr as the writer leaves it: the second phrase is translated, the other two are as
    // before. "Спасибо" occurs in no other version of the scripts, so finding it proves that the
    // new file was read.
    const Bytes translated =
        TextRunScript({Fitted("Снег."), Fitted("Спасибо."), Concat({Japanese("ちょっと"), Fitted("подожди.")})});
    // A writer that translates b01.scr's untranslated phrase, holding the
    // folder a while before it writes.
    const auto writeWhileHolding = [&] {
        // Tells the test that the lock is taken. Without it the load could get the lock before the
        // writer and read the old file.
        std::promise<void> locked;
        std::thread writer([&] {
            const FolderLock lock = FolderLock::Lock(fixture.Dir());
            locked.set_value();
            // Keeps the folder locked while the load under test begins. A load that did not wait
            // would read b01.scr in this time, before the translation is written.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // Declared after the lock and so destroyed before it: the change is over by the time
            // the folder is free.
            Transaction change(lock, {"replace", "replace in b01.scr line 2"});
            change.Write(fixture.File("b01.scr"), translated);
            change.Commit();
        });
        // Returns only when the writer has the folder, so each load that follows a call of this
        // lambda meets a lock already held.
        locked.get_future().wait();
        return writer;
    };

    // RefreshProgress has its counts when it returns, as the label is read with no wait. The three
    // translated phrases become four with the writer's: 4 of 7, with はい。 and いいえ。 of a01.scr
    // remaining.
    std::thread writer = writeWhileHolding();
    bench.RefreshProgress();
    writer.join();
    QCOMPARE(bar->text(), QStringLiteral("Translated 4 of 7 (57.1 %) • mixed 1 • remaining 2"));

    // Puts the untranslated phrase back, so the writer's change is once more the only source of
    // "Спасибо".
    fixture.WriteFile("b01.scr", TextRunScript({Fitted("Снег."), Japanese("ありがとう。"),
                                                Concat({Japanese("ちょっと"), Fitted("подожди.")})}));
    writer = writeWhileHolding();
    bench.FindInAllScripts("Спасибо");
    writer.join();
    QCOMPARE(bench.FindPanel()->Rows()->topLevelItemCount(), 1);

    // Only b01.scr's second phrase is untranslated until the writer is done.
    fixture.WriteFile("a01.scr", TextRunScript({Fitted("Да."), Fitted("Да."), Fitted("Нет."), Fitted("Нет.")}));
    // With a01.scr fully translated, this phrase is the only possible stop. Reading too early
    // would find it and move to b01.scr; reading after the writer finds nothing left.
    fixture.WriteFile("b01.scr", TextRunScript({Fitted("Снег."), Japanese("ありがとう。"),
                                                Concat({Japanese("ちょっと"), Fitted("подожди.")})}));
    fixture.ClickFile("a01.scr");
    writer = writeWhileHolding();
    // False because no untranslated phrase remains, and the chosen script stays as it was.
    QVERIFY(!bench.GoToUntranslated(true));
    writer.join();
    QCOMPARE(ChosenScript(fixture), std::string("a01.scr"));
}

// A process killed after the first of its two renames left a change half
// made: find, run by the window, finishes it before it reads.
void WorkbenchTest::FindSettlesAChangeAKilledProcessLeftBeforeItReads()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    // One phrase for each script, with words the small game does not have, so the old and the new
    // state cannot be confused.
    const Bytes newA = TextRunScript({Fitted("Один.")});
    const Bytes newB = TextRunScript({Fitted("Два.")});
    LeaveAChangeCutShort(fixture.Dir(), "replace in a01.scr line 1", {{"a01.scr", newA}, {"b01.scr", newB}});
    // Checks the starting point: the new b01.scr is not in place yet, so the change really is half
    // made when the search begins.
    QVERIFY(ReadWholeFile(fixture.File("b01.scr")) != newB);

    Workbench& bench = *fixture.Main().Bench();
    // "Два" is found only in the new b01.scr, so one row means that the change was completed
    // before the scripts were read. The two comparisons after it show that both files hold the
    // whole change.
    bench.FindInAllScripts("Два");
    QCOMPARE(bench.FindPanel()->Rows()->topLevelItemCount(), 1);
    QCOMPARE(ReadWholeFile(fixture.File("a01.scr")), newA);
    QCOMPARE(ReadWholeFile(fixture.File("b01.scr")), newB);
}

// A check's tick decides what is listed, while its count stays visible either way. Enter on a
// finding opens its script at the phrase.
void WorkbenchTest::TheFindingsListOpensThePhraseOfAFinding()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    FindingsPanel& panel = CheckedTranslation(fixture);
    QVERIFY(panel.isVisible());
    // The untranslated runs are counted, not listed, until they are asked for.
    QCOMPARE(ListedFindings(panel), QStringList{QStringLiteral("b01.scr:3 mixed")});
    QCOMPARE(CheckCounts(panel), (QStringList{QStringLiteral("-untranslated  3"), QStringLiteral("+mixed  1")}));
    // The three untranslated runs are the findings not shown: two in a01.scr and one in b01.scr.
    QCOMPARE(fixture.Find<QLabel>(panel, "FindingsPanelSummary")->text(), QStringLiteral("1 finding (3 not shown)"));
    TickCheck(panel, QStringLiteral("untranslated"), true);
    QCOMPARE(ListedFindings(panel),
             (QStringList{QStringLiteral("a01.scr:1 untranslated"), QStringLiteral("a01.scr:3 untranslated"),
                          QStringLiteral("b01.scr:2 untranslated"), QStringLiteral("b01.scr:3 mixed")}));
    QCOMPARE(fixture.Find<QLabel>(panel, "FindingsPanelSummary")->text(), QStringLiteral("4 findings"));
    QTreeWidget* rows = panel.Rows();
    rows->setCurrentItem(rows->topLevelItem(3));
    QTest::keyClick(rows, Qt::Key_Return);
    QCOMPARE(ChosenScript(fixture), std::string("b01.scr"));
    QCOMPARE(CurrentPhrase(fixture), 2);
}

// b01.scr gains "Превет на на полке." (a misspelt word, a doubled one) and
// a02.scr "Да ." (a blank before the full stop).
void WriteGameWithFaults(GuiFixture& fixture)
{
    WriteSmallGame(fixture);
    // Replaces the b01.scr just written. Its first three phrases stay the same and the faulty one
    // comes fourth, so the line numbers of the earlier findings hold.
    fixture.WriteFile(
        "b01.scr", TextRunScript({Fitted("Снег."), Japanese("ありがとう。"),
                                  Concat({Japanese("ちょっと"), Fitted("подожди.")}), Fitted("Превет на на полке.")}));
    fixture.WriteFile("a02.scr", TextRunScript({Fitted("Да ."), Japanese("いいえ。")}));
}

// The filters work together: the mixed check stays unticked while the script and the text narrow
// the list further.
void WorkbenchTest::TheFindingsFilterByCheckScriptAndText()
{
    GuiFixture fixture;
    WriteGameWithFaults(fixture);
    fixture.Open();
    FindingsPanel& panel = CheckedTranslation(fixture);
    // The spelling was judged in the background and joined the rest.
    QCOMPARE(CheckCounts(panel),
             (QStringList{QStringLiteral("-untranslated  4"), QStringLiteral("+mixed  1"), QStringLiteral("+spaces  1"),
                          QStringLiteral("+repeated-word  1"), QStringLiteral("+spelling  1")}));
    // The spelling bar is out of sight once the spelling has joined the findings, which
    // CheckedTranslation has waited for.
    QVERIFY(!fixture.Find<QProgressBar>(panel, "FindingsSpelling")->isVisible());
    QCOMPARE(ListedFindings(panel),
             (QStringList{QStringLiteral("a02.scr:1 spaces"), QStringLiteral("b01.scr:3 mixed"),
                          QStringLiteral("b01.scr:4 repeated-word"), QStringLiteral("b01.scr:4 spelling")}));
    TickCheck(panel, QStringLiteral("mixed"), false);
    QCOMPARE(ListedFindings(panel),
             (QStringList{QStringLiteral("a02.scr:1 spaces"), QStringLiteral("b01.scr:4 repeated-word"),
                          QStringLiteral("b01.scr:4 spelling")}));
    auto* scripts = fixture.Find<QComboBox>(panel, "FindingsScripts");
    scripts->setCurrentIndex(scripts->findText(QStringLiteral("a02.scr")));
    QCOMPARE(ListedFindings(panel), QStringList{QStringLiteral("a02.scr:1 spaces")});
    // The current script follows the phrase list.
    scripts->setCurrentIndex(1);
    // No script has been chosen in the window yet, so the entry for the current script has nothing
    // to list.
    QCOMPARE(ListedFindings(panel), QStringList{});
    fixture.ClickFile("b01.scr");
    QTRY_COMPARE_WITH_TIMEOUT(
        ListedFindings(panel),
        (QStringList{QStringLiteral("b01.scr:4 repeated-word"), QStringLiteral("b01.scr:4 spelling")}),
        kBackgroundWork);
    // Typed in capitals, so case is ignored here too. Both findings come from the same phrase, but
    // only the spelling one, about the word "Превет", matches the text.
    fixture.Find<QLineEdit>(panel, "FindingsSearch")->setText(QStringLiteral("ПРЕВЕТ"));
    QTRY_COMPARE_WITH_TIMEOUT(ListedFindings(panel), QStringList{QStringLiteral("b01.scr:4 spelling")},
                              kBackgroundWork);
    // One of the 8 findings is listed; the other 7 are held back by the ticks, the script or the
    // text.
    QCOMPARE(fixture.Find<QLabel>(panel, "FindingsPanelSummary")->text(), QStringLiteral("1 finding (7 not shown)"));
}

// The same text is correct under one style and a finding under the other, so only the setting can
// explain the change in the list.
void WorkbenchTest::TheQuoteStyleIsASettingTheFindingsFollow()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    // Correct under the default «» style, and so absent from the first list of findings.
    fixture.WriteFile("a02.scr", TextRunScript({Fitted("«Да», — сказал он.")}));
    fixture.Open();
    FindingsPanel& panel = CheckedTranslation(fixture);
    QCOMPARE(ListedFindings(panel), QStringList{QStringLiteral("b01.scr:3 mixed")});
    auto* quotes = fixture.Find<QComboBox>(panel, "FindingsQuotes");
    QCOMPARE(quotes->currentText(), QStringLiteral("Quotes «»"));
    // Changing the style is enough for the findings to be judged again; the test triggers no
    // second check.
    quotes->setCurrentIndex(quotes->findText(QStringLiteral("Quotes „“")));
    QTRY_COMPARE_WITH_TIMEOUT(
        ListedFindings(panel),
        (QStringList{QStringLiteral("a02.scr:1 quotes-style"), QStringLiteral("b01.scr:3 mixed")}), kBackgroundWork);
    QCOMPARE(panel.Rows()->topLevelItem(0)->text(4), QStringLiteral("quote « where the style is „ “"));
    QCOMPARE(ChosenQuoteStyle(), QuoteStyle::German);
    // Back to the first entry, «». ChosenQuoteStyle() takes no window, so the choice is not tied
    // to this fixture, and leaving the German style would change what a later test in this process
    // starts from.
    quotes->setCurrentIndex(0);
    QTRY_COMPARE_WITH_TIMEOUT(ListedFindings(panel), QStringList{QStringLiteral("b01.scr:3 mixed")}, kBackgroundWork);
    // The right list can appear before the check has ended, so the end is waited for separately
    // before the fixture goes away.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.Main().Bench()->IsChecking(), kBackgroundWork);
}

// An applied edit makes the findings follow by themselves: the spaces finding of a02.scr goes when
// its text is replaced, and the three of b01.scr stay.
void WorkbenchTest::TheFindingsFollowAnEditOfThePhrase()
{
    GuiFixture fixture;
    WriteGameWithFaults(fixture);
    fixture.Open();
    FindingsPanel& panel = CheckedTranslation(fixture);
    QTreeWidget* rows = panel.Rows();
    // Row 0 is "a02.scr:1 spaces", as a02.scr sorts before b01.scr and the untranslated runs of
    // a01.scr are not listed.
    rows->setCurrentItem(rows->topLevelItem(0));
    QTest::keyClick(rows, Qt::Key_Return);
    QCOMPARE(ChosenScript(fixture), std::string("a02.scr"));
    fixture.DoubleClickPhrase(0);
    TForm2& editor = fixture.windows->form2;
    QVERIFY(editor.isVisible());
    auto* edit = fixture.Find<PhraseBox>(editor, "Edit");
    edit->setText(QStringLiteral("Мама"));
    fixture.Find<QCheckBox>(editor, "CheckBox1")->setChecked(true);
    // Plain Enter applies as well; Ctrl+Enter in the test above also goes on to the next
    // untranslated phrase.
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(ListedFindings(panel),
                              (QStringList{QStringLiteral("b01.scr:3 mixed"), QStringLiteral("b01.scr:4 repeated-word"),
                                           QStringLiteral("b01.scr:4 spelling")}),
                              kBackgroundWork);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.Main().Bench()->IsChecking(), kBackgroundWork);
}

void WorkbenchTest::ProgressShowsInTheFileListAndTheStatusBar()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    fixture.Main().Bench()->RefreshProgress();
    auto* files = fixture.Find<QListWidget>(fixture.Main(), "FileListBox1");
    QCOMPARE(files->item(0)->text(), QStringLiteral("a01.scr"));
    // Shares are kept per mille: 2 of 4 phrases give 500, and 1 of 3 gives 333. The mixed phrase
    // of b01.scr does not count as translated.
    QCOMPARE(files->item(0)->data(FileProgressDelegate::kTranslatedPerMilleRole).toInt(), 500);
    QCOMPARE(files->item(1)->data(FileProgressDelegate::kTranslatedPerMilleRole).toInt(), 333);
    QCOMPARE(FileProgressDelegate::ShareText(333), QStringLiteral("33 %"));
    auto* bar = fixture.Find<QLabel>(fixture.Main(), "TranslationProgress");
    // 3 translated, 1 mixed and 3 remaining make the 7. The percentage is cut, not rounded: 3 / 7
    // is 42.857 and shows as 42.8.
    QCOMPARE(bar->text(), QStringLiteral("Translated 3 of 7 (42.8 %) • mixed 1 • remaining 3"));
    // canonical() resolves symbolic links, which the path of a temporary folder can contain; the
    // label shows the resolved path.
    QCOMPARE(fixture.Find<QLabel>(fixture.Main(), "GameFolder")->text(),
             QString::fromStdString(std::filesystem::canonical(fixture.Dir()).string()));

    // A change counts at once.
    fixture.ClickFile("a01.scr");
    fixture.DoubleClickPhrase(0);
    TForm2& editor = fixture.windows->form2;
    fixture.Find<PhraseBox>(editor, "Edit")->setText(QStringLiteral("Да"));
    // はい。 stands in one place in this game, so the change reaches no other script.
    QTest::mouseClick(fixture.Find<QPushButton>(editor, "Button1"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("Translated 4 of 7 (57.1 %) • mixed 1 • remaining 2"),
                              kBackgroundWork);
    // a01.scr now has 3 of its 4 phrases translated.
    QCOMPARE(files->item(0)->data(FileProgressDelegate::kTranslatedPerMilleRole).toInt(), 750);
}

// The counts are made on a worker after the lists are shown; the window
// shows them when they come, and the latest counts are the ones left.
void WorkbenchTest::ChoosingAScriptCountsAChangeMadeOutsideTheTool()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    auto* bar = fixture.Find<QLabel>(fixture.Main(), "TranslationProgress");
    // The first counts must have arrived before the file is changed, or they could already include
    // the change and the click would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("Translated 3 of 7 (42.8 %) • mixed 1 • remaining 3"),
                              kBackgroundWork);

    // Another program translates a phrase of b01.scr; choosing a script
    // counts again.
    fixture.WriteFile("b01.scr", TextRunScript({Fitted("Снег."), Fitted("Спасибо."),
                                                Concat({Japanese("ちょっと"), Fitted("подожди.")})}));
    // The script clicked is not the one that changed: choosing one script counts the others again
    // too.
    fixture.ClickFile("a01.scr");
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("Translated 4 of 7 (57.1 %) • mixed 1 • remaining 2"),
                              kBackgroundWork);
    auto* files = fixture.Find<QListWidget>(fixture.Main(), "FileListBox1");
    // 2 of 3 phrases, cut to 666 and not rounded to 667.
    QCOMPARE(files->item(1)->data(FileProgressDelegate::kTranslatedPerMilleRole).toInt(), 666);
}

// Opening a folder replaces the file list, empties the phrase list and forgets the chosen script,
// so nothing of the former folder stays selected.
void WorkbenchTest::AnotherGameFolderCanBeOpened()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    fixture.ClickFile("a01.scr");
    QTemporaryDir other;
    WriteWholeFile(std::filesystem::path(other.path().toStdString()) / "z09.scr", TextRunScript({Japanese("雪")}));
    QVERIFY(fixture.Main().OpenGameFolder(other.path().toStdString()));
    auto* files = fixture.Find<QListWidget>(fixture.Main(), "FileListBox1");
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("z09.scr"));
    QCOMPARE(fixture.Find<QTreeWidget>(fixture.Main(), "ListBox")->topLevelItemCount(), 0);
    QVERIFY(fixture.State().selectedScriptName.empty());
    QCOMPARE(fixture.Find<QLabel>(fixture.Main(), "GameFolder")->text(),
             QString::fromStdString(std::filesystem::canonical(other.path().toStdString()).string()));
    // A path to a file is refused with one message and a false result.
    QVERIFY(!fixture.Main().OpenGameFolder(fixture.File("a01.scr")));
    QCOMPARE(fixture.prompts.messages.size(), 1);
}

namespace {

// はい。 in a01 (twice) and b01; いいえ。 in a01 and c01; 雪 in a01 alone.
void WriteSharedTextGame(GuiFixture& fixture)
{
    // The tests rely on these places: phrases 0 and 2 share their text with b01.scr, phrase 1
    // shares its text with c01.scr, and phrase 3 occurs nowhere else.
    fixture.WriteFile("a01.scr",
                      TextRunScript({Japanese("はい。"), Japanese("いいえ。"), Japanese("はい。"), Japanese("雪")}));
    fixture.WriteFile("b01.scr", TextRunScript({Japanese("はい。")}));
    fixture.WriteFile("c01.scr", TextRunScript({Japanese("いいえ。")}));
}

// Opens phrase `index` of a01.scr, types `text` and clicks Apply; true when the editor closed.
bool ApplyInA01(GuiFixture& fixture, int index, const QString& text, bool onlyThisPhrase = false)
{
    fixture.ClickFile("a01.scr");
    fixture.DoubleClickPhrase(index);
    TForm2& editor = fixture.windows->form2;
    fixture.Find<PhraseBox>(editor, "Edit")->setText(text);
    // Set on each call, ticked or not, because the calls share one editor form and a tick from an
    // earlier call could otherwise carry over.
    fixture.Find<QCheckBox>(editor, "CheckBox1")->setChecked(onlyThisPhrase);
    QTest::mouseClick(fixture.Find<QPushButton>(editor, "Button1"), Qt::LeftButton);
    // A question raised by Apply is answered through the fixture's prompts within the click. A
    // declined one leaves the editor visible, which gives false here.
    return !editor.isVisible();
}

}  // namespace

void WorkbenchTest::ThePhraseEditorShowsTheReachAndAsksBeforeEveryChangeOfOtherScripts()
{
    GuiFixture fixture;
    WriteSharedTextGame(fixture);
    fixture.Open();
    fixture.ClickFile("a01.scr");
    fixture.DoubleClickPhrase(0);
    TForm2& editor = fixture.windows->form2;
    // The phrase being edited is not counted. The two places are phrase 2 of a01.scr and the one
    // phrase of b01.scr, so the edited script itself is one of the 2 scripts.
    QCOMPARE(fixture.Find<QLabel>(editor, "SameTextLine")->text(), QStringLiteral("also in 2 places in 2 scripts"));
    QTest::keyClick(fixture.Find<PhraseBox>(editor, "Edit"), Qt::Key_Escape);

    // Cancelled: the editor stays open and nothing is written.
    const Bytes before = ReadWholeFile(fixture.File("b01.scr"));
    QVERIFY(!ApplyInA01(fixture, 0, QStringLiteral("Да")));
    QCOMPARE(fixture.prompts.confirmations.size(), 1);
    // The count takes in a01.scr, but the scripts named are the other ones, here b01.scr alone.
    QVERIFY2(fixture.prompts.confirmations[0].contains(QStringLiteral("also in 2 places in 2 scripts: b01.scr.")),
             qPrintable(fixture.prompts.confirmations[0]));
    QVERIFY(ReadWholeFile(fixture.File("b01.scr")) == before);
    // The declined change left the editor open; it is closed before ApplyInA01 opens a phrase
    // again.
    QTest::mouseClick(fixture.Find<QPushButton>(editor, "cancelButton"), Qt::LeftButton);

    // Confirmed: every はい。 changes; the next change to other scripts is
    // asked about again, and a no there keeps the editor open.
    fixture.prompts.confirmWithOk = true;
    QVERIFY(ApplyInA01(fixture, 0, QStringLiteral("Да")));
    QVERIFY(ReadWholeFile(fixture.File("b01.scr")) != before);
    QCOMPARE(fixture.prompts.confirmations.size(), 2);
    // Phrase 1 reaches c01.scr. An earlier yes does not cover it, so the number of questions rises
    // to three.
    QVERIFY(ApplyInA01(fixture, 1, QStringLiteral("Нет")));
    QCOMPARE(fixture.prompts.confirmations.size(), 3);
    fixture.ClickFile("c01.scr");
    QCOMPARE(ShownPhrases(fixture), QStringList{QStringLiteral("Нет")});
    fixture.prompts.confirmWithOk = false;
    // Phrase 1 and c01.scr both read "Нет" by now, so the texts are still shared and the fourth
    // question comes.
    QVERIFY(!ApplyInA01(fixture, 1, QStringLiteral("Снова")));
    QCOMPARE(fixture.prompts.confirmations.size(), 4);
}

// Three ways to apply without a question: the text stands in one place, the change is kept to this
// phrase, or the setting is off.
void WorkbenchTest::NoQuestionIsAskedForOneScriptOrWithTheSettingOff()
{
    GuiFixture fixture;
    WriteSharedTextGame(fixture);
    fixture.Open();
    QVERIFY(ApplyInA01(fixture, 3, QStringLiteral("Снег")));
    // Read after the editor has closed; the label keeps the text of the phrase last opened.
    QCOMPARE(fixture.windows->form2.findChild<QLabel*>(QStringLiteral("SameTextLine"))->text(),
             QStringLiteral("in no other place"));
    // はい。 is also in b01.scr, but with the box ticked no other script changes, so there is nothing
    // to ask.
    QVERIFY(ApplyInA01(fixture, 0, QStringLiteral("Да"), true));
    QCOMPARE(fixture.prompts.confirmations.size(), 0);

    QAction* ask = fixture.Main().findChild<QAction*>(QStringLiteral("AskBeforeChangingOtherScripts1"));
    // The setting is on to begin with, so the trigger below switches it off.
    QVERIFY(ask->isCheckable() && ask->isChecked());
    ask->trigger();
    QVERIFY(!ask->isChecked());
    // The same kind of change that asks in the test above. Without the question it still reaches
    // c01.scr, as the last comparison shows.
    QVERIFY(ApplyInA01(fixture, 1, QStringLiteral("Нет")));
    QCOMPARE(fixture.prompts.confirmations.size(), 0);
    fixture.ClickFile("c01.scr");
    QCOMPARE(ShownPhrases(fixture), QStringList{QStringLiteral("Нет")});
}

// The offer depends on what the folder holds: with scripts there it returns false without asking,
// and with only the archive it asks and, once accepted, leaves the scripts unpacked and listed.
void WorkbenchTest::AFolderWithOnlyTheArchiveIsOfferedItsScriptsInOneStep()
{
    GuiFixture fixture;
    WriteSmallGame(fixture);
    fixture.Open();
    QVERIFY(!OfferToUnpackArchive(fixture.Main()));  // scripts there: nothing asked
    QCOMPARE(fixture.prompts.confirmations.size(), 0);

    const Bytes script = TextRunScript({Japanese("雪")});
    ArchiveWriter writer(ArchiveTable{});
    // The entry is a packed .mes, so the .scr can appear only after both steps, taking it out of
    // the archive and unpacking it.
    writer.AddEntry(1, "z09.mes", Pack(script, PackMode::Small));
    QTemporaryDir installed;
    const std::filesystem::path folder = installed.path().toStdString();
    // Finish() is called on an rvalue, so the writer is spent here and must not be used again.
    WriteWholeFile(folder / "message.arc", std::move(writer).Finish());

    // Declined: the folder is open, with nothing in it to list.
    QVERIFY(fixture.Main().OpenGameFolder(folder));
    QCOMPARE(fixture.prompts.confirmations.size(), 1);
    QVERIFY(fixture.prompts.confirmations[0].contains(QStringLiteral("message.arc")));
    auto* files = fixture.Find<QListWidget>(fixture.Main(), "FileListBox1");
    QCOMPARE(files->count(), 0);

    // As the tool starts in that folder, and accepted: Extract, then Unpack all mes.
    fixture.prompts.confirmWithOk = true;
    QVERIFY(OfferToUnpackArchive(fixture.Main()));
    QCOMPARE(fixture.prompts.confirmations.size(), 2);
    // The script comes back byte for byte as it was before it was packed.
    QVERIFY(ReadWholeFile(folder / "z09.scr") == script);
    // The list is filled by the accepted offer; the folder is not opened a second time.
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("z09.scr"));
}

// Passes the one test object to RunGuiTests, whose result becomes the exit code of the program.
int main(int argc, char* argv[])
{
    WorkbenchTest tests;
    return RunGuiTests(argc, argv, tests);
}

#include "WorkbenchTest.moc"
