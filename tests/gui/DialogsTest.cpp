// The dialogs on the real widgets: the phrase editor, the name editor and the
// update dialog, and the file choosers of "Update" and "Unpack mes".
#include "GuiTestSupport.h"

#include "gui/PhraseBox.h"

#include "base/FileIo.h"
#include "gui/DialogWidgets.h"
#include "gui/StoredText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <span>

using namespace orvane;
using namespace orvane::gui;
using namespace orvane::gui::test;

namespace {

// The prefix "[ Mei ] : " takes 10 bytes and the five kana take 2 bytes each, so this phrase is 20
// bytes long. The length label, its colours and the rename test below rest on that number.
const Bytes kNamed = Concat({ToBytes("[ Mei ] : "), Japanese("こんにちは")});
// Without a bracketed name, and 10 bytes long. It stands in both scripts, which lets a test tell a
// change of one phrase from a change of every equal one.
const Bytes kShared = Japanese("さようなら");

// a.scr holds a named phrase and a phrase that b.scr holds too.
void WriteTwoScripts(const GuiFixture& fixture)
{
    // Order matters: tests address phrases by row, so row 0 of a.scr is the named phrase and row 1
    // the shared one. In b.scr the shared phrase comes first.
    fixture.WriteFile("a.scr", TextRunScript({kNamed, kShared}));
    fixture.WriteFile("b.scr", TextRunScript({kShared, Japanese("はい")}));
}

// An item view takes its mouse events on the viewport, not on the widget itself, so a click at a
// chosen point has to be sent there.
QWidget* ListViewport(GuiFixture& fixture)
{
    return fixture.Find<QTreeWidget>(fixture.Main(), "ListBox")->viewport();
}

// Gives the form in which the two memo boxes of the update dialog show stored bytes, so expected
// texts can be built from the same byte constants as the scripts.
QString View(const Bytes& bytes)
{
    return BytesAsCodePageView(bytes);
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. Each slot builds its own
// GuiFixture and writes its own scripts, so no test relies on what another left behind. Q_OBJECT
// in a source file needs the .moc include at the end.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void PhraseEditorOpensOnTheLineWithTheNameApart();
    void TypingShowsLengthColourAndPreviewAndApplyRewritesTheScript();
    void ApplyToAllScriptsReplacesEveryEqualPhrase();
    void EscapeCancelsAndAnUnstorableCharacterIsRefused();
    void NameEditorRenamesTheSpeakerEverywhere();
    void RightClickOnAPhraseWithoutANameSaysSo();
    void UpdateDialogReplaysTheLogWithOkSkipAndExit();
    void PackAndUnpackCommandsRunFromTheirMenus();
    void EveryDialogButtonHasALetterOfItsOwnAndAltChoosesIt();
    void EveryWidgetTheTableNamesIsInItsWindow();
};

// Opens the editor by mouse and then by Enter, and checks that the name prefix is shown in a label
// of its own while the edit box holds just the words after it.
void DialogsTest::PhraseEditorOpensOnTheLineWithTheNameApart()
{
    GuiFixture fixture;
    WriteTwoScripts(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    // The form exists before it is shown, so one reference serves for both openings. What changes
    // between them is its visibility and contents.
    TForm2& editor = fixture.windows->form2;

    fixture.DoubleClickPhrase(0);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edit Phrase"));
    // The dialog blocks its owner by disabling the main window. Opening it does not wait for it to
    // close, which is why the test can go on checking while it is open.
    QVERIFY(!fixture.Main().isEnabled());
    QCOMPARE(fixture.Find<QLabel>(editor, "addrlabel")->text(), QStringLiteral("[00000000]"));
    QCOMPARE(fixture.Find<QLabel>(editor, "Label4")->text(), QStringLiteral("[ Mei ] : "));
    QCOMPARE(fixture.Find<PhraseBox>(editor, "Edit")->text(), QStringLiteral("こんにちは"));
    QCOMPARE(fixture.Find<QLineEdit>(editor, "ReadableLine")->text(), QStringLiteral("[ Mei ] : こんにちは"));
    // The length counts the stored bytes of the whole phrase, prefix included: 10 for "[ Mei ] : "
    // and 10 for the five kana.
    QCOMPARE(fixture.Find<QLabel>(editor, "Label2")->text(), QStringLiteral("20"));
    // Nothing has been edited yet, so there is nothing to apply.
    QVERIFY(!fixture.Find<QPushButton>(editor, "Button1")->isEnabled());
    QVERIFY(fixture.Find<QLabel>(editor, "Label3")->isHidden());
    // focusWidget() names the child that holds the focus within its window, even when the window
    // system has not made that window active.
    QCOMPARE(editor.focusWidget(), fixture.Find<PhraseBox>(editor, "Edit"));
    QTest::mouseClick(fixture.Find<QPushButton>(editor, "cancelButton"), Qt::LeftButton);
    QVERIFY(!editor.isVisible());
    QVERIFY(fixture.Main().isEnabled());

    // Enter in the phrase list opens the editor as a double click does.
    fixture.PressEnterOnPhrase(1);
    QVERIFY(editor.isVisible());
    QCOMPARE(fixture.Find<PhraseBox>(editor, "Edit")->text(), QStringLiteral("さようなら"));
    // The second phrase has no name, so the prefix label must be emptied and not keep "[ Mei ] : "
    // from the first opening.
    QCOMPARE(fixture.Find<QLabel>(editor, "Label4")->text(), QString());
}

// Follows one edit from the keys to the disk: the labels react to each text, Return applies it,
// and then the scripts, the log, the list and the page are compared with the new text.
void DialogsTest::TypingShowsLengthColourAndPreviewAndApplyRewritesTheScript()
{
    GuiFixture fixture;
    WriteTwoScripts(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm2& editor = fixture.windows->form2;
    fixture.DoubleClickPhrase(0);
    auto* edit = fixture.Find<PhraseBox>(editor, "Edit");
    auto* length = fixture.Find<QLabel>(editor, "Label2");

    edit->clear();
    // An emptied box still counts the 10 bytes of the prefix. The label is black here although 10
    // is less than 20, and the button stays disabled.
    QCOMPARE(length->text(), QStringLiteral("10"));
    QVERIFY(length->styleSheet().contains(QStringLiteral("black")));
    QVERIFY(!fixture.Find<QPushButton>(editor, "Button1")->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("Hello there!"));
    // Twelve ASCII characters take 12 bytes, and 10 + 12 = 22 is longer than the original 20,
    // which turns the label red.
    QCOMPARE(length->text(), QStringLiteral("22"));
    QVERIFY(length->styleSheet().contains(QStringLiteral("red")));
    edit->setText(QStringLiteral("Привет"));
    // Each Cyrillic letter is stored in one byte, so 10 + 6 = 16. That is shorter than the
    // original 20, and the label turns blue.
    QCOMPARE(length->text(), QStringLiteral("16"));
    QVERIFY(length->styleSheet().contains(QStringLiteral("blue")));
    QCOMPARE(fixture.Find<QLineEdit>(editor, "ReadableLine")->text(), QStringLiteral("[ Mei ] : Привет"));
    QVERIFY(fixture.Find<QLabel>(editor, "PreviewText")->text().startsWith(QStringLiteral("[ Mei ] : ")));
    QVERIFY(fixture.Find<QPushButton>(editor, "Button1")->isEnabled());

    fixture.Find<QCheckBox>(editor, "CheckBox1")->setChecked(true);
    // The closing count is shown over the main window, the dialog already gone.
    bool editorShownBehindCount = true;
    fixture.prompts.onMessage = [&](const QString&) { editorShownBehindCount = editor.isVisible(); };
    // Return in the edit box applies the change just as the button would. The message handler has
    // to be in place before this key, because the count is reported while the key is being
    // handled.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("1 phrase(s) have changed in 1 file(s).")});
    // The flag starts as true, so this also fails if the message never came and the handler did
    // not run.
    QVERIFY(!editorShownBehindCount);
    QVERIFY(!editor.isVisible());
    QVERIFY(fixture.Main().isEnabled());
    // The keyboard is back on the phrase list, where it was.
    auto* phraseList = fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Main().focusWidget(), static_cast<QWidget*>(phraseList), 5000);
    const Bytes renamed = Concat({ToBytes("[ Mei ] : "), Russian("Привет")});
    // The edit box held just "Привет"; the prefix has to be put back in front of it before the
    // phrase is written.
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript({renamed, kShared}));
    QCOMPARE(ReadWholeFile(fixture.File("b.scr")), TextRunScript({kShared, Japanese("はい")}));
    const std::string log = ToString(ReadWholeFile(fixture.File("update.log")));
    // A record has four lines: the script's name, the whole new phrase with its prefix, the
    // phrase's number counted from 1, and 1 for "only this phrase". Row 0 is therefore logged as
    // 1.
    QCOMPARE(log, "a.scr\r\n" + ToString(renamed) + "\r\n1\r\n1\r\n");
    // The list shows the script as it now stands, and its page was written anew.
    auto* list = fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");
    // Column 1 holds more than the phrase alone, so just its end is compared.
    QVERIFY(list->topLevelItem(0)->text(1).endsWith(QStringLiteral("[ Mei ] : Привет")));
    QVERIFY(fixture.WaitForPage(QStringLiteral("/a.htm")));
    QTRY_VERIFY_WITH_TIMEOUT(fixture.PageText().contains(QStringLiteral("[ Mei ] : Привет")), 20000);
    // The box keeps its state for the next opening.
    fixture.DoubleClickPhrase(1);
    QVERIFY(fixture.Find<QCheckBox>(editor, "CheckBox1")->isChecked());
}

// With the box left unticked the change goes to each script that holds the same text, not to the
// open one alone.
void DialogsTest::ApplyToAllScriptsReplacesEveryEqualPhrase()
{
    GuiFixture fixture;
    WriteTwoScripts(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm2& editor = fixture.windows->form2;
    fixture.DoubleClickPhrase(1);
    // A new fixture starts with the box unticked. The state kept between openings does not carry
    // over from the test before.
    QVERIFY(!fixture.Find<QCheckBox>(editor, "CheckBox1")->isChecked());
    fixture.Find<PhraseBox>(editor, "Edit")->setText(QStringLiteral("Пока"));
    // The text stands in b.scr too: the change is confirmed first.
    fixture.prompts.confirmWithOk = true;
    QTest::mouseClick(fixture.Find<QPushButton>(editor, "Button1"), Qt::LeftButton);
    QCOMPARE(fixture.prompts.confirmations.size(), 1);
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("2 phrase(s) have changed in 2 file(s).")});
    // The phrase shrinks from 10 bytes to 4. In b.scr this moves the run behind it up by 6 bytes,
    // so comparing whole files also shows that what follows the phrase survived.
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript({kNamed, Russian("Пока")}));
    QCOMPARE(ReadWholeFile(fixture.File("b.scr")), TextRunScript({Russian("Пока"), Japanese("はい")}));
    QVERIFY(std::filesystem::exists(fixture.File("b.htm")));
}

