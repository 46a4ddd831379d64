// The ways a translator goes through a script in the phrase editor, driven
// by the keyboard alone: the place in the phrase list after Apply and after
// Undo, messages over the editor that opened them, the question before a
// change spreads, the rename shortcut and the live page.
#include "GuiTestSupport.h"

#include "base/FileIo.h"
#include "gui/PhraseListText.h"
#include "gui/PreviewBrowser.h"
#include "shell/OriginalCapture.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace orvane;
using namespace orvane::gui;
using namespace orvane::gui::test;

namespace {

// Ten phrases "一" … "十" in a.scr; b.scr holds the fourth one too.
std::vector<Bytes> TenPhrases()
{
    std::vector<Bytes> phrases;
    for (const char* number : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"}) {
        phrases.push_back(Japanese(number));
    }
    return phrases;
}

QTreeWidget* PhraseListOf(GuiFixture& fixture)
{
    return fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");
}

int CurrentRow(GuiFixture& fixture)
{
    QTreeWidget* list = PhraseListOf(fixture);
    return list->indexOfTopLevelItem(list->currentItem());
}

// The first script chosen from the keyboard: the file list has the focus,
// Enter chooses the line it stands on.
void ChooseFirstScriptByKeys(GuiFixture& fixture)
{
    auto* files = fixture.Find<QListWidget>(fixture.Main(), "FileListBox1");
    files->setFocus();
    QTest::keyClick(files, Qt::Key_Return);
    QTRY_VERIFY(PhraseListOf(fixture)->isEnabled());
    PhraseListOf(fixture)->setFocus();
}

// Moves the phrase list's selection with Down from where it stands.
void PressDown(GuiFixture& fixture, int times)
{
    for (int step = 0; step < times; ++step) QTest::keyClick(PhraseListOf(fixture), Qt::Key_Down);
}

// Home, then Down to line `row` (from 0).
void GoToPhrase(GuiFixture& fixture, int row)
{
    QTest::keyClick(PhraseListOf(fixture), Qt::Key_Home);
    PressDown(fixture, row);
}

QWidget* EditBox(GuiFixture& fixture)
{
    return fixture.Find<QWidget>(fixture.windows->form2, "Edit");
}

// Opens the editor on the selected phrase with Enter, types `text` in place
// of the phrase, and applies it with Enter.
void ReplaceSelectedByKeys(GuiFixture& fixture, const QString& text)
{
    QTest::keyClick(PhraseListOf(fixture), Qt::Key_Return);
    QVERIFY(fixture.windows->form2.isVisible());
    QWidget* box = EditBox(fixture);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    TypeText(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace

class TranslatorPathsTest : public QObject {
    Q_OBJECT
private slots:
    void ApplyKeepsThePlaceSoDownAndEnterEditTheNextPhrase();
    void UndoAndRedoShowTheScriptAndPhraseTheyChanged();
    void AnEditorsMessageIsShownOverTheEditorWhichKeepsTheKeyboard();
    void ThePageReadsTheTypedTextBeforeApplyAndTheOldTextAfterCancel();
    void AMisspeltWordIsUnderlinedAndItsMenuReplacesItOrAddsItToTheWordList();
    void ALongRunWrapsInTheBoxWhichTakesNoLineBreak();
    void TheRenameShortcutsOpenTheNameEditorWhichCountsItsReachBeforeOk();
    void TheListGivesTheTextTheWidthAndTheFilterCountsItsHits();
    void ApplyWritesTheFilesOrvaneCliReplaceWrites_data();
    void ApplyWritesTheFilesOrvaneCliReplaceWrites();
};

void TranslatorPathsTest::ApplyKeepsThePlaceSoDownAndEnterEditTheNextPhrase()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript(TenPhrases()));
    fixture.Open();
    ChooseFirstScriptByKeys(fixture);
    fixture.windows->form2.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);

    GoToPhrase(fixture, 4);
    QCOMPARE(CurrentRow(fixture), 4);
    ReplaceSelectedByKeys(fixture, QStringLiteral("Пять"));
    QVERIFY(!fixture.windows->form2.isVisible());
    // The applied phrase is still selected, and the keyboard is back on the list.
    QCOMPARE(CurrentRow(fixture), 4);
    QTRY_COMPARE(fixture.Main().focusWidget(), static_cast<QWidget*>(PhraseListOf(fixture)));

