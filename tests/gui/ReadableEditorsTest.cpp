// The readable face of the windows: the phrase editor with the original
// beside the phrase, its warnings and Fit, the phrase list's original column,
// View > "Show stored bytes" and File > "Set original game…".
#include "GuiTestSupport.h"

#include "gui/PhraseBox.h"

#include "base/FileIo.h"
#include "gui/StoredText.h"
#include "gui/ViewSettings.h"
#include "shell/OriginalCapture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace orvane;
using namespace orvane::gui;
using namespace orvane::gui::test;

namespace {

// 筧 has the lead byte 0xE2, a Windows-1251 letter: read as the page does, it
// would be "вЁ".
const Bytes kNamed = Concat({ToBytes("[ Mei ] : "), Japanese("筧さん、こんにちは")});
// Ten bytes, five units, and no name tag in front. The tests use it where a run has to be
// untagged, and as the second run that an edit of the first one must leave alone.
const Bytes kShared = Japanese("さようなら");
// 23 characters, each one byte in Windows-1251, so the text has an odd length and its last byte
// stands alone in a two-byte unit.
const QString kTyped = QStringLiteral("Я на вокзале, а ты где?");
// How the page reads kFitted: the two-byte blank 0x81 0x40 shows as a wide blank and 0x81 0x48 as
// a wide question mark. A blank that only fills up a letter's unit, as in 0xdf 0x20 for "Я", does
// not appear. The pair 0x2c 0x20 reads as the comma and its blank.
const QString kFitReading = QStringLiteral("Я　на　вокзале, а　ты　где？");
// Fit's layout of kTyped.
const Bytes kFitted = {0xdf, 0x20, 0x81, 0x40, 0xed, 0xe0, 0x81, 0x40, 0xe2, 0xee, 0xea, 0xe7, 0xe0, 0xeb, 0xe5, 0x20,
                       0x2c, 0x20, 0xe0, 0x20, 0x81, 0x40, 0xf2, 0xfb, 0x81, 0x40, 0xe3, 0xe4, 0xe5, 0x20, 0x81, 0x48};

// Leaves a.scr and its kept original identical, so no run counts as changed yet. A test that needs
// a changed run overwrites a.scr after this call, because the original must be taken from the
// Japanese script.
void WriteGameWithOriginal(const GuiFixture& fixture)
{
    const Bytes script = TextRunScript({kNamed, kShared});
    fixture.WriteFile("a.scr", script);
    KeepOriginal(fixture.Dir(), "test", {{"a.scr", script}}, "2026-12-22T07:43:00Z");
}

// Each row carries three texts: column 0 the stored bytes as a code-page view, column 1 the
// readable text and column 2 the original, filled only for a changed run. Column 0 is hidden
// unless stored bytes are shown.
QTreeWidget* PhraseListOf(GuiFixture& fixture)
{
    return fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. Each slot builds its own
// GuiFixture, so no script or window passes from one to the next. A setting changed through a free
// function is not tied to a fixture, and the slot that changes it has to set it back.
class ReadableEditorsTest : public QObject {
    Q_OBJECT
private slots:
    void PhraseEditorShowsTheOriginalAndWarnsOfTypedRussianUntilCtrlLFitsIt();
    void WithoutAnOriginalThePhraseEditorSaysSo();
    void PhraseEditorWarnsOfTypedQuotesNotOfTheChosenStyle();
    void APhraseStoredByFitOpensAsTypedAndApplyingItChangesNothing();
    void TheFitTypedTextSettingIsRememberedAndStoresTypingByFit();
    void ThePhraseListReadsOriginalRunsAsJapaneseAndShowsTheOriginalOfChangedOnes();
    void ShowStoredBytesSwitchesTheListAndTheEditorToTheByteView();
    void SetOriginalGameKeepsTheFolderOfTheChosenScript();
    void NameEditorShowsTheOriginalSpeakerAndTakesATypedName();
};

// Follows one edit from opening to the file: the untouched phrase, the typed text with its
// warning, the layout by Ctrl+L, then the bytes that Enter writes.
void ReadableEditorsTest::PhraseEditorShowsTheOriginalAndWarnsOfTypedRussianUntilCtrlLFitsIt()
{
    GuiFixture fixture;
    WriteGameWithOriginal(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm2& editor = fixture.windows->form2;
    fixture.DoubleClickPhrase(0);
    QVERIFY(editor.isVisible());
    // Typing stored as the phrase editor stores it, without Fit.
    auto* fitTyped = fixture.Find<QCheckBox>(editor, "FitTypedText");
    // With Fit on, typing is laid out at once and the warning stays hidden, so this test would
    // have nothing to see. click() is used because it emits clicked as a user's click does, while
    // setChecked() emits only toggled.
    if (fitTyped->isChecked()) fitTyped->click();
    auto* original = fixture.Find<QLineEdit>(editor, "OriginalLine");
    auto* edit = fixture.Find<PhraseBox>(editor, "Edit");
    auto* warning = fixture.Find<QLabel>(editor, "TypingWarning");
    QCOMPARE(original->text(), QStringLiteral("[ Mei ] : 筧さん、こんにちは"));
    QVERIFY(original->isReadOnly());
    // The name tag stands in a label of its own and the box holds just the words after it. That is
    // why the expected file further down joins the tag and the fitted text again.
    QCOMPARE(fixture.Find<QLabel>(editor, "Label4")->text(), QStringLiteral("[ Mei ] : "));
    QCOMPARE(edit->text(), QStringLiteral("筧さん、こんにちは"));
    // isHidden() asks about the widget's own state. isVisible() would also be false whenever a
    // parent is not shown, so it could not prove that the warning itself was put away.
    QVERIFY(warning->isHidden());
    QVERIFY(fixture.Find<QFrame>(editor, "Panel1")->isHidden());

    edit->clear();
    TypeText(edit, kTyped);
    QCOMPARE(edit->text(), kTyped);
    QCOMPARE(warning->text(), QStringLiteral("4 places will not show as typed — Fit (Ctrl+L) lays them out"));
    QVERIFY(warning->isVisible());
    QCOMPARE(original->text(), QStringLiteral("[ Mei ] : 筧さん、こんにちは"));
    // The count covers the whole run, tag included: 10 bytes of tag and 23 of typing make 33, and
    // the odd last byte takes a unit of its own, so 17 units. The original has 10 + 9 × 2 = 28
    // bytes, which is 14 units.
    QCOMPARE(fixture.Find<QLabel>(editor, "LengthLine")->text(),
             QStringLiteral("33 bytes, 17 units; the original 28 bytes, 14 units"));

    QTest::keyClick(edit, Qt::Key_L, Qt::ControlModifier);
    QVERIFY2(warning->isHidden(), qPrintable(warning->text() + u'|' + edit->text()));
    QCOMPARE(edit->text(), kTyped);  // Fit changes what is stored and what the page reads, not the box
    QCOMPARE(fixture.Find<QLineEdit>(editor, "ReadableLine")->text(), QStringLiteral("[ Mei ] : ") + kFitReading);

    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!editor.isVisible());
    // The run grows from 28 bytes to 42, ten of tag and 32 of kFitted. Comparing the whole script
    // also proves that the second run came through the longer first one unchanged.
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript({Concat({ToBytes("[ Mei ] : "), kFitted}), kShared}));
}

// a.scr is written without KeepOriginal, so there is nothing to show beside the phrase. The line
// then names the menu command that supplies an original, and the box still reads the phrase
// itself.
void ReadableEditorsTest::WithoutAnOriginalThePhraseEditorSaysSo()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript({kNamed, kShared}));
    fixture.Open();
    fixture.ClickFile("a.scr");
    fixture.DoubleClickPhrase(0);
    TForm2& editor = fixture.windows->form2;
    QCOMPARE(fixture.Find<QLineEdit>(editor, "OriginalLine")->text(),
             QStringLiteral("No original kept — File > Set original game…"));
    // Japanese reads as Japanese, though the page shows 筧 as two letters.
    QCOMPARE(fixture.Find<PhraseBox>(editor, "Edit")->text(), QStringLiteral("筧さん、こんにちは"));
}

