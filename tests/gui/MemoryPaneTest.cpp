// The translation memory in the phrase editor: the suggestions pane under the
// original, Ctrl+N putting suggestion N in the box, the glossary's terms
// underlined; and File > Translation memory….
#include "GuiTestSupport.h"

#include "gui/PhraseBox.h"
#include "gui/SuggestionsPane.h"
#include "shell/OriginalCapture.h"
#include "text/Fit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::gui;
using namespace orvane::gui::test;

namespace {

// a.scr: 1 "雨が降っている。" translated; 2 the same original, untranslated;
// 3 "翔太は来た。", untranslated, with 翔太 in the glossary; 4 "［翔太］：はい。",
// 翔太 speaking.
void WriteGameWithGlossary(const GuiFixture& fixture)
{
    // Phrases 1 and 2 share one original, so a translation of the first is an exact match for the
    // second. The tests pass zero-based rows to the click helpers, so row 1 is phrase 2 here.
    const std::vector<Bytes> original = {Japanese("雨が降っている。"), Japanese("雨が降っている。"),
                                         Japanese("翔太は来た。"), Japanese("［翔太］：はい。")};
    std::vector<Bytes> current = original;
    // Only this entry differs from the kept original. The other three stay identical to it, which
    // is what makes them untranslated.
    current[0] = FitTypedText("Идёт дождь.").stored;
    // The untouched script is kept as the original first, and the partly translated one is then
    // written as the game's current a.scr. Both are needed to pair an original with its
    // translation.
    KeepOriginal(fixture.Dir(), "test", {{"a.scr", TextRunScript(original)}}, "2026-12-22T07:43:00Z");
    fixture.WriteFile("a.scr", TextRunScript(current));
    fixture.WriteFile("glossary.csv", AsBytes("term,translation,note\r\n翔太,Сёта,\r\n"));
}

}  // namespace

// Drives the real editor windows through GuiFixture, from mouse clicks and keys to what the panes
// and boxes show. Each test writes the same small game with its glossary, opens it and selects
// a.scr before clicking a phrase, because the phrase rows belong to the selected file. Files such
// as the glossary are written before Open().
class MemoryPaneTest : public QObject {
    Q_OBJECT
private slots:
    void CtrlOnePutsTheBestSuggestionInTheBox();
    void TheOriginalsGlossaryTermsAreUnderlinedAndListed();
    void TheTranslationMemoryDialogAddsAFileTheEditorThenSuggestsFrom();
    void TheNameEditorOffersTheGlossarysTranslationOfTheSpeaker();
};