// Neither a refused text nor a cancelled edit may leave a trace: the box returns to the old
// phrase, and no log or script is written.
void DialogsTest::EscapeCancelsAndAnUnstorableCharacterIsRefused()
{
    GuiFixture fixture;
    WriteTwoScripts(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm2& editor = fixture.windows->form2;
    fixture.DoubleClickPhrase(1);
    auto* edit = fixture.Find<PhraseBox>(editor, "Edit");

    // One character that cannot be stored refuses the whole text. The "ok " before it is not kept
    // either.
    edit->setText(QStringLiteral("ok ✓"));
    // The refusal follows once the box reads its text again.
    QCOMPARE(edit->text(), QStringLiteral("さようなら"));
    // The box is already restored at this point, but the message comes later from the event loop,
    // so the test has to wait for it.
    QTRY_COMPARE(fixture.prompts.messages.size(), 1);
    QVERIFY2(fixture.prompts.messages.front().contains(QStringLiteral("✓")),
             qPrintable(fixture.prompts.messages.front()));
    QCOMPARE(edit->text(), QStringLiteral("さようなら"));

    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!editor.isVisible());
    QVERIFY(fixture.Main().isEnabled());
    // The log is created by a change that was applied, so after a cancel the file must not exist
    // at all.
    QVERIFY(!std::filesystem::exists(fixture.File("update.log")));
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript({kNamed, kShared}));
}

