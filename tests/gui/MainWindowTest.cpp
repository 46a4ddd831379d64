// The main window: choosing scripts, the phrase list, the preview and its
// page scheme, the menus of pages, checking and help, the progress window
// and the settings file.
#include "GuiTestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include "gui/WindowPlacement.h"
#include "journal/FolderLock.h"
#include "journal/Transaction.h"

#include "base/FileIo.h"
#include "gui/Mnemonics.h"
#include "gui/PreviewBrowser.h"
#include "gui/PreviewFonts.h"
#include "gui/StoredText.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTcpServer>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace orvane;
using namespace orvane::gui;
using namespace orvane::gui::test;

// Each private slot is one test, run by Qt Test in the order declared here, which differs from the
// order of the definitions below. Tests that need windows build a GuiFixture of their own, so no
// folder, window or queued answer passes from one test to the next. A failed QVERIFY or QCOMPARE
// returns from the slot at once, and the fixture's destructor then closes the windows.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void StartsWithTheScriptsListedAndNothingChosen();
    void MenusHoldEveryItemInOrder();
    void EveryMenuAndItemHasALetterOfItsOwnAndNoShortcutIsTakenTwice();
    void MnemonicsTakeAFreeLetterAndShowAmpersandsAsTyped();
    void ChoosingAScriptListsItAndShowsItsPage();
    void AScriptThatCannotBeReadKeepsTheListAndShowsTheNewName();
    void ArrowKeysInTheFileListChooseTheScriptReached();
    void PageOfATranslatedScriptReadsJapaneseAndRussian();
    void PagesNamingNoFontReadInAWesternThenAJapaneseFamily();
    void ALargePageComesInBlocksWithEveryLineWhereItStood();
    void ChoosingAPhraseFindsItsLineInThePreview();
    void PreviewRunsNoScriptAndStaysOffline();
    void HtmlItemByShortcutWritesAllPagesInTheProgressWindow();
    void ProgressWindowClosesWithOkAndWithEscape();
    void CheckScriptsReportsTheCount();
    void TranslationsAreExportedAndImportedOnlyAfterThePreviewIsAccepted();
    void HelpItemsShowTheirPagesAndTheInstalledCopy();
    void SettingsAreReadAtStartAndWrittenAtClose();
    void IncompleteSettingsEndTheProgram();
    void EditMenuNamesTheChangeAndUndoAndRedoShowTheFolderAsItIsThen();
    void PreviewFollowsNoMetaRefresh();
    void HugeSettingsSizesAreHeldToTheScreen();
    void ACommandIsRefusedWhileAnotherOrvaneChangesTheFolder();
    void StartingFinishesAChangeAKilledProcessLeft();
};

// The files are written b before a, so the order found in the list is the window's own, and
// notes.txt shows that other extensions are left out.
void MainWindowTest::StartsWithTheScriptsListedAndNothingChosen()
{
    GuiFixture fixture;
    fixture.WriteFile("b.scr", TextRunScript({Japanese("こんにちは")}));
    // A script without phrases is an empty file, and it is listed all the same.
    fixture.WriteFile("a.scr", TextRunScript({}));
    fixture.WriteFile("notes.txt", AsBytes("not a script"));
    fixture.Open();
    TForm1& main = fixture.Main();
    QCOMPARE(main.windowTitle(), QStringLiteral("Orlisk by Vemko (v1.2)"));
    auto* files = fixture.Find<QListWidget>(main, "FileListBox1");
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->item(0)->text(), QStringLiteral("a.scr"));
    QCOMPARE(files->item(1)->text(), QStringLiteral("b.scr"));
    QVERIFY(!fixture.Find<QTreeWidget>(main, "ListBox")->isEnabled());
    QVERIFY(fixture.Find<QLabel>(main, "countlabel")->text().isEmpty());
    QVERIFY(fixture.Find<QLabel>(main, "filenameLabel")->text().isEmpty());
    QVERIFY(main.minimumSize() == QSize(400, 360));
    // The other windows exist from the start but stay hidden. They are looked up among the
    // application's top-level widgets, which include hidden ones; a window that was never created
    // leaves the pointer null and fails under its own name.
    for (const char* name : {"TForm2", "TForm3", "TForm4", "TForm5"}) {
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(name)) window = top;
        QVERIFY2(window != nullptr, name);
        QVERIFY2(!window->isVisible(), name);
    }
}

namespace {

// A caption as the menu shows it: the mnemonic marks taken out ("&&" shows as "&").
QString Shown(QString caption)
{
    // The doubled mark is parked as character 1 while the single ones are removed, otherwise it
    // would vanish with them. "&Tom && Mei" comes out as "Tom & Mei".
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// The letter Alt chooses a caption by, lower case; nothing when it has none.
QChar Mnemonic(const QString& caption)
{
    // Ends one short of the last character, since a mark needs a letter after it, and steps over
    // both halves of a doubled mark: in "A && &B" the answer is b, not a space or an ampersand.
    for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != u'&') continue;
        if (caption[at + 1] != u'&') return caption[at + 1].toLower();
        ++at;
    }
    return {};
}

}  // namespace

// Letters have to differ among the menu titles and within one menu, while shortcuts are compared
// across the whole bar: Qt treats a key sequence claimed by two actions as ambiguous and triggers
// neither.
void MainWindowTest::EveryMenuAndItemHasALetterOfItsOwnAndNoShortcutIsTakenTwice()
{
    GuiFixture fixture;
    fixture.Open();
    QStringList menuLetters;
    QStringList shortcuts;
    for (QAction* menu : fixture.Main().menuBar()->actions()) {
        QVERIFY2(!Mnemonic(menu->text()).isNull(), qPrintable(menu->text()));
        QVERIFY2(!menuLetters.contains(Mnemonic(menu->text())), qPrintable(menu->text()));
        menuLetters << Mnemonic(menu->text());
        // Begins anew for each menu, because an item's letter counts only while its own menu is
        // open.
        QStringList itemLetters;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator()) continue;
            const QChar letter = Mnemonic(item->text());
            QVERIFY2(!letter.isNull() && !itemLetters.contains(letter), qPrintable(item->text()));
            itemLetters << letter;
            // Takes every key of an item, not just the first, so a second one such as Redo's
            // Ctrl+Shift+Z is held against the others too.
            for (const QKeySequence& key : item->shortcuts()) {
                const QString text = key.toString(QKeySequence::PortableText);
                QVERIFY2(!shortcuts.contains(text), qPrintable(text));
                shortcuts << text;
            }
        }
    }
}