void ReadableEditorsTest::PhraseEditorWarnsOfTypedQuotesNotOfTheChosenStyle()
{
    GuiFixture fixture;
    WriteGameWithOriginal(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm2& editor = fixture.windows->form2;
    fixture.DoubleClickPhrase(0);
    auto* fitTyped = fixture.Find<QCheckBox>(editor, "FitTypedText");
    // Fit would store straight quotes in the chosen style while typing, so it must be off for the
    // quote warning to appear.
    if (fitTyped->isChecked()) fitTyped->click();
    auto* edit = fixture.Find<PhraseBox>(editor, "Edit");
    auto* warning = fixture.Find<QLabel>(editor, "TypingWarning");
    edit->clear();
    TypeText(edit, QStringLiteral("Да \"нет\""));
    QVERIFY2(
        warning->text().contains(QStringLiteral("quote \" where the style is « » — Fit (Ctrl+L) stores it as « »")),
        qPrintable(warning->text()));
    QVERIFY(warning->isVisible());
    QTest::keyClick(edit, Qt::Key_L, Qt::ControlModifier);
    // Only the quote finding has to be gone. The label is not required to be empty, since it can
    // report other places of the same text.
    QVERIFY2(!warning->text().contains(QStringLiteral("quote")), qPrintable(warning->text()));
    // Cancel closes the editor without applying. The windows object keeps the same form2, so the
    // box and label pointers found above stay good when the phrase is opened again.
    fixture.Find<QPushButton>(editor, "cancelButton")->click();
    QVERIFY(!editor.isVisible());

    // The findings panel's "Quotes" is the style the editor judges by.
    SetChosenQuoteStyle(QuoteStyle::German);
    fixture.DoubleClickPhrase(0);
    QVERIFY(editor.isVisible());
    edit->clear();
    TypeText(edit, QStringLiteral("Да «нет»"));
    QVERIFY2(warning->text().contains(QStringLiteral("quote « where the style is „ “")), qPrintable(warning->text()));
    // The quote style is set by a free function and not through the fixture, so it is put back for
    // the slots that run after this one.
    SetChosenQuoteStyle(QuoteStyle::Guillemets);
}

// The game starts out translated: a.scr holds the fitted Russian while the kept original holds the
// Japanese. The test checks the way back, from fitted bytes to the text a person would type.
void ReadableEditorsTest::APhraseStoredByFitOpensAsTypedAndApplyingItChangesNothing()
{
    GuiFixture fixture;
    const Bytes original = TextRunScript({kNamed, kShared});
    fixture.WriteFile("a.scr", TextRunScript({Concat({ToBytes("[ Mei ] : "), kFitted}), kShared}));
    KeepOriginal(fixture.Dir(), "test", {{"a.scr", original}}, "2026-12-22T07:43:00Z");
    const Bytes before = ReadWholeFile(fixture.File("a.scr"));
    fixture.Open();
    fixture.ClickFile("a.scr");
    // The row begins with the run's offset in brackets, so just its end is compared. The list
    // shows plain blanks here, as typed, and not the wide ones that the page reads.
    QVERIFY(PhraseListOf(fixture)->topLevelItem(0)->text(1).endsWith(QStringLiteral("[ Mei ] : ") + kTyped));
    fixture.DoubleClickPhrase(0);
    TForm2& editor = fixture.windows->form2;
    auto* edit = fixture.Find<PhraseBox>(editor, "Edit");
    QCOMPARE(edit->text(), kTyped);
    QCOMPARE(fixture.Find<QLineEdit>(editor, "ReadableLine")->text(), QStringLiteral("[ Mei ] : ") + kFitReading);
    // Typed again as it reads, with Fit off: the phrase as it is.
    auto* fit = fixture.Find<QCheckBox>(editor, "FitTypedText");
    if (fit->isChecked()) fit->click();
    edit->clear();
    TypeText(edit, kTyped);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!editor.isVisible());
    // Stored plainly, the typed text would be 23 bytes after the tag, where the fitted phrase has
    // 32. The files can be equal only if Apply sees that the text still reads the same and keeps
    // the stored bytes.
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), before);
}