// Renaming works on the name prefix and not on whole phrases, so phrases with different words
// after the same name all change.
void DialogsTest::NameEditorRenamesTheSpeakerEverywhere()
{
    GuiFixture fixture;
    WriteTwoScripts(fixture);
    // The same speaker with other words. An exact match on the phrase from a.scr would miss this
    // one.
    fixture.WriteFile("c.scr", TextRunScript({Concat({ToBytes("[ Mei ] : "), Japanese("はい")})}));
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm4& editor = fixture.windows->form4;

    fixture.RightClickPhrase(0);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edit Name"));
    QVERIFY(!fixture.Main().isEnabled());
    auto* name = fixture.Find<QLineEdit>(editor, "Edit1");
    QCOMPARE(name->text(), QStringLiteral("Mei"));  // without the blank that pads the odd name
    QCOMPARE(editor.focusWidget(), name);
    QVERIFY(!fixture.Find<QPushButton>(editor, "oButton")->isEnabled());

    name->setText(QStringLiteral("Мэй"));
    // The page reads the padding blank behind "й" in the letter's unit as nothing.
    QCOMPARE(fixture.Find<QLineEdit>(editor, "ReadableLine")->text(), QStringLiteral("[ Мэй] : "));
    QVERIFY(fixture.Find<QPushButton>(editor, "oButton")->isEnabled());
    bool editorShownBehindCount = true;
    fixture.prompts.onMessage = [&](const QString&) { editorShownBehindCount = editor.isVisible(); };
    QTest::keyClick(name, Qt::Key_Return);
    // The count covers a.scr and c.scr. b.scr has no named phrase and must come through unchanged.
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("2 names have changed in 2 file(s).")});
    QVERIFY(!editorShownBehindCount);
    QVERIFY(!editor.isVisible());
    QVERIFY(fixture.Main().isEnabled());
    // The new name is 3 bytes long, an odd length like "Mei", so it too gets a padding blank
    // before the bracket: 2 + 3 + 5 = 10 bytes, as long as the old prefix.
    const Bytes renamed = Concat({ToBytes("[ "), Russian("Мэй"), ToBytes(" ] : ")});
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript({Concat({renamed, Japanese("こんにちは")}), kShared}));
    QCOMPARE(ReadWholeFile(fixture.File("b.scr")), TextRunScript({kShared, Japanese("はい")}));
    QCOMPARE(ReadWholeFile(fixture.File("c.scr")), TextRunScript({Concat({renamed, Japanese("はい")})}));
    auto* list = fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");
    QVERIFY(list->topLevelItem(0)->text(1).contains(QStringLiteral("[ Мэй ] : こんにちは")));
}