void MainWindowTest::MnemonicsTakeAFreeLetterAndShowAmpersandsAsTyped()
{
    // One menu's captions in order, each with the mark it gets.
    const QList<QPair<QString, QString>> captions = {
        {"File", "&File"},  // the first letter of a word
        {"Open file", "&Open file"},
        {"Find", "F&ind"},              // F taken: the next free letter
        {"Fine print", "Fine &print"},  // n is free, but a word's first letter comes first
        {"Tom & Mei", "&Tom && Mei"},   // the '&' stays a character
        {"F", "F"},                     // no letter left
        {"…", "…"},
    };
    MnemonicPicker picker;
    // The picker remembers the letters it has given out, so the order of the rows is part of the
    // test. With "Find" ahead of "File", Find would get the F and the marks after it would change.
    for (const auto& [caption, marked] : captions) QCOMPARE(picker.Mark(caption), marked);
    // For text that is no caption of its own, such as a path, the ampersand is doubled and no
    // letter is marked.
    QCOMPARE(EscapeMnemonics(QStringLiteral("/games/A&B")), QStringLiteral("/games/A&&B"));
}

// Flattens the menu bar into one list of lines and compares it in one go, so an item that is
// missing, added, moved or renamed, or whose main shortcut has changed, fails the test. An item
// without a shortcut ends in a space, because the space before the key text is added either way;
// the expected lines have to keep it.
void MainWindowTest::MenusHoldEveryItemInOrder()
{
    GuiFixture fixture;
    fixture.Open();
    // Each menu as "name caption shortcut" lines, "-" for a separator.
    const QStringList expected = {
        "File",
        "Update1 Update Ctrl+U",
        "-",
        "UnpackARCdirect1 Extract Ctrl+E",
        "Unpackmes2 Unpack mes ",
        "Unpackmes1 Unpack all mes Ctrl+Shift+U",
        "Checkscripts1 Check scripts F9",
        "-",
        "ExportTranslations1 Export translations… ",
        "ImportTranslations1 Import translations… ",
        "TranslationTeam1 Translation team… ",
        "TranslationMemory1 Translation memory… ",
        "-",
        "Setoriginalgame1 Set original game\u2026 ",
        "-",
        "OpenGameFolder1 Open game folder… Ctrl+O",
        "RecentFolders1 Recent folders ",
        "Exit1 Exit F10",
        "Edit",
        "Undo1 Undo Ctrl+Z",
        "Redo1 Redo Ctrl+Y",
        "Html",
        "Allfeaturesjpg1 All (features jpg) Ctrl+J",
        "Allfeaturespng1 All (features png) Ctrl+P",
        "Allfeaturesgif1 All (features gif) Ctrl+G",
        "Allfeaturesbmp1 All (features bmp) Ctrl+B",
        "-",
        "Noa1 No <a> (features jpg) Ctrl+Alt+J",
        "Noafeaturespng1 No <a> (features png) Ctrl+Alt+P",
        "Noafeaturesgif1 No <a> (features gif) Ctrl+Alt+G",
        "Noafeaturesbmp1 No <a> (features bmp) Ctrl+Alt+B",
        "-",
        "Noimg1 No <img> Ctrl+Alt+I",
        "-",
        "Nothing1 Nothing Ctrl+Alt+A",
        "ARC",
        "Unpackedlarge1 All Unpacked (fast direct) F5",
        "AllUnpackedfastdirect1 All Unpacked (fast) F6",
        "Packed1 All Packed (small direct) F7",
        "AllPackedsmalldirect1 All Packed (small) F8",
        "-",
        "Pack1 Pack This (fast) F2",
        "Packsmall1 Pack This (small) F3",
        "-",
        "Generate1 Generate F4",
        "View",
        "Showstoredbytes1 Show stored bytes ",
        "AskBeforeChangingOtherScripts1 Ask before changing other scripts ",
        "Translation",
        "FilterPhrases1 Filter phrases Ctrl+F",
        "FindInAllScripts1 Find in all scripts Ctrl+Shift+F",
        "-",
        "NextUntranslated1 Next untranslated Ctrl+Shift+Down",
        "PreviousUntranslated1 Previous untranslated Ctrl+Shift+Up",
        "-",
        "CheckTranslation1 Check translation Ctrl+F9",
        "-",
        "RenameSpeaker1 Rename speaker… Ctrl+R",
        "Help",
        "Help2 Help F1",
        "Shortcuts1 Shortcuts ",
        "About1 About ",
        "Troubles1 Troubles ",
        "Changes1 Changes ",
        "-",
        "OpenDir1 Open Dir ",
        "Contact1 Contacts ",
        "Supportpage1 Support page ",
    };
    QStringList actual;
    for (QAction* menu : fixture.Main().menuBar()->actions()) {
        actual << Shown(menu->text());
        // Only the first key of an item goes into its line; a further one, such as Redo's
        // Ctrl+Shift+Z, is checked in the Edit menu test.
        for (QAction* item : menu->menu()->actions()) {
            actual << (item->isSeparator() ? QStringLiteral("-")
                                           : item->objectName() + u' ' + Shown(item->text()) + u' ' +
                                                 item->shortcut().toString(QKeySequence::PortableText));
        }
    }
    QCOMPARE(actual, expected);
    // These four actions stand in no menu, as the exact list above shows, so they are looked up by
    // name. Tests below trigger Action3 this way to start a batch.
    for (const char* action : {"Action1", "Action2", "Action3", "Action4"}) QVERIFY(fixture.Main().Action(action));
}