void ReadableEditorsTest::TheFitTypedTextSettingIsRememberedAndStoresTypingByFit()
{
    GuiFixture fixture;
    WriteGameWithOriginal(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm2& editor = fixture.windows->form2;
    fixture.DoubleClickPhrase(1);
    auto* fit = fixture.Find<QCheckBox>(editor, "FitTypedText");
    // Earlier slots switch this box off, so the check also needs a new fixture to start without
    // their choice.
    QVERIFY(fit->isChecked());  // on for a new user
    fit->click();
    // The choice is kept as soon as the box is clicked. No Apply is needed, and the Escape further
    // down does not take it back.
    QVERIFY(!FitTypedTextChosen());
    fit->click();
    QVERIFY(FitTypedTextChosen());
    auto* edit = fixture.Find<PhraseBox>(editor, "Edit");
    edit->clear();
    TypeText(edit, kTyped);
    QVERIFY(fixture.Find<QLabel>(editor, "TypingWarning")->isHidden());
    QCOMPARE(edit->text(), kTyped);  // the box keeps what was typed
    // The second phrase has no name tag, so the line is the fitted reading alone, without the "[
    // Mei ] : " seen for the first phrase.
    QCOMPARE(fixture.Find<QLineEdit>(editor, "ReadableLine")->text(), kFitReading);
    QTest::keyClick(edit, Qt::Key_Escape);

    fixture.DoubleClickPhrase(0);
    QVERIFY(fit->isChecked());
}

void ReadableEditorsTest::ThePhraseListReadsOriginalRunsAsJapaneseAndShowsTheOriginalOfChangedOnes()
{
    GuiFixture fixture;
    WriteGameWithOriginal(fixture);
    // Overwrites the second run only after the Japanese script was kept as the original. The first
    // run stays equal to its original, so the two rows show both cases, an unchanged run and a
    // changed one.
    fixture.WriteFile("a.scr", TextRunScript({kNamed, Russian("Пока")}));
    fixture.Open();
    fixture.ClickFile("a.scr");
    QTreeWidget* list = PhraseListOf(fixture);
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("[00000000]  [ Mei ] : 筧さん、こんにちは"));
    // An unchanged run leaves the original column empty, because repeating the same text there
    // would hide which rows were changed.
    QCOMPARE(list->topLevelItem(0)->text(2), QString());
    QVERIFY(list->topLevelItem(1)->text(1).endsWith(QStringLiteral("]  Пока")));
    QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("さようなら"));
    QVERIFY(list->isColumnHidden(0));
}