    PressDown(fixture, 1);
    ReplaceSelectedByKeys(fixture, QStringLiteral("Шесть"));
    QCOMPARE(CurrentRow(fixture), 5);
    std::vector<Bytes> expected = TenPhrases();
    expected[4] = Russian("Пять");
    expected[5] = Russian("Шесть ");  // an odd phrase gets a blank to fill its last unit
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript(expected));
    // The selected line stays in view.
    QTreeWidget* list = PhraseListOf(fixture);
    QVERIFY(list->viewport()->rect().intersects(list->visualItemRect(list->currentItem())));
}

void TranslatorPathsTest::UndoAndRedoShowTheScriptAndPhraseTheyChanged()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript(TenPhrases()));
    fixture.WriteFile("b.scr", TextRunScript({Japanese("はい"), Japanese("いいえ"), Japanese("四")}));
    // b.scr's page stands before the change: choosing the script after the
    // undo finds it and writes nothing that would bar the redo.
    fixture.WriteFile("b.htm", {});
    fixture.Open();
    ChooseFirstScriptByKeys(fixture);
    fixture.prompts.confirmWithOk = true;

    // Phrase 4 of a.scr is phrase 3 of b.scr too; the change reaches both.
    GoToPhrase(fixture, 3);
    ReplaceSelectedByKeys(fixture, QStringLiteral("Четыре"));
    QCOMPARE(ReadWholeFile(fixture.File("b.scr")),
             TextRunScript({Japanese("はい"), Japanese("いいえ"), Russian("Четыре")}));
    // Elsewhere in the list, then in b.scr: Undo comes back to what it changed.
    QTRY_VERIFY(fixture.Main().isActiveWindow());
    PressDown(fixture, 5);
    QCOMPARE(CurrentRow(fixture), 8);
    QTest::keyClick(PhraseListOf(fixture), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript(TenPhrases()));
    QCOMPARE(fixture.State().selectedScriptName, fixture.State().InWorkDir("a.scr").string());
    QCOMPARE(CurrentRow(fixture), 3);

    // From b.scr, a redo shows b.scr's phrase it changed there.
    auto* files = fixture.Find<QListWidget>(fixture.Main(), "FileListBox1");
    files->setFocus();
    QTest::keyClick(files, Qt::Key_Down);
    QTRY_COMPARE(fixture.State().selectedScriptName, fixture.State().InWorkDir("b.scr").string());
    QTest::keyClick(PhraseListOf(fixture), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(ReadWholeFile(fixture.File("b.scr")),
             TextRunScript({Japanese("はい"), Japanese("いいえ"), Russian("Четыре")}));
    QCOMPARE(fixture.State().selectedScriptName, fixture.State().InWorkDir("b.scr").string());
    QCOMPARE(CurrentRow(fixture), 2);
    QCOMPARE(fixture.Main().focusWidget(), static_cast<QWidget*>(PhraseListOf(fixture)));
}

void TranslatorPathsTest::AnEditorsMessageIsShownOverTheEditorWhichKeepsTheKeyboard()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript(TenPhrases()));
    fixture.Open();
    ChooseFirstScriptByKeys(fixture);
    GoToPhrase(fixture, 2);
    QTest::keyClick(PhraseListOf(fixture), Qt::Key_Return);
    TForm2& editor = fixture.windows->form2;
    QVERIFY(editor.isVisible());

    // "é" has no place in the game's code pages: the refusal is the editor's.
    TypeText(EditBox(fixture), QStringLiteral("é"));
    QTRY_COMPARE(fixture.prompts.messages.size(), 1);
    QVERIFY2(fixture.prompts.messages.front().contains(QStringLiteral("é")),
             qPrintable(fixture.prompts.messages.front()));
    QCOMPARE(fixture.prompts.messageParents.front(), static_cast<QWidget*>(&editor));
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.focusWidget(), EditBox(fixture));
    TypeText(EditBox(fixture), QStringLiteral("Да"));
    QTest::keyClick(EditBox(fixture), Qt::Key_Return);
    // The closing count, after the editor has gone, is the main window's.
    QCOMPARE(fixture.prompts.messageParents.back(), static_cast<QWidget*>(&fixture.Main()));
}