// Follows one click through all that depends on it: the phrase list, both labels, the state, and
// the page written beside the script and shown in the preview.
void MainWindowTest::ChoosingAScriptListsItAndShowsItsPage()
{
    GuiFixture fixture;
    fixture.WriteDemoGame();
    fixture.Open();
    TForm1& main = fixture.Main();
    auto* list = fixture.Find<QTreeWidget>(main, "ListBox");

    fixture.ClickFile("a01.scr");
    QVERIFY(list->isEnabled());
    // The number itself is not fixed here, so the demo script may change; the state, the label and
    // the second click only have to agree with it.
    const int lines = list->topLevelItemCount();
    QVERIFY(lines > 0);
    QCOMPARE(static_cast<std::size_t>(lines), fixture.State().phrases.lines.size());
    QCOMPARE(fixture.Find<QLabel>(main, "countlabel")->text(), QStringLiteral("%1 phrases").arg(lines));
    QCOMPARE(fixture.Find<QLabel>(main, "filenameLabel")->text(),
             QString::fromStdString(fixture.File("a01.scr").string()));
    // The first column is the stored line, byte for byte.
    QCOMPARE(TypedTextAsBytes(list->topLevelItem(0)->text(0), "test"), ToBytes(fixture.State().phrases.lines.front()));
    // The list and the labels are filled during the click and can be checked at once, but the
    // browser loads in its own time, so the page has to be waited for.
    QVERIFY(fixture.WaitForPage(QStringLiteral("/a01.htm")));
    QVERIFY(fixture.Main().Browser()->IsOffline());
    QVERIFY(std::filesystem::exists(fixture.File("a01.htm")));

    // Choosing the same script again lists it afresh, never twice.
    fixture.ClickFile("a01.scr");
    QCOMPARE(list->topLevelItemCount(), lines);

    fixture.ClickFile("a02.scr");
    QVERIFY(fixture.WaitForPage(QStringLiteral("/a02.htm")));
    QCOMPARE(static_cast<std::size_t>(list->topLevelItemCount()), fixture.State().phrases.lines.size());
    // The state follows the second choice too and holds the whole file, byte for byte.
    QCOMPARE(fixture.State().script, ReadWholeFile(fixture.File("a02.scr")));
}

// The script disappears between the listing and the click, as when another program removes it. Two
// phrases in a.scr and one in b.scr tell the outcomes apart: a count of 2 means that the old list
// stayed, 1 would be the new one and 0 an emptied list.
void MainWindowTest::AScriptThatCannotBeReadKeepsTheListAndShowsTheNewName()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript({Japanese("一"), Japanese("二")}));
    fixture.WriteFile("b.scr", TextRunScript({Japanese("三")}));
    fixture.Open();
    fixture.ClickFile("a.scr");
    std::filesystem::remove(fixture.File("b.scr"));
    fixture.ClickFile("b.scr");
    QCOMPARE(fixture.prompts.messages.size(), 1);
    QVERIFY(fixture.prompts.messages.front().contains(QStringLiteral("b.scr")));
    QCOMPARE(fixture.Find<QLabel>(fixture.Main(), "filenameLabel")->text(),
             QString::fromStdString(fixture.File("b.scr").string()));
    QCOMPARE(fixture.Find<QTreeWidget>(fixture.Main(), "ListBox")->topLevelItemCount(), 2);
    // A command that shows the progress window disables the main window for a time; a failed read
    // must not leave it in that state.
    QVERIFY(fixture.Main().isEnabled());
}

// Down moves the current line from a.scr to b.scr, and that move alone has to choose the script,
// with no click or Enter. The list then holds 2 lines instead of 1, which shows whose phrases they
// are.
void MainWindowTest::ArrowKeysInTheFileListChooseTheScriptReached()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript({Japanese("一")}));
    fixture.WriteFile("b.scr", TextRunScript({Japanese("二"), Japanese("三")}));
    fixture.Open();
    fixture.ClickFile("a.scr");
    QTest::keyClick(fixture.Find<QListWidget>(fixture.Main(), "FileListBox1"), Qt::Key_Down);
    QCOMPARE(fixture.State().selectedScriptName, fixture.File("b.scr").string());
    QCOMPARE(fixture.Find<QTreeWidget>(fixture.Main(), "ListBox")->topLevelItemCount(), 2);
    QVERIFY(fixture.WaitForPage(QStringLiteral("/b.htm")));
}

// One script mixes two encodings: the first phrase is Latin letters followed by Windows-1251
// bytes, the second is Shift-JIS. The reading has to be picked line by line, since one encoding
// for the whole file could not give both texts.
void MainWindowTest::PageOfATranslatedScriptReadsJapaneseAndRussian()
{
    GuiFixture fixture;
    const Bytes russian = Russian("Привет");
    const Bytes japanese = Japanese("こんにちは、世界");
    fixture.WriteFile("t01.scr", TextRunScript({Concat({ToBytes("[ Mei ] : "), russian}), japanese}));
    fixture.Open();
    fixture.ClickFile("t01.scr");
    QVERIFY(fixture.WaitForPage(QStringLiteral("/t01.htm")));
    const QString page = fixture.PageText();
    QVERIFY2(page.contains(QStringLiteral("[ Mei ] : Привет")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("こんにちは、世界")), qPrintable(page));

    // The second column of the phrase list reads the lines as the page does.
    auto* list = fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");
    // Only the end is compared, which leaves the column free to put something in front of the
    // text.
    QVERIFY(list->topLevelItem(0)->text(1).endsWith(QStringLiteral("[ Mei ] : Привет")));
    QVERIFY(list->topLevelItem(1)->text(1).endsWith(QStringLiteral("こんにちは、世界")));
}

namespace {

// What a script gives in the page, run in the application's world (the
// page's own scripts are off).
QVariant RunInPage(GuiFixture& fixture, const QString& script)
{
    QVariant value;
    bool done = false;
    // The answer comes through a callback, so the event loop has to run until it is there. If none
    // comes in 20 seconds, the value is still an invalid QVariant, which reads as 0 or as an empty
    // string in the callers' comparisons.
    fixture.Main().Browser()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                                    [&](const QVariant& result) {
                                                        value = result;
                                                        done = true;
                                                    });
    if (!QTest::qWaitFor([&] { return done; }, 20000)) qWarning("the page's answer did not arrive");
    return value;
}

// The families the browser gives the page's body, as the style sheet would
// name them (no quotes, no spaces after the commas).
QString BodyFontFamilies(GuiFixture& fixture)
{
    // A list given as "A B", "C D" becomes A B,C D: the quotes go first, then the space after each
    // comma, and the result can be compared with family names joined by commas.
    return RunInPage(fixture, QStringLiteral("getComputedStyle(document.body).fontFamily"))
        .toString()
        .remove(u'"')
        .replace(QStringLiteral(", "), QStringLiteral(","));
}

}  // namespace