void DialogsTest::RightClickOnAPhraseWithoutANameSaysSo()
{
    GuiFixture fixture;
    WriteTwoScripts(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    fixture.RightClickPhrase(1);
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("Phrase contains not any name!")});
    QVERIFY(!fixture.windows->form4.isVisible());
    QVERIFY(fixture.Main().isEnabled());
    // Where no line lies under the pointer nothing opens.
    QTest::mouseClick(ListViewport(fixture), Qt::RightButton, {}, QPoint(5, ListViewport(fixture)->height() - 3));
    // Messages pile up in the list, so a size still at 1 means that the click on empty space added
    // none.
    QCOMPARE(fixture.prompts.messages.size(), 1);
    QVERIFY(!fixture.windows->form4.isVisible());
    QVERIFY(fixture.Main().isEnabled());
    // A left click only selects.
    auto* list = fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    QVERIFY(!fixture.windows->form2.isVisible());
    QVERIFY(!fixture.windows->form4.isVisible());
}

// Replays a log from another folder. The first record is accepted and the second skipped, so the
// final files show the one change without the other.
void DialogsTest::UpdateDialogReplaysTheLogWithOkSkipAndExit()
{
    GuiFixture fixture;
    WriteTwoScripts(fixture);
    // Two records: the shared phrase everywhere, then the named one alone.
    const Bytes farewell = Russian("Пока");
    const Bytes greeting = Concat({ToBytes("[ Mei ] : "), Russian("Привет")});
    const std::string log = "a.scr\r\n" + ToString(farewell) + "\r\n2\r\n0\r\n" + "a.scr\r\n" + ToString(greeting) +
                            "\r\n1\r\n1\r\n";
    // The folder holds its own copies of the scripts beside the log. Those are the ones to change,
    // while the scripts in the folder opened first must stay as they are.
    std::filesystem::create_directory(fixture.File("team"));
    WriteWholeFile(fixture.File("team") / "a.scr", TextRunScript({kNamed, kShared}));
    WriteWholeFile(fixture.File("team") / "b.scr", TextRunScript({kShared}));
    WriteWholeFile(fixture.File("team") / "update.log", AsBytes(log));
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm5& dialog = fixture.windows->form5;

    // Cancelling the chooser does nothing.
    fixture.Main().findChild<QAction*>(QStringLiteral("Update1"))->trigger();
    // No file is queued for the chooser, which stands for a cancel. The filter is recorded all the
    // same.
    QCOMPARE(fixture.prompts.filters, QStringList{QStringLiteral("Updates|*.log")});
    QVERIFY(!dialog.isVisible());

    fixture.prompts.filesToChoose << QString::fromStdString((fixture.File("team") / "update.log").string());
    fixture.Main().findChild<QAction*>(QStringLiteral("Update1"))->trigger();
    QVERIFY(dialog.isVisible());
    QVERIFY(!fixture.Main().isEnabled());
    // Choosing a log moves the working folder to the folder of that log, so the script names in
    // its records are looked up there.
    QCOMPARE(fixture.State().workDir, fixture.File("team"));
    QCOMPARE(fixture.Find<QPlainTextEdit>(dialog, "Memo1")->toPlainText(), View(kShared));
    QCOMPARE(fixture.Find<QPlainTextEdit>(dialog, "Memo2")->toPlainText(), View(farewell));
    QCOMPARE(fixture.Find<QLabel>(dialog, "Memo2Readable")->text(), QStringLiteral("Пока"));
    // The last line of the first record is 0, which means every equal phrase, so the box is
    // unticked. The second record ends in 1 and ticks it.
    QVERIFY(!fixture.Find<QCheckBox>(dialog, "CheckBox1")->isChecked());
    auto* context = fixture.Find<QLabel>(dialog, "RecordContext");
    QCOMPARE(context->text(), QStringLiteral("a.scr, phrase 2 · record 1 of 2"));

    QTest::mouseClick(fixture.Find<QPushButton>(dialog, "Button1"), Qt::LeftButton);
    // The two changes are phrase 2 of team/a.scr and the one phrase of team/b.scr. Accepting a
    // record also moves the dialog on to the next.
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("2 phrase(s) have changed in 2 file(s).")});
    QCOMPARE(ReadWholeFile(fixture.File("team") / "b.scr"), TextRunScript({farewell}));
    QCOMPARE(fixture.Find<QPlainTextEdit>(dialog, "Memo2")->toPlainText(), View(greeting));
    QVERIFY(fixture.Find<QCheckBox>(dialog, "CheckBox1")->isChecked());
    QCOMPARE(context->text(), QStringLiteral("a.scr, phrase 1 · record 2 of 2"));

    QTest::mouseClick(fixture.Find<QPushButton>(dialog, "Button3"), Qt::LeftButton);
    // Skipping the last record ends the log with the same message as accepting it. The dialog
    // stays open, but both buttons are disabled and the fields are empty.
    QCOMPARE(fixture.prompts.messages.last(), QStringLiteral("Updates accepted!"));
    QVERIFY(!fixture.Find<QPushButton>(dialog, "Button1")->isEnabled());
    QVERIFY(!fixture.Find<QPushButton>(dialog, "Button3")->isEnabled());
    QVERIFY(fixture.Find<QPlainTextEdit>(dialog, "Memo1")->toPlainText().isEmpty());
    QVERIFY(context->text().isEmpty());

    QTest::mouseClick(fixture.Find<QPushButton>(dialog, "Button2"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Leaving after changes writes the pages of the log's folder.
    QVERIFY(std::filesystem::exists(fixture.File("team") / "b.htm"));
    // Writing the pages has brought up the progress window, and the main window is usable again
    // once that is closed.
    QTest::keyClick(&fixture.windows->form3, Qt::Key_Escape);
    QVERIFY(fixture.Main().isEnabled());
    // The greeting was skipped, so the first phrase is still the original one.
    QCOMPARE(ReadWholeFile(fixture.File("team") / "a.scr"), TextRunScript({kNamed, farewell}));
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript({kNamed, kShared}));
}