void MemoryPaneTest::CtrlOnePutsTheBestSuggestionInTheBox()
{
    GuiFixture fixture;
    WriteGameWithGlossary(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm2& editor = fixture.windows->form2;
    // Row 1 is phrase 2, untranslated but with the same original as phrase 1. That gives the score
    // of 100, and the source "a.scr:1" counts phrases from one.
    fixture.DoubleClickPhrase(1);
    QVERIFY(editor.isVisible());
    auto* pane = fixture.Find<SuggestionsPane>(editor, "SuggestionsPane");
    QVERIFY(pane != nullptr);
    // QCOMPARE leaves the test on failure, so the size check also keeps Shown()[0] below from
    // reading an empty list.
    QCOMPARE(pane->Shown().size(), std::size_t{1});
    QCOMPARE(pane->Shown()[0].score, 100);
    QCOMPARE(pane->Shown()[0].source, std::string("a.scr:1"));
    auto* row = fixture.Find<QLabel>(editor, "Suggestion1");
    QVERIFY(row->isVisibleTo(&editor));
    QVERIFY(row->text().contains(QStringLiteral("<b>100</b>")));
    QVERIFY(!fixture.Find<QLabel>(editor, "Suggestion2")->isVisibleTo(&editor));

    auto* box = fixture.Find<PhraseBox>(editor, "Edit");
    // A window's shortcuts fire only while it is active, so the key presses must wait until
    // activation has really happened.
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QTest::keyClick(box, Qt::Key_1, Qt::ControlModifier);
    // The expected text comes from the pane itself, so this checks that box and pane agree, not
    // the exact wording.
    QCOMPARE(box->text(), QString::fromStdString(pane->Shown()[0].translation));
    // A number past the suggestions shown changes nothing.
    QTest::keyClick(box, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(box->text(), QString::fromStdString(pane->Shown()[0].translation));
    // Text put in by the shortcut counts as an edit, so the change can be applied without typing
    // anything more.
    QVERIFY(editor.Model().fields().applyEnabled);
}

void MemoryPaneTest::TheOriginalsGlossaryTermsAreUnderlinedAndListed()
{
    GuiFixture fixture;
    WriteGameWithGlossary(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm2& editor = fixture.windows->form2;
    fixture.DoubleClickPhrase(2);
    auto* pane = fixture.Find<SuggestionsPane>(editor, "SuggestionsPane");
    // The row holds the original with each term underlined, then the term and its translation. It
    // is rich text, hence the &nbsp; before the dash.
    QCOMPARE(pane->TermsText(), QStringLiteral("<u>翔太</u>は来た。 &nbsp;—  <u>翔太</u> = Сёта"));
    QVERIFY(fixture.Find<QLabel>(editor, "GlossaryTerms")->isVisibleTo(&editor));
    // Phrase 1 is the only translated one, and its original is too different from this line to be
    // suggested.
    QVERIFY(pane->Shown().empty());
    // A line without terms hides the row.
    editor.close();
    // Phrase 2 contains no glossary term, so reopening the same editor must clear what phrase 3
    // left in the row.
    fixture.DoubleClickPhrase(1);
    QVERIFY(editor.isVisible());
    QVERIFY(!fixture.Find<QLabel>(editor, "GlossaryTerms")->isVisibleTo(&editor));
}

void MemoryPaneTest::TheTranslationMemoryDialogAddsAFileTheEditorThenSuggestsFrom()
{
    GuiFixture fixture;
    WriteGameWithGlossary(fixture);
    // The unit's Japanese side equals phrase 3, which has no suggestion from the game's own
    // scripts, so whatever appears later comes from this file.
    fixture.WriteFile("team.tmx",
                      AsBytes("<tmx version=\"1.4\"><body><tu><tuv xml:lang=\"ja\"><seg>翔太は来た。</seg></tuv>"
                              "<tuv xml:lang=\"ru\"><seg>Сёта пришёл.</seg></tuv></tu></body></tmx>"));
    fixture.Open();
    fixture.ClickFile("a.scr");
    fixture.Main().findChild<QAction*>(QStringLiteral("TranslationMemory1"))->trigger();
    auto* dialog = fixture.Main().findChild<QDialog*>(QStringLiteral("TranslationMemoryDialog"));
    // trigger() has already returned with the dialog still open, so the dialog does not block and
    // the editor can be used beside it.
    QVERIFY(dialog && dialog->isVisible());
    // The answer to the file prompt must be queued before the click, since the click is handled
    // before mouseClick() returns.
    fixture.prompts.filesToChoose << QString::fromStdString(fixture.File("team.tmx").string());
    QTest::mouseClick(fixture.Find<QPushButton>(*dialog, "AddMemoryFile"), Qt::LeftButton);
    QCOMPARE(fixture.prompts.messages.last(), QStringLiteral("team.tmx: 1 unit added to the translation memory"));
    auto* files = fixture.Find<QListWidget>(*dialog, "MemoryFiles");
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("team.tmx  \u2014  1 unit"));

    TForm2& editor = fixture.windows->form2;
    fixture.DoubleClickPhrase(2);
    auto* pane = fixture.Find<SuggestionsPane>(editor, "SuggestionsPane");
    QCOMPARE(pane->Shown().size(), std::size_t{1});
    // A suggestion from an added file is named by the file alone, without the phrase number that
    // "a.scr:1" carries.
    QCOMPARE(pane->Shown()[0].source, std::string("team.tmx"));
    QCOMPARE(pane->Shown()[0].translation, std::string("Сёта пришёл."));
    editor.close();

    // Makes the file's row current before the remove button is pressed, so that the button has an
    // entry to act on.
    files->setCurrentRow(0);
    QTest::mouseClick(fixture.Find<QPushButton>(*dialog, "RemoveMemoryFile"), Qt::LeftButton);
    QCOMPARE(files->count(), 0);
    // The phrase is opened afresh to get a new lookup. The pane pointer from before is used again,
    // which relies on the editor keeping its widgets when closed.
    fixture.DoubleClickPhrase(2);
    QVERIFY(pane->Shown().empty());
}

void MemoryPaneTest::TheNameEditorOffersTheGlossarysTranslationOfTheSpeaker()
{
    GuiFixture fixture;
    WriteGameWithGlossary(fixture);
    fixture.Open();
    fixture.ClickFile("a.scr");
    TForm4& names = fixture.windows->form4;
    // Row 3 is phrase 4, whose bracketed speaker is the glossary term; a right click opens the
    // name editor instead of the phrase editor.
    fixture.RightClickPhrase(3);
    QVERIFY(names.isVisible());
    auto* offer = fixture.Find<QPushButton>(names, "GlossaryName");
    QVERIFY(offer->isVisibleTo(&names));
    // The "&" is Qt's mnemonic marker, which text() returns although the button does not display
    // it.
    QCOMPARE(offer->text(), QStringLiteral("&Glossary: Сёта"));
    QTest::mouseClick(offer, Qt::LeftButton);
    QCOMPARE(fixture.Find<QLineEdit>(names, "Edit1")->text(), QStringLiteral("Сёта"));
    QVERIFY(names.Model().fields().okEnabled);
}

int main(int argc, char** argv)
{
    MemoryPaneTest tests;
    return RunGuiTests(argc, argv, tests);
}

#include "MemoryPaneTest.moc"