// A script page names no font: Russian and Latin come from a Western family,
// the rest from a Japanese one, without a lookup per character. A page that
// names its own font keeps it.
void MainWindowTest::PagesNamingNoFontReadInAWesternThenAJapaneseFamily()
{
    // The expected families are worked out from the fonts installed on this machine, so the test
    // names none itself. Where a suitable pair is missing the list is empty, and the test is
    // skipped instead of failed.
    const QStringList families = PageFontFamilies(InstalledFonts());
    if (families.isEmpty()) QSKIP("needs a Western font with Cyrillic and a Japanese font (make deps)");
    GuiFixture fixture;
    fixture.WriteFile("t01.scr", TextRunScript({Concat({Russian("Привет"), Japanese("、世界")})}));
    fixture.WriteFile("own.htm", AsBytes("<html><body style=\"font-family: serif\">own font</body></html>"));
    fixture.Open();
    fixture.ClickFile("t01.scr");
    QVERIFY(fixture.WaitForPage(QStringLiteral("/t01.htm")));
    QCOMPARE(BodyFontFamilies(fixture), families.join(u','));

    // Loaded directly, as there is no script of that name to click. The generic serif in the
    // page's own style has to win over the families used for script pages.
    fixture.Main().Browser()->ShowLocal(QString::fromStdString(fixture.File("own.htm").string()));
    QVERIFY(fixture.WaitForPage(QStringLiteral("/own.htm")));
    QCOMPARE(BodyFontFamilies(fixture), QStringLiteral("serif"));
}

// A page of many lines is laid out a block at a time as it comes into view;
// the lines on either side of a block's end stand one line apart, as the
// lines inside a block do.
void MainWindowTest::ALargePageComesInBlocksWithEveryLineWhereItStood()
{
    GuiFixture fixture;
    std::vector<Bytes> phrases;
    for (int k = 0; k < 100; ++k) phrases.push_back(Japanese("こんにちは"));
    fixture.WriteFile("a.scr", TextRunScript(phrases));
    fixture.Open();
    fixture.ClickFile("a.scr");
    QVERIFY(fixture.WaitForPage(QStringLiteral("/a.htm")));
    // Only divs directly under the body are counted, each being one block; the hundred phrases
    // come out as four.
    QCOMPARE(RunInPage(fixture, QStringLiteral("document.querySelectorAll('body > div').length")).toInt(), 4);
    // Brings the second block, index 1, into view so that it gets laid out. The closing 0 merely
    // gives the script a plain number as its result.
    RunInPage(fixture, QStringLiteral("document.querySelectorAll('body > div')[1].scrollIntoView(); 0"));
    // The tops of the last two lines of the first block and the first two of
    // the second, once the second is laid out.
    const QString tops = QStringLiteral(
        "(function () {"
        " const blocks = document.querySelectorAll('body > div');"
        " const top = (node) => { const range = document.createRange(); range.selectNodeContents(node);"
        "   return range.getBoundingClientRect().top; };"
        " const texts = (block) => [...block.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE);"
        " const first = texts(blocks[0]), second = texts(blocks[1]);"
        " return [first[first.length - 2], first[first.length - 1], second[0], second[1]].map(top).join(' ');"
        "})()");
    QStringList lines;
    // Layout follows the scroll at some later moment, so the question is put again until four
    // numbers have come back and the last of them is above zero, for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(
        (lines = RunInPage(fixture, tops).toString().split(u' ')).size() == 4 && lines[3].toDouble() > 0, 20000);
    // The step between two lines inside the first block is the measure for the two steps that
    // follow. Tops of 10, 30, 50 and 70 would pass, each step being 20; a gap between the blocks
    // would move the third top and make the middle step larger.
    const double inside = lines[1].toDouble() - lines[0].toDouble();
    QVERIFY2(inside > 0, qPrintable(lines.join(u' ')));
    QCOMPARE(lines[2].toDouble() - lines[1].toDouble(), inside);
    QCOMPARE(lines[3].toDouble() - lines[2].toDouble(), inside);
}

void MainWindowTest::ChoosingAPhraseFindsItsLineInThePreview()
{
    GuiFixture fixture;
    std::vector<Bytes> phrases;
    // All 200 phrases read the same, so a search for the text itself would match every line; only
    // the offset that opens a line tells them apart. Five two-byte characters plus the start and
    // end bytes of the run make 12 bytes a phrase.
    for (int k = 0; k < 200; ++k) phrases.push_back(Japanese("こんにちは"));
    fixture.WriteFile("a.scr", TextRunScript(phrases));
    fixture.Open();
    fixture.ClickFile("a.scr");
    QVERIFY(fixture.WaitForPage(QStringLiteral("/a.htm")));
    QWebEnginePage* page = fixture.Main().Browser()->page();
    // Phrase 150 lies at 150 * 12 = 0x708: the page's line for it opens with
    // "00000708: ", found once.
    QList<QString> found;
    // Connected before the line is chosen, because the result of the search is given only by this
    // signal. It records the number of matches, so a search that finds nothing shows as "0".
    connect(page, &QWebEnginePage::findTextFinished, page,
            [&](const QWebEngineFindTextResult& result) { found << QString::number(result.numberOfMatches()); });
    auto* list = fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");
    list->setCurrentItem(list->topLevelItem(150));
    QTRY_COMPARE_WITH_TIMEOUT(found, QList<QString>{QStringLiteral("1")}, 20000);
}

// A server on this machine plays the part of the network: a preview that fetched the picture would
// leave a connection waiting there. Scripts are watched through the title, which the page's own
// script would change from "still" to "ran".
void MainWindowTest::PreviewRunsNoScriptAndStaysOffline()
{
    QTcpServer server;
    // No port is given, so the system picks a free one, and the address below is built from it.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());

    GuiFixture fixture;
    const std::string page =
        "<html><head><title>still</title><script>document.title='ran';</script></head><body>"
        "<img src=\"" +
        address.toStdString() + "picture.png\">offline page</body></html>";
    fixture.WriteFile("s.scr", TextRunScript({}));
    // The page exists before its script is chosen, and the choice shows it as it stands instead of
    // writing a new one; otherwise the title and the picture would be gone.
    fixture.WriteFile("s.htm", AsBytes(page));
    fixture.Open();
    fixture.ClickFile("s.scr");
    QVERIFY(fixture.WaitForPage(QStringLiteral("/s.htm")));
    QCOMPARE(fixture.Main().Browser()->title(), QStringLiteral("still"));
    // The page has finished loading, pictures included: nothing went out.
    QVERIFY(!server.hasPendingConnections());

    // "Support page" switches offline mode off and goes to the address.
    fixture.windows->form1.Browser()->SetOffline(true);
    fixture.Main().findChild<QAction*>(QStringLiteral("Supportpage1"))->trigger();
    QVERIFY(!fixture.Main().Browser()->IsOffline());
    // Names ending in .invalid are reserved and never resolve, so the test needs no outside
    // network. The location still reads as the address asked for, although nothing can be loaded
    // from it.
    QCOMPARE(fixture.Main().Browser()->url().toString(), QStringLiteral("https://support.invalid/orlisk"));
    // The address cannot be reached: a short page says so, and names it.
    QVERIFY(QTest::qWaitFor([&] { return fixture.PageText().contains(QStringLiteral("needs a network connection")); },
                            30000));
    QVERIFY(fixture.PageText().contains(QStringLiteral("https://support.invalid/orlisk")));
    // The counterpart of the check above: with offline mode off the same server does get a
    // connection. This shows that its silence before came from the preview and not from an address
    // that cannot be reached.
    fixture.Main().Browser()->ShowWebAddress(address);
    QVERIFY(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 30000));
}