// Files are deleted before each command that should bring them back, so finding them afterwards
// proves that the command ran and not just that an earlier step had left them.
void DialogsTest::PackAndUnpackCommandsRunFromTheirMenus()
{
    GuiFixture fixture;
    WriteTwoScripts(fixture);
    fixture.Open();
    fixture.ClickFile("b.scr");
    TForm1& main = fixture.Main();

    QTest::keyClick(&main, Qt::Key_F8);
    QVERIFY(fixture.windows->form3.isVisible());
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("WARNING! Number of files does not match!")});
    QVERIFY(std::filesystem::exists(fixture.File("message.arc")));
    QVERIFY(std::filesystem::exists(fixture.File("a.mes")));
    QTest::keyClick(&fixture.windows->form3, Qt::Key_Escape);

    std::filesystem::remove(fixture.File("a.scr"));
    fixture.prompts.messages.clear();
    fixture.prompts.filesToChoose << QString::fromStdString(fixture.File("a.mes").string());
    main.findChild<QAction*>(QStringLiteral("Unpackmes2"))->trigger();
    QCOMPARE(fixture.prompts.filters, QStringList{QStringLiteral("Scripts packed|*.mes")});
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("Done!")});
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript({kNamed, kShared}));
    // Unpacking also refreshes the file list: a.scr is back beside b.scr, and the .mes and .arc
    // files are not counted.
    QCOMPARE(fixture.Find<QListWidget>(main, "FileListBox1")->count(), 2);

    // "Unpack all mes" decodes every compressed script, then writes all pages.
    std::filesystem::remove(fixture.File("b.scr"));
    std::filesystem::remove(fixture.File("b.htm"));
    main.findChild<QAction*>(QStringLiteral("Unpackmes1"))->trigger();
    QVERIFY(fixture.windows->form3.isVisible());
    QCOMPARE(ReadWholeFile(fixture.File("b.scr")), TextRunScript({kShared, Japanese("はい")}));
    QVERIFY(std::filesystem::exists(fixture.File("b.htm")));
    QTest::keyClick(&fixture.windows->form3, Qt::Key_Escape);
    QVERIFY(main.isEnabled());

    // The same three by their keys: Extract (Ctrl+E), Unpack all mes
    // (Ctrl+Shift+U) and Update (Ctrl+U), which asks for a log first.
    std::filesystem::remove(fixture.File("a.mes"));
    // Cleared so that the "Done!" expected next cannot be the one left by the earlier unpacking.
    fixture.prompts.messages.clear();
    QTest::keySequence(&main, QKeySequence(QStringLiteral("Ctrl+E")));
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("Done!")});
    QVERIFY(std::filesystem::exists(fixture.File("a.mes")));
    std::filesystem::remove(fixture.File("b.scr"));
    QTest::keySequence(&main, QKeySequence(QStringLiteral("Ctrl+Shift+U")));
    QVERIFY(fixture.windows->form3.isVisible());
    QCOMPARE(ReadWholeFile(fixture.File("b.scr")), TextRunScript({kShared, Japanese("はい")}));
    QTest::keyClick(&fixture.windows->form3, Qt::Key_Escape);
    QTest::keySequence(&main, QKeySequence(QStringLiteral("Ctrl+U")));
    // The list still holds the filter of the .mes chooser from earlier in this test, so just the
    // last entry is compared.
    QCOMPARE(fixture.prompts.filters.last(), QStringLiteral("Updates|*.log"));
}