void TranslatorPathsTest::ThePageReadsTheTypedTextBeforeApplyAndTheOldTextAfterCancel()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript(TenPhrases()));
    fixture.Open();
    ChooseFirstScriptByKeys(fixture);
    QVERIFY(fixture.WaitForPage(QStringLiteral("/a.htm")));
    GoToPhrase(fixture, 6);
    QTest::keyClick(PhraseListOf(fixture), Qt::Key_Return);
    QWidget* box = EditBox(fixture);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TypeText(box, QStringLiteral("Семь"));

    // The page as Apply would write it, with nothing written yet.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.PageText().contains(QStringLiteral("Семь")), 20000);
    QVERIFY(!fixture.PageText().contains(QStringLiteral("七")));
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript(TenPhrases()));
    QVERIFY(!std::filesystem::exists(fixture.File("update.log")));

    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!fixture.windows->form2.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(fixture.PageText().contains(QStringLiteral("七")), 20000);
    QVERIFY(!fixture.PageText().contains(QStringLiteral("Семь")));
}

namespace {

// The marks the box draws under its text: (first, count) of each.
QList<QPair<int, int>> UnderlinedRanges(QWidget* box)
{
    QList<QPair<int, int>> ranges;
    for (const QTextEdit::ExtraSelection& mark : static_cast<QPlainTextEdit*>(box)->extraSelections()) {
        ranges << qMakePair(mark.cursor.selectionStart(), mark.cursor.selectionEnd() - mark.cursor.selectionStart());
    }
    return ranges;
}

// Opens the box's menu with Shift+F10 at the cursor and returns it.
QMenu* OpenBoxMenu(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

}  // namespace

void TranslatorPathsTest::AMisspeltWordIsUnderlinedAndItsMenuReplacesItOrAddsItToTheWordList()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript(TenPhrases()));
    fixture.Open();
    ChooseFirstScriptByKeys(fixture);
    GoToPhrase(fixture, 0);
    QTest::keyClick(PhraseListOf(fixture), Qt::Key_Return);
    auto* box = static_cast<QPlainTextEdit*>(EditBox(fixture));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TypeText(box, QStringLiteral("Превет, Харуто"));
    QCOMPARE(UnderlinedRanges(box), (QList<QPair<int, int>>{{0, 6}, {8, 6}}));

    // On the first word: Enter takes the speller's first suggestion.
    QTest::keyClick(box, Qt::Key_Home);
    QMenu* menu = OpenBoxMenu(box);
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->activeAction(), menu->actions().first());
    // The speller's suggestions come first; the keyboard goes down to "Привет".
    for (int step = 0; menu->activeAction()->text() != QStringLiteral("Привет"); ++step) {
        QVERIFY2(step < 8, "no suggestion Привет");
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(box->toPlainText(), QStringLiteral("Привет, Харуто"));
    QCOMPARE(UnderlinedRanges(box), (QList<QPair<int, int>>{{8, 6}}));

    // On the name: "Add to dictionary" writes the team's word list.
    QTest::keyClick(box, Qt::Key_End);
    menu = OpenBoxMenu(box);
    QVERIFY(menu != nullptr);
    while (menu->activeAction() == nullptr || menu->activeAction()->objectName() != QStringLiteral("AddToDictionary")) {
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(UnderlinedRanges(box).isEmpty());
    QCOMPARE(ToString(ReadWholeFile(fixture.File("spelling.dic"))), std::string("Харуто\n"));
    // One change of the folder, which Undo takes back.
    QCOMPARE(fixture.Main().Action("Undo1")->text(), QStringLiteral("&Undo add Харуто to spelling.dic"));
    QCOMPARE(fixture.windows->form2.focusWidget(), static_cast<QWidget*>(box));
}

void TranslatorPathsTest::ALongRunWrapsInTheBoxWhichTakesNoLineBreak()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript(TenPhrases()));
    fixture.Open();
    ChooseFirstScriptByKeys(fixture);
    GoToPhrase(fixture, 1);
    QTest::keyClick(PhraseListOf(fixture), Qt::Key_Return);
    auto* box = static_cast<QPlainTextEdit*>(EditBox(fixture));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // 250 characters: a sentence of the longest kind a run holds.
    const QString sentence = QStringLiteral("Мы шли по берегу моря и говорили о том, что будет завтра. ").repeated(4) +
                             QStringLiteral("Конец пути близок.");
    TypeText(box, sentence.left(250));
    QCOMPARE(box->toPlainText().size(), 250);
    // Seen whole: several lines of the box, none of them scrolled away.
    QVERIFY(box->document()->documentLayout()->documentSize().height() > 2);
    QVERIFY(box->blockCount() == 1);
    QVERIFY(box->verticalScrollBar()->maximum() == 0);
    QVERIFY(box->width() >= 600);

    // A pasted line break is a blank (Enter, with Shift or without, applies).
    QApplication::clipboard()->setText(QStringLiteral("раз\nдва"));
    if (QApplication::clipboard()->text() == QStringLiteral("раз\nдва")) {  // a platform with a clipboard
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QStringLiteral("раз два"));
    }
}