// Runs the page batch from the keyboard and looks at all it leaves behind: the options chosen, the
// files, the state of the progress window and the marks in the Html menu.
void MainWindowTest::HtmlItemByShortcutWritesAllPagesInTheProgressWindow()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript({Japanese("一")}));
    fixture.WriteFile("b.scr", TextRunScript({Japanese("二")}));
    fixture.Open();
    TForm1& main = fixture.Main();
    TForm3& progress = fixture.windows->form3;
    QVERIFY(!fixture.Find<QPushButton>(progress, "Button1")->isVisible());

    // The key is handled within this call, and the batch has run to its end when it returns, so
    // the results are checked without waiting.
    QTest::keyClick(&main, Qt::Key_P, Qt::ControlModifier);
    // Ctrl+P belongs to "All (features png)": image extension 2 is png, and anchor mode 4 is a
    // page with all its features.
    QCOMPARE(fixture.State().pageOptions.imageExtension, 2);
    QCOMPARE(fixture.State().pageOptions.anchorMode, 4);
    QVERIFY(progress.isVisible());
    // The work is done by now, but the main window stays disabled until the progress window is
    // closed.
    QVERIFY(!main.isEnabled());
    QCOMPARE(fixture.Find<QLabel>(progress, "Label2")->text(), QStringLiteral("Done!"));
    QVERIFY(fixture.Find<QLabel>(progress, "Label1")->text().isEmpty());
    QVERIFY(fixture.Find<QPushButton>(progress, "Button1")->isVisible());
    QVERIFY(std::filesystem::exists(fixture.File("a.htm")));
    QVERIFY(std::filesystem::exists(fixture.File("b.htm")));
    QVERIFY(fixture.prompts.messages.isEmpty());
    // What was written, under the step line.
    auto* written = fixture.Find<QLabel>(progress, "FilesWritten");
    QCOMPARE(written->text(), QStringLiteral("2 files written"));
    // Beside the OK button, not under it.
    auto* ok = fixture.Find<QPushButton>(progress, "Button1");
    QVERIFY(!written->geometry().intersects(ok->geometry()));
    QVERIFY(!fixture.Find<QProgressBar>(progress, "ProgressBar1")->geometry().intersects(ok->geometry()));
    // The keyboard is on OK: Enter closes the window.
    QCOMPARE(progress.focusWidget(), static_cast<QWidget*>(ok));
    QTest::keyClick(progress.focusWidget(), Qt::Key_Return);
    QVERIFY(!progress.isVisible());
    QVERIFY(main.isEnabled());
    // Works only if closing the progress window has really given the main window back, since a
    // disabled window takes no shortcuts.
    QTest::keyClick(&main, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(progress.isVisible());

    // "No <img>" keeps the image extension.
    QTest::keyClick(&progress, Qt::Key_Escape);
    QTest::keyClick(&main, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(fixture.State().pageOptions.imageExtension, 2);
    QCOMPARE(fixture.State().pageOptions.anchorMode, 3);

    // The menu shows the options in force as its one checked item.
    auto* menu = main.findChild<QMenu*>(QStringLiteral("Html1"));
    const auto checked = [&] {
        QStringList names;
        for (QAction* item : menu->actions()) {
            if (item->isChecked()) names << item->objectName();
        }
        return names;
    };
    // The marks are brought up to date as the menu opens, so the signal is sent by hand in place
    // of opening it; without it the marks would still be those of an earlier moment.
    emit menu->aboutToShow();
    QCOMPARE(checked(), QStringList{QStringLiteral("Noimg1")});
    // The fields in order are anchor mode 2, image extension 4 and height limit "0". Mode 2 leaves
    // out the links and extension 4 is bmp, which together make "No <a> (features bmp)".
    fixture.State().pageOptions = {2, 4, "0"};
    emit menu->aboutToShow();
    QCOMPARE(checked(), QStringList{QStringLiteral("Noafeaturesbmp1")});
}

// Takes both ways out of the progress window, OK after a menu item and Escape after Action3. Each
// time the window has to be hidden and the main window enabled again.
void MainWindowTest::ProgressWindowClosesWithOkAndWithEscape()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript({Japanese("一")}));
    fixture.Open();
    TForm1& main = fixture.Main();
    TForm3& progress = fixture.windows->form3;

    main.findChild<QAction*>(QStringLiteral("Allfeaturesjpg1"))->trigger();
    QVERIFY(progress.isVisible());
    QTest::mouseClick(fixture.Find<QPushButton>(progress, "Button1"), Qt::LeftButton);
    QVERIFY(!progress.isVisible());
    QVERIFY(main.isEnabled());

    main.Action("Action3")->trigger();
    QVERIFY(progress.isVisible());
    QVERIFY(fixture.Find<QPushButton>(progress, "Button1")->isVisible());
    QTest::keyClick(&progress, Qt::Key_Escape);
    QVERIFY(!progress.isVisible());
    QVERIFY(main.isEnabled());

    // With no script at all the batch only says so.
    std::filesystem::remove(fixture.File("a.scr"));
    // The batch looks for the scripts in the folder anew, so it notices that the one still shown
    // in the list is gone, and it ends before the progress window would be left open.
    main.Action("Action3")->trigger();
    QVERIFY(!progress.isVisible());
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("*.scr not found! Can not ctreate HTM!")});
}