void ReadableEditorsTest::ShowStoredBytesSwitchesTheListAndTheEditorToTheByteView()
{
    GuiFixture fixture;
    WriteGameWithOriginal(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    QAction* storedBytes = fixture.Main().Action("Showstoredbytes1");
    QVERIFY(storedBytes->isCheckable());
    QVERIFY(!storedBytes->isChecked());
    storedBytes->trigger();
    QVERIFY(storedBytes->isChecked());
    QVERIFY(StoredBytesShown());
    QVERIFY(!PhraseListOf(fixture)->isColumnHidden(0));
    // The offset is in hexadecimal: the first run starts at 0 and takes 28 bytes, 0x1c, and the
    // second starts at 0x1e, two bytes after its end. The offset text goes through the same
    // code-page view as the bytes of the run.
    QCOMPARE(PhraseListOf(fixture)->topLevelItem(1)->text(0),
             BytesAsCodePageView(Concat({ToBytes("[0000001e]  "), kShared})));

    TForm2& editor = fixture.windows->form2;
    fixture.DoubleClickPhrase(1);
    QCOMPARE(fixture.Find<PhraseBox>(editor, "Edit")->text(), BytesAsCodePageView(kShared));
    // The byte view turns the editor round: Panel1, hidden in the readable view, is shown, and the
    // original line is hidden.
    QVERIFY(fixture.Find<QFrame>(editor, "Panel1")->isVisible());
    QVERIFY(fixture.Find<QLineEdit>(editor, "OriginalLine")->isHidden());
    QTest::keyClick(fixture.Find<PhraseBox>(editor, "Edit"), Qt::Key_Escape);

    storedBytes->trigger();
    QVERIFY(!StoredBytesShown());
    QVERIFY(PhraseListOf(fixture)->isColumnHidden(0));
}

// The original sits in a subfolder of the game and a.scr already has a translated second run.
// Choosing one script stands for choosing its whole folder.
void ReadableEditorsTest::SetOriginalGameKeepsTheFolderOfTheChosenScript()
{
    GuiFixture fixture;
    std::filesystem::create_directory(fixture.File("jp"));
    fixture.WriteFile("jp/a.scr", TextRunScript({kNamed, kShared}));
    fixture.WriteFile("a.scr", TextRunScript({kNamed, Russian("Пока")}));
    fixture.Open();
    fixture.ClickFile("a.scr");
    // The answer is queued before the action runs, because the action asks for the file while
    // trigger() is still at work.
    fixture.prompts.filesToChoose = {QString::fromStdString(fixture.File("jp/a.scr").string())};
    fixture.Main().Action("Setoriginalgame1")->trigger();
    QCOMPARE(fixture.prompts.messages.size(), 1);
    // The message goes on with the folder, which differs from run to run, so just its start is
    // fixed: one script with its two runs.
    QVERIFY2(fixture.prompts.messages.front().startsWith(QStringLiteral("Kept 1 scripts (2 runs) from ")),
             qPrintable(fixture.prompts.messages.front()));
    QCOMPARE(ReadWholeFile(fixture.File(".orvane/original/scripts/a.scr")), TextRunScript({kNamed, kShared}));
    // The script is not chosen again after the command, so the open list has to fill its original
    // column by itself.
    QCOMPARE(PhraseListOf(fixture)->topLevelItem(1)->text(2), QStringLiteral("さようなら"));
}

void ReadableEditorsTest::NameEditorShowsTheOriginalSpeakerAndTakesATypedName()
{
    GuiFixture fixture;
    const Bytes script = TextRunScript({Japanese("［店員］：いらっしゃいませ"), kShared});
    fixture.WriteFile("a.scr", script);
    KeepOriginal(fixture.Dir(), "test", {{"a.scr", script}}, "2026-12-22T07:43:00Z");
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm4& editor = fixture.windows->form4;
    fixture.RightClickPhrase(0);
    QVERIFY(editor.isVisible());
    QCOMPARE(fixture.Find<QLineEdit>(editor, "OriginalSpeaker")->text(), QStringLiteral("［店員］："));
    auto* name = fixture.Find<QLineEdit>(editor, "Edit1");
    // The box holds the bare name. The wide brackets and colon belong to the tag and are shown in
    // OriginalSpeaker alone.
    QCOMPARE(name->text(), QStringLiteral("店員"));
    name->setText(QStringLiteral("Продавец"));
    QCOMPARE(name->text(), QStringLiteral("Продавец"));
    QVERIFY2(fixture.Find<QLineEdit>(editor, "ReadableLine")->text().contains(QStringLiteral("Продавец")),
             qPrintable(fixture.Find<QLineEdit>(editor, "ReadableLine")->text()));
    QTest::mouseClick(fixture.Find<QPushButton>(editor, "oButton"), Qt::LeftButton);
    // The second run has no tag, so exactly one name changes. Comparing the whole list also rules
    // out a second message.
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("1 names have changed in 1 file(s).")});
    QVERIFY(PhraseListOf(fixture)->topLevelItem(0)->text(1).contains(QStringLiteral("Продавец")));
    // After the rename the run differs from its kept original, so the original column, empty for
    // an unchanged run, now shows the Japanese.
    QCOMPARE(PhraseListOf(fixture)->topLevelItem(0)->text(2), QStringLiteral("［店員］：いらっしゃいませ"));
}

// The test object is made before RunGuiTests is called. That works because it is a plain QObject
// without widget members; a widget could not be built before a QApplication exists.
int main(int argc, char* argv[])
{
    ReadableEditorsTest tests;
    return RunGuiTests(argc, argv, tests);
}

#include "ReadableEditorsTest.moc"