void TranslatorPathsTest::TheRenameShortcutsOpenTheNameEditorWhichCountsItsReachBeforeOk()
{
    GuiFixture fixture;
    const Bytes tag = ToBytes("[ Mei ] : ");
    fixture.WriteFile("a.scr",
                      TextRunScript({Japanese("一"), Concat({tag, Japanese("二")}), Concat({tag, Japanese("三")})}));
    fixture.WriteFile("b.scr", TextRunScript({Concat({tag, Japanese("四")})}));
    fixture.Open();
    ChooseFirstScriptByKeys(fixture);
    TForm4& editor = fixture.windows->form4;
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_R, Qt::ControlModifier}, {Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& [key, modifiers] : keys) {
        GoToPhrase(fixture, 2);
        QTest::keyClick(PhraseListOf(fixture), key, modifiers);
        QVERIFY2(editor.isVisible(), qPrintable(QKeySequence(key | modifiers).toString()));
        // The name as typed, without the blank that pads it to whole units.
        QCOMPARE(fixture.Find<QLineEdit>(editor, "Edit1")->text(), QStringLiteral("Mei"));
        QCOMPARE(fixture.Find<QLabel>(editor, "ReachLine")->text(), QStringLiteral("3 places in 2 scripts"));
        QCOMPARE(editor.focusWidget(), static_cast<QWidget*>(fixture.Find<QLineEdit>(editor, "Edit1")));
        QTest::keyClick(fixture.Find<QLineEdit>(editor, "Edit1"), Qt::Key_Escape);
        QVERIFY(!editor.isVisible());
    }
    // A phrase without a name says so, as a right click does, and opens nothing.
    GoToPhrase(fixture, 0);
    QTest::keyClick(PhraseListOf(fixture), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!editor.isVisible());
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("Phrase contains not any name!")});
}

void TranslatorPathsTest::TheListGivesTheTextTheWidthAndTheFilterCountsItsHits()
{
    GuiFixture fixture;
    const Bytes script = TextRunScript(TenPhrases());
    fixture.WriteFile("a.scr", script);
    fixture.Open();
    ChooseFirstScriptByKeys(fixture);
    QTreeWidget* list = PhraseListOf(fixture);
    // No original kept: the text column has the list's width to itself.
    QVERIFY(list->isColumnHidden(kOriginalColumn));
    QVERIFY(list->columnWidth(kReadableColumn) > list->viewport()->width() * 9 / 10);
    QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
    QCOMPARE(list->topLevelItem(4)->toolTip(kReadableColumn), list->topLevelItem(4)->text(kReadableColumn));

    // Ctrl+F, a pattern typed: the hits beside it.
    auto* hits = fixture.Find<QLabel>(fixture.Main(), "FilterHits");
    QCOMPARE(hits->text(), QString());
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    TypeText(fixture.Main().focusWidget(), QStringLiteral("五"));
    QTRY_COMPARE(hits->text(), QStringLiteral("1 of 10"));
    QTest::keyClick(fixture.Main().focusWidget(), Qt::Key_Backspace);
    QTRY_COMPARE(hits->text(), QString());

    // With the original kept, the original column shares the width.
    KeepOriginal(fixture.Dir(), "test", {{"a.scr", script}}, "2026-12-22T07:43:00Z");
    QTest::keyClick(fixture.Find<QListWidget>(fixture.Main(), "FileListBox1"), Qt::Key_Return);
    QVERIFY(!list->isColumnHidden(kOriginalColumn));
}