void MainWindowTest::CheckScriptsReportsTheCount()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript({Japanese("一")}));
    // A single byte 08 is no script the check accepts, which puts one bad file beside a good one.
    fixture.WriteFile("b.scr", Bytes{0x08});
    fixture.Open();
    fixture.ClickFile("a.scr");
    QTest::keyClick(&fixture.Main(), Qt::Key_F9);
    // The bad file is named first and the summary comes last; the good file gets no message of its
    // own.
    QCOMPARE(fixture.prompts.messages,
             (QStringList{QStringLiteral("Error in file b.scr"), QStringLiteral("Error was found during the check!")}));
    // The check reads the other scripts as well, yet the chosen one has to be the one in the state
    // afterwards, or later commands would work on the bytes of b.scr.
    QCOMPARE(fixture.State().script, ReadWholeFile(fixture.File("a.scr")));

    std::filesystem::remove(fixture.File("b.scr"));
    // Messages pile up from one command to the next, so they are cleared to compare the second run
    // by itself.
    fixture.prompts.messages.clear();
    QTest::keyClick(&fixture.Main(), Qt::Key_F9);
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("1 files checked. No errors!")});
}

// Takes one script through an export, an import that is declined and the same import accepted. The
// declined one has to leave the file byte for byte as it was.
void MainWindowTest::TranslationsAreExportedAndImportedOnlyAfterThePreviewIsAccepted()
{
    GuiFixture fixture;
    const Bytes original = TextRunScript({Japanese("こんにちは"), Japanese("はい")});
    fixture.WriteFile("a.scr", original);
    // Lays down by hand the folder's store of original scripts, with a source file that gives a
    // name and a time on two lines. The original and a.scr hold the same bytes, so nothing counts
    // as translated yet.
    std::filesystem::create_directories(fixture.File(".orvane/original/scripts"));
    fixture.WriteFile(".orvane/original/scripts/a.scr", original);
    fixture.WriteFile(".orvane/original/source", AsBytes("message.arc\n2026-12-22T07:43:00Z\n"));
    // A small PO file: the entry with the empty msgid is the header and states the encoding, and
    // the context "a.scr:1" points at the first line of a.scr. The second phrase has no entry, so
    // the import has to leave it alone.
    fixture.WriteFile("tr.po", AsBytes("msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                       "msgctxt \"a.scr:1\"\nmsgid \"こんにちは\"\nmsgstr \"Привет\"\n"));
    fixture.Open();
    fixture.ClickFile("a.scr");

    // Two text boxes open in turn, the translator first and the team second. The spaces around the
    // team's name are missing from the header checked below, so they have to be trimmed on the
    // way.
    fixture.prompts.texts << QStringLiteral("Anna <anna@example.org>") << QStringLiteral(" Fan team ");
    fixture.Main().Action("TranslationTeam1")->trigger();
    // Queued before the trigger, because the chooser takes its answer while the action runs; with
    // an empty queue the export would be cancelled.
    fixture.prompts.filesToSave << QString::fromStdString(fixture.File("out.po").string());
    fixture.Main().Action("ExportTranslations1")->trigger();
    // Both phrases are exported although neither is translated yet.
    QCOMPARE(fixture.prompts.messages.last(), QStringLiteral("2 entries exported to out.po"));
    const std::string exported = ToString(ReadWholeFile(fixture.File("out.po")));
    QVERIFY(exported.find("\"Last-Translator: Anna <anna@example.org>\\n\"\n\"Language-Team: Fan team\\n\"\n") !=
            std::string::npos);

    // The counts cover the entries of the PO file, not the lines of the script: its one entry
    // gives one change, and the second phrase appears in no count.
    const QString preview = QStringLiteral(
        "a.scr:1: こんにちは → Привет\n"
        "changed 1, unchanged 0, skipped 0 (empty or fuzzy), refused 0\n");
    fixture.prompts.filesToChoose << QString::fromStdString(fixture.File("tr.po").string());
    // confirmWithOk is still false, so the preview is shown, recorded and turned down.
    fixture.Main().Action("ImportTranslations1")->trigger();
    QCOMPARE(fixture.prompts.confirmations, QStringList{preview});
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), original);

    fixture.prompts.confirmWithOk = true;
    // The first import used up the queued path, so it is queued again for the second.
    fixture.prompts.filesToChoose << QString::fromStdString(fixture.File("tr.po").string());
    fixture.Main().Action("ImportTranslations1")->trigger();
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), TextRunScript({Russian("Привет"), Japanese("はい")}));
    // The open script is read again after the import, without another click, so the window does
    // not go on with the old bytes.
    QCOMPARE(fixture.State().script, ReadWholeFile(fixture.File("a.scr")));
    QCOMPARE(fixture.prompts.messages.last(),
             QStringLiteral("changed 1, unchanged 0, skipped 0 (empty or fuzzy), refused 0"));
}

// Help pages are looked for in the working directory first and then in the folder of installed
// help that Open puts into its GuiConfig. Showing one replaces the page in the preview but has to
// leave the chosen script and its phrases alone.
void MainWindowTest::HelpItemsShowTheirPagesAndTheInstalledCopy()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript({Japanese("一")}));
    fixture.Open();
    TForm1& main = fixture.Main();
    fixture.ClickFile("a.scr");
    QVERIFY(fixture.WaitForPage(QStringLiteral("/a.htm")));
    // A copy, not a reference, so that the comparison after F1 is made with the lines as they
    // were.
    const auto lines = fixture.State().phrases.lines;

    // Missing from the working directory: the installed copy is shown.
    QTest::keyClick(&main, Qt::Key_F1);
    QVERIFY(fixture.WaitForPage(QStringLiteral("/qhelp.htm")));
    // The suffix would fit a page of that name in either place; the full path tells which copy was
    // loaded.
    QCOMPARE(fixture.lastLoaded.path(), QStringLiteral(ORVANE_HELP_SOURCE_DIR "/qhelp.htm"));
    QVERIFY(fixture.PageText().contains(QStringLiteral("Unpack all mes")));
    QCOMPARE(fixture.State().phrases.lines, lines);

    // A page in the working directory comes first.
    fixture.WriteFile("qabout.htm", AsBytes("<html><body>our own about page</body></html>"));
    main.findChild<QAction*>(QStringLiteral("About1"))->trigger();
    QVERIFY(fixture.WaitForPage(QStringLiteral("/qabout.htm")));
    QCOMPARE(fixture.lastLoaded.path(), QString::fromStdString(fixture.File("qabout.htm").string()));
    QVERIFY(fixture.PageText().contains(QStringLiteral("our own about page")));

    main.findChild<QAction*>(QStringLiteral("OpenDir1"))->trigger();
    // The location is the folder itself, so the folder's own name is the suffix to wait for, and
    // the page is the browser's listing of its files.
    QVERIFY(fixture.WaitForPage(QString::fromStdString(fixture.Dir().filename().string())));
    QVERIFY(fixture.PageText().contains(QStringLiteral("a.scr")));
}