void DialogsTest::EveryDialogButtonHasALetterOfItsOwnAndAltChoosesIt()
{
    GuiFixture fixture;
    WriteTwoScripts(fixture);
    fixture.Open();
    // The forms have different types, so the element type must be spelled out for the list to hold
    // them as plain widgets.
    for (QWidget* dialog : std::initializer_list<QWidget*>{&fixture.windows->form2, &fixture.windows->form3,
                                                           &fixture.windows->form4, &fixture.windows->form5}) {
        // Starts empty for each dialog: two dialogs may share a letter, two buttons of one dialog
        // may not.
        QString letters;
        // The search goes through nested children too, and check boxes count as buttons, so they
        // also need a letter.
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            const QString text = button->text();
            const qsizetype mark = text.indexOf(u'&');
            // The second condition keeps the next line from reading past the end when the mark is
            // the last character.
            QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(dialog->objectName() + u' ' + text));
            // Alt shortcuts ignore case, so "&O" and "&o" would clash and are compared as one
            // letter.
            const QChar letter = text[mark + 1].toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(dialog->objectName() + u' ' + text));
            letters += letter;
        }
    }
    // Alt+O in the phrase editor ticks "Only this phrase"; the caption reads as before.
    fixture.ClickFile("a.scr");
    fixture.DoubleClickPhrase(1);
    TForm2& editor = fixture.windows->form2;
    auto* only = fixture.Find<QCheckBox>(editor, "CheckBox1");
    // text() returns a copy, so removing the mark here does not touch the caption of the widget.
    QCOMPARE(only->text().remove(u'&'), QStringLiteral("Only this phrase"));
    QVERIFY(!only->isChecked());
    // Shortcuts reach the active window, so sending the keys before activation could lose them.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QTest::keySequence(&editor, QKeySequence(QStringLiteral("Alt+O")));
    QTRY_VERIFY(only->isChecked());  // a mnemonic clicks as a button shows it pressed: a moment later
    QTest::keySequence(&editor, QKeySequence(QStringLiteral("Alt+C")));
    QTRY_VERIFY(!editor.isVisible());
}

// The table of which widget shows which field is what the windows build.
void DialogsTest::EveryWidgetTheTableNamesIsInItsWindow()
{
    GuiFixture fixture;
    fixture.Open();
    const struct {
        QWidget* window;
        std::span<const FieldWidget> widgets;
    } windows[] = {
        {&fixture.windows->form2, kPhraseEditorWidgets},
        {&fixture.windows->form3, kProgressWindowWidgets},
        {&fixture.windows->form4, kNameEditorWidgets},
        {&fixture.windows->form5, kUpdateDialogWidgets},
    };
    // The search is by object name, so renaming a widget in a form without changing its table
    // entry fails here, and the message names both the window and the widget.
    for (const auto& window : windows) {
        for (const FieldWidget& shown : window.widgets) {
            QVERIFY2(window.window->findChild<QWidget*>(QString::fromLatin1(shown.widget)) != nullptr,
                     qPrintable(window.window->objectName() + u' ' + QString::fromLatin1(shown.widget)));
        }
    }
}

int main(int argc, char* argv[])
{
    DialogsTest tests;
    return RunGuiTests(argc, argv, tests);
}

#include "DialogsTest.moc"