void TranslatorPathsTest::ApplyWritesTheFilesOrvaneCliReplaceWrites_data()
{
    QTest::addColumn<bool>("onlyThisPhrase");
    QTest::addColumn<bool>("fit");
    QTest::newRow("every script") << false << false;
    QTest::newRow("only this phrase") << true << false;
    QTest::newRow("fit typed text") << false << true;
}

// The same text typed in the editor and given to `orvane-cli replace`, on
// two copies of one game, leaves the same bytes in every file either wrote.
void TranslatorPathsTest::ApplyWritesTheFilesOrvaneCliReplaceWrites()
{
    QFETCH(bool, onlyThisPhrase);
    QFETCH(bool, fit);
    const Bytes tag = ToBytes("[ Mei ] : ");
    const Bytes shared = Concat({tag, Japanese("五")});
    const Bytes a = TextRunScript({Japanese("一"), Japanese("二"), shared, Japanese("三")});
    const Bytes b = TextRunScript({shared, Japanese("四")});
    const QString text = QStringLiteral("Ну, я пойду");

    QTemporaryDir cliDir;
    WriteWholeFile(std::filesystem::path(cliDir.path().toStdString()) / "a.scr", a);
    WriteWholeFile(std::filesystem::path(cliDir.path().toStdString()) / "b.scr", b);
    QStringList arguments{QStringLiteral("-C"),
                          cliDir.path(),
                          QStringLiteral("replace"),
                          QStringLiteral("a.scr"),
                          QStringLiteral("3"),
                          QStringLiteral("--text"),
                          text,
                          QStringLiteral("--quiet")};
    if (onlyThisPhrase) arguments << QStringLiteral("--only-this");
    if (fit) arguments << QStringLiteral("--fit");
    QProcess cli;
    cli.start(QStringLiteral(ORVANE_CLI_PATH), arguments);
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);

    GuiFixture fixture;
    fixture.WriteFile("a.scr", a);
    fixture.WriteFile("b.scr", b);
    fixture.Open();
    fixture.prompts.confirmWithOk = true;
    ChooseFirstScriptByKeys(fixture);
    GoToPhrase(fixture, 2);
    QTest::keyClick(PhraseListOf(fixture), Qt::Key_Return);
    TForm2& editor = fixture.windows->form2;
    QVERIFY(editor.isVisible());
    QWidget* box = EditBox(fixture);
    // The boxes by their letters; the keyboard stays in the text.
    QTRY_VERIFY(editor.isActiveWindow());
    // A mnemonic clicks as a button shows it pressed: a moment later.
    if (onlyThisPhrase) QTest::keySequence(&editor, QKeySequence(QStringLiteral("Alt+O")));
    if (fixture.Find<QCheckBox>(editor, "FitTypedText")->isChecked() != fit) {
        QTest::keySequence(&editor, QKeySequence(QStringLiteral("Alt+T")));
    }
    QTRY_COMPARE(fixture.Find<QCheckBox>(editor, "CheckBox1")->isChecked(), onlyThisPhrase);
    QTRY_COMPARE(fixture.Find<QCheckBox>(editor, "FitTypedText")->isChecked(), fit);
    QTRY_COMPARE(editor.focusWidget(), box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TypeText(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!editor.isVisible());

    const std::filesystem::path cliFolder = cliDir.path().toStdString();
    for (const char* name : {"a.scr", "b.scr", "a.htm", "update.log"}) {
        QVERIFY2(ReadWholeFile(fixture.File(name)) == ReadWholeFile(cliFolder / name), name);
    }
    QCOMPARE(std::filesystem::exists(cliFolder / "b.htm"), !onlyThisPhrase);
    if (!onlyThisPhrase) QVERIFY(ReadWholeFile(fixture.File("b.htm")) == ReadWholeFile(cliFolder / "b.htm"));
    QCOMPARE(ReadWholeFile(fixture.File("b.scr")) == b, onlyThisPhrase);
}

int main(int argc, char* argv[])
{
    TranslatorPathsTest tests;
    return RunGuiTests(argc, argv, tests);
}

#include "TranslatorPathsTest.moc"