void MainWindowTest::SettingsAreReadAtStartAndWrittenAtClose()
{
    GuiFixture fixture;
    // The bare form of the file, one value to a line: width, height, browser height, anchor mode,
    // image extension and height limit. 300 by 200 lies below the window's minimum size and is
    // raised to 400 by 360.
    fixture.WriteFile("rv.ini", AsBytes("300\r\n200\r\n150\r\n2\r\n3\r\n 480 \r\n"));
    fixture.Open();
    TForm1& main = fixture.Main();
    QCOMPARE(main.width(), 400);
    QCOMPARE(main.height(), 360);
    QCOMPARE(fixture.State().pageOptions.anchorMode, 2);
    QCOMPARE(fixture.State().pageOptions.imageExtension, 3);
    // The limit is held as text, spaces included, and the end of the test finds it written back in
    // the same form.
    QCOMPARE(fixture.State().pageOptions.heightLimit, std::string(" 480 "));

    main.resize(700, 500);
    auto* splitter = fixture.Find<QSplitter>(main, "Splitter1");
    // The handle takes space of its own, so the two sizes have to add up to the height without it:
    // at a height of 500 with a handle of 6 they would be 260 and 234.
    splitter->setSizes({260, splitter->height() - 260 - splitter->handleWidth()});
    const int browserHeight = fixture.Find<QWidget>(main, "Panel1")->height();
    // F10 is Exit. The settings are written in the course of closing, so the file can be read as
    // soon as the key has been handled.
    QTest::keyClick(&main, Qt::Key_F10);
    QVERIFY(!main.isVisible());
    const std::string written = ToString(ReadWholeFile(fixture.File("rv.ini")));
    // The file written has caption lines that begin with a semicolon, which the bare one read at
    // the start did not have.
    QVERIFY2(written.starts_with(";[Orlisk Ini File]\r\n"), written.c_str());
    QVERIFY2(written.find(";[Main Form Width]\r\n700\r\n;[Main Form Height]\r\n500\r\n;[Browser Height]\r\n" +
                          std::to_string(browserHeight) + "\r\n") != std::string::npos,
             written.c_str());
    QVERIFY(written.ends_with(";[Img Max Height (0=no max)]\r\n 480 \r\n"));
    // The file was compared with the height as measured; this ties the measured height to the 260
    // asked of the splitter, so the two cannot be off together.
    QCOMPARE(browserHeight, 260);
}

// "rv.ini" asks for a window of 2147483647 × 2147483647: it opens no larger
// than the screen space available, and the preview fits in it.
void MainWindowTest::HugeSettingsSizesAreHeldToTheScreen()
{
    GuiFixture fixture;
    // The first three values are the largest a signed 32-bit integer can hold, so adding to one
    // before it is cut down would overflow. The remaining three are ordinary settings.
    fixture.WriteFile("rv.ini", AsBytes("2147483647\r\n2147483647\r\n2147483647\r\n4\r\n1\r\n0\r\n"));
    fixture.Open();
    TForm1& main = fixture.Main();
    const QSize available = main.screen()->availableGeometry().size();
    // The minimum size wins over a screen smaller than it, hence the larger of the two as the
    // bound.
    QVERIFY(main.width() <= std::max(available.width(), 400));
    QVERIFY(main.height() <= std::max(available.height(), 360));
    QVERIFY(fixture.Find<QWidget>(main, "Panel1")->height() <= main.height());

    // The rule by itself, free of this machine's screen; the arguments are the size wanted, the
    // minimum and the space available. Too large is cut to the space, too small is raised to the
    // minimum, 635 by 460 lies between and stays, and where the space is smaller than the minimum
    // the minimum wins.
    QCOMPARE(ClampedWindowSize({2147483647, 2147483647}, {400, 360}, {1920, 1040}), QSize(1920, 1040));
    QCOMPARE(ClampedWindowSize({300, 200}, {400, 360}, {1920, 1040}), QSize(400, 360));
    QCOMPARE(ClampedWindowSize({635, 460}, {400, 360}, {1920, 1040}), QSize(635, 460));
    QCOMPARE(ClampedWindowSize({635, 460}, {400, 360}, {320, 240}), QSize(400, 360));
}

// The window holds no lock while it is merely open; a command that writes
// while another Orvane holds it is refused with a message naming it, and
// leaves the folder as it was.
void MainWindowTest::ACommandIsRefusedWhileAnotherOrvaneChangesTheFolder()
{
    GuiFixture fixture;
    fixture.WriteDemoGame();
    fixture.Open();
    fixture.ClickFile("a01.scr");
    // F5 writes an archive with other bytes, as the end of the test shows, so finding these bytes
    // again means that the refused command wrote nothing.
    const Bytes archive = ReadWholeFile(fixture.File("message.arc"));
    {
        // Taken in the test's own process, so the pid in the message is this one; the window's
        // attempt is refused even though both are in the same process.
        const FolderLock held = FolderLock::Lock(fixture.Dir());
        QTest::keyClick(&fixture.Main(), Qt::Key_F5);
        QCOMPARE(fixture.prompts.messages.size(), 1);
        QVERIFY2(fixture.prompts.messages[0].contains(
                     QStringLiteral("another Orvane (pid %1) is changing this folder").arg(::getpid())),
                 qPrintable(fixture.prompts.messages[0]));
        QCOMPARE(ReadWholeFile(fixture.File("message.arc")), archive);
    }
    fixture.prompts.messages.clear();
    // The lock ended with the block above, and the same key now goes through, so the refusal has
    // left nothing behind that would stop the next try.
    QTest::keyClick(&fixture.Main(), Qt::Key_F5);
    QVERIFY(ReadWholeFile(fixture.File("message.arc")) != archive);
}

// A process killed after the first of its two renames: the window, opening,
// finishes the change before it lists the scripts.
void MainWindowTest::StartingFinishesAChangeAKilledProcessLeft()
{
    GuiFixture fixture;
    fixture.WriteFile("a.scr", TextRunScript({Japanese("一")}));
    fixture.WriteFile("b.scr", TextRunScript({Japanese("二")}));
    const Bytes newA = TextRunScript({Japanese("三")});
    const Bytes newB = TextRunScript({Japanese("四")});
    // a.scr is the first file of the change and b.scr the second, so when the child ends after one
    // replacement it is b.scr that still has its old bytes.
    LeaveAChangeCutShort(fixture.Dir(), "replace in a.scr line 1", {{"a.scr", newA}, {"b.scr", newB}});
    QVERIFY(ReadWholeFile(fixture.File("b.scr")) != newB);  // cut short among the renames

    fixture.Open();
    // The change is carried forward and not taken back: both files end with their new bytes, so
    // the folder is never left with one script from before the change and one from after it.
    QCOMPARE(ReadWholeFile(fixture.File("a.scr")), newA);
    QCOMPARE(ReadWholeFile(fixture.File("b.scr")), newB);
}

// The file ends after two of its six values. The window reports the error and asks through
// EndsAtStart for the program to end, but what was read is kept: closing writes the width of 640
// back, now under its caption.
void MainWindowTest::IncompleteSettingsEndTheProgram()
{
    GuiFixture fixture;
    fixture.WriteFile("rv.ini", AsBytes("640\r\n480\r\n"));
    fixture.Open();
    QVERIFY(fixture.Main().EndsAtStart());
    QCOMPARE(fixture.prompts.messages, QStringList{QStringLiteral("Error in Ini file! Restart the program!")});
    fixture.Main().close();
    const std::string written = ToString(ReadWholeFile(fixture.File("rv.ini")));
    QVERIFY2(written.find(";[Main Form Width]\r\n640\r\n") != std::string::npos, written.c_str());
}

// Stands in for Qt Test's own main macro, because RunGuiTests has to prepare the browser engine
// and redirect the settings around the creation of the application object.
int main(int argc, char* argv[])
{
    MainWindowTest tests;
    return RunGuiTests(argc, argv, tests);
}

// A change made outside the window (as another process makes it): the Edit
// menu names it, Undo puts the script back and the window lists it again,
// Redo brings the change back; Ctrl+Shift+Z is Redo too.
void MainWindowTest::EditMenuNamesTheChangeAndUndoAndRedoShowTheFolderAsItIsThen()
{
    GuiFixture fixture;
    fixture.WriteDemoGame();
    fixture.Open();
    fixture.ClickFile("a01.scr");
    TForm1& main = fixture.Main();
    const Bytes before = fixture.State().script;
    // The contents of a02.scr serve as the new bytes, so that a01.scr stays a readable script
    // after the change and its phrases can be listed.
    const Bytes other = ReadWholeFile(fixture.File("a02.scr"));
    {
        // The block ends the lock before Undo is triggered; a lock still held here would have the
        // command refused, as when another Orvane is at work.
        const FolderLock lock = FolderLock::Lock(fixture.Dir());
        Transaction change(lock, {"replace", "replace in a01.scr line 1"});
        change.Write(fixture.File("a01.scr"), other);
        QCOMPARE(change.Commit(), 1u);
    }
    auto* edit = main.findChild<QMenu*>(QStringLiteral("Edit1"));
    QVERIFY(edit);
    // Captions and enabled states are refreshed as the menu opens, so the signal is sent by hand;
    // the window has had no other notice of a change made behind its back.
    emit edit->aboutToShow();
    // The caption given to the transaction is what follows the verb. Redo has nothing to bring
    // back yet, so it stays bare and disabled.
    QCOMPARE(main.Action("Undo1")->text(), QStringLiteral("&Undo replace in a01.scr line 1"));
    QVERIFY(main.Action("Undo1")->isEnabled());
    QCOMPARE(main.Action("Redo1")->text(), QStringLiteral("&Redo"));
    QVERIFY(!main.Action("Redo1")->isEnabled());
    QVERIFY(main.Action("Redo1")->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));

    main.Action("Undo1")->trigger();
    QCOMPARE(ReadWholeFile(fixture.File("a01.scr")), before);
    // The window reads the script again by itself, since the state changes with no click on the
    // file list.
    QCOMPARE(fixture.State().script, before);
    emit edit->aboutToShow();
    // The undone change has moved over to Redo and keeps its caption there.
    QCOMPARE(main.Action("Redo1")->text(), QStringLiteral("&Redo replace in a01.scr line 1"));

    main.Action("Redo1")->trigger();
    QCOMPARE(ReadWholeFile(fixture.File("a01.scr")), other);
    QCOMPARE(fixture.State().script, other);
    QCOMPARE(static_cast<std::size_t>(fixture.Find<QTreeWidget>(main, "ListBox")->topLevelItemCount()),
             fixture.State().phrases.lines.size());
}

// A page that asks to go elsewhere by itself stays where it is; a link the
// user follows, a load of the tool's own and back, forward and reload go.
void MainWindowTest::PreviewFollowsNoMetaRefresh()
{
    GuiFixture fixture;
    fixture.WriteFile("s.scr", TextRunScript({}));
    // The refresh asks for t.htm after 0 seconds, so a preview that obeyed it would be on the
    // second page well before the check.
    fixture.WriteFile("s.htm", AsBytes("<html><head><title>first</title>"
                                       "<meta http-equiv=\"refresh\" content=\"0; url=t.htm\"></head>"
                                       "<body>first</body></html>"));
    // The target exists, so staying on the first page cannot be put down to a missing file.
    fixture.WriteFile("t.htm", AsBytes("<html><head><title>second</title></head><body>second</body></html>"));
    fixture.Open();
    fixture.ClickFile("s.scr");
    QVERIFY(fixture.WaitForPage(QStringLiteral("/s.htm")));
    // No signal tells that a navigation did not happen, so a fixed time is given in which it
    // could.
    QTest::qWait(1500);
    QVERIFY(fixture.Main().Browser()->url().path().endsWith(QStringLiteral("/s.htm")));
    QCOMPARE(fixture.Main().Browser()->title(), QStringLiteral("first"));

    // The rule by itself, kind by kind. Typed is also what Qt reports for a page loaded by a call
    // from the program, so refusing it would stop the tool's own pages.
    for (const auto type : {QWebEnginePage::NavigationTypeLinkClicked, QWebEnginePage::NavigationTypeTyped,
                            QWebEnginePage::NavigationTypeBackForward, QWebEnginePage::NavigationTypeReload}) {
        QVERIFY(IsUserNavigation(type));
    }
    // Redirect is the kind Qt gives to a page that sends the browser on by itself, as the refresh
    // above does.
    for (const auto type : {QWebEnginePage::NavigationTypeRedirect, QWebEnginePage::NavigationTypeFormSubmitted,
                            QWebEnginePage::NavigationTypeOther}) {
        QVERIFY(!IsUserNavigation(type));
    }
}

#include "MainWindowTest.moc"
