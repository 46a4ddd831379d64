/*
 * Drives the real windows from a test: a temporary folder is filled with scripts, the windows are
 * opened on it with scripted answers in place of dialogs, and mouse and key events are sent
 * straight to the controls. Scripts to be listed are written before Open, and Main, State and the
 * phrase helpers need Open first, because the windows do not exist until then. A click on a file
 * starts a page load, whose end is recorded in lastLoaded and awaited by WaitForPage. RunGuiTests
 * prepares the process around all this.
 */
#include "GuiTestSupport.h"

#include "DemoGame.h"
#include "base/FileIo.h"
#include "gui/FileListBox.h"
#include "gui/PreviewBrowser.h"
#include "journal/FolderLock.h"
#include "journal/Transaction.h"
#include "text/TypedText.h"

#include <QApplication>
#include <QEventLoop>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>

#include <sys/wait.h>
#include <unistd.h>

namespace orvane::gui::test {

void ScriptedPrompts::ShowMessage(QWidget* parent, const QString& text)
{
    messages << text;
    messageParents << parent;
    // Runs after both lists have grown, so the hook can already read this message and its parent
    // there.
    if (onMessage) onMessage(text);
}

QString ScriptedPrompts::ChooseFile(QWidget*, const QString& filter, const QString&)
{
    filters << filter;
    return filesToChoose.isEmpty() ? QString() : filesToChoose.takeFirst();
}

QString ScriptedPrompts::ChooseFileToSave(QWidget*, const QString& filter, const QString&)
{
    filters << filter;
    return filesToSave.isEmpty() ? QString() : filesToSave.takeFirst();
}

bool ScriptedPrompts::Confirm(QWidget*, const QString&, const QString& text)
{
    confirmations << text;
    // Unlike the queued answers this one is not used up: it holds until the test changes it, and
    // by default it declines.
    return confirmWithOk;
}

std::optional<QString> ScriptedPrompts::AskText(QWidget*, const QString&, const QString&, const QString&)
{
    // An empty string in the queue is an answer of its own, so running out is told apart from it
    // by nullopt.
    if (texts.isEmpty()) return std::nullopt;
    return texts.takeFirst();
}

void LeaveAChangeCutShort(const std::filesystem::path& dir, const std::string& caption,
                          const std::vector<std::pair<std::string, Bytes>>& files)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The window may be reading the folder on another thread, its shared
        // lock on an open file the child has inherited: a lock lives as long
        // as any copy of its file stays open, so the child closes what it
        // inherited before it waits for the lock of its own.
        ::close_range(3, ~0U, 0);
        const FolderLock lock = FolderLock::Lock(dir);
        JournalOptions options;
        options.onStep = [](JournalStep step, std::size_t) {
            // _exit runs no destructors, so neither the transaction nor the lock gets to tidy up,
            // just as in a killed process.
            if (step == JournalStep::FileReplaced) ::_exit(0);
        };
        Transaction change(lock, {"replace", caption}, options);
        for (const auto& [name, bytes] : files) change.Write(dir / name, bytes);
        // Not expected to return, since the hook ends the process at the first replaced file;
        // coming back gives status 1, which fails the check in the parent.
        change.Commit();
        ::_exit(1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar letter : text) {
        // 'a' becomes 'A', 0x41, which is Qt::Key_A; a Cyrillic letter lies beyond 0x80 and gets
        // key 0, so only the event's text carries it.
        const int key = letter.isSpace() ? Qt::Key_Space : (letter.unicode() < 0x80 ? letter.toUpper().unicode() : 0);
        QTest::sendKeyEvent(QTest::Press, widget, static_cast<Qt::Key>(key), QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, static_cast<Qt::Key>(key), QString(letter), Qt::NoModifier);
    }
}

// Every test starts from the default view choices.
GuiFixture::GuiFixture()
{
    QSettings(QStringLiteral("Orvane"), QStringLiteral("orvane")).clear();
}

GuiFixture::~GuiFixture()
{
    // Left to the members' own destructors, lastLoaded would go before the windows, whose load
    // handler writes to it.
    Close();
}

std::filesystem::path GuiFixture::Dir() const
{
    return std::filesystem::path(dir.path().toStdString());
}

void GuiFixture::WriteDemoGame() const
{
    demo::WriteDemoGame(Dir());
}

void GuiFixture::WriteFile(const std::string& name, ByteView bytes) const
{
    WriteWholeFile(File(name), bytes);
}

void GuiFixture::Open()
{
    GuiConfig config;
    config.installedHelpFolders = {QStringLiteral(ORVANE_HELP_SOURCE_DIR)};
    config.supportPageAddress = QStringLiteral("https://support.invalid/orlisk");
    windows = std::make_unique<OrvaneWindows>(Dir(), prompts, config);
    QObject::connect(Main().Browser(), &QWebEngineView::loadFinished, Main().Browser(), [this](bool ok) {
        // A failed load leaves the previous location in place, so WaitForPage does not take an
        // error page for the one awaited.
        if (ok) lastLoaded = Main().Browser()->url();
    });
    Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
}

void GuiFixture::Close()
{
    if (windows) {
        // Closing comes before destruction, so that the window's close handling runs while all the
        // windows still exist.
        Main().close();
        windows.reset();
    }
}

void GuiFixture::ClickFile(const std::string& name)
{
    auto* list = Main().findChild<FileListBox*>(QStringLiteral("FileListBox1"));
    const QList<QListWidgetItem*> items = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), name.c_str());
    // A line out of view has its rectangle outside the viewport, and the click would miss it.
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

// Waits in an event loop of its own, which wakes at once for every event the
// browser's threads post; a polling wait that sleeps between rounds would add
// its sleeps to every step of a page load.
bool GuiFixture::WaitForPage(const QString& suffix)
{
    const auto arrived = [&] { return lastLoaded.path().endsWith(suffix); };
    if (arrived()) return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Connected after the handler made in Open, and Qt calls slots in the order of connection, so
    // lastLoaded is already up to date when arrived() looks at it.
    const QMetaObject::Connection loaded =
        QObject::connect(Main().Browser(), &QWebEngineView::loadFinished, &loop, [&] {
            if (arrived()) loop.quit();
        });
    deadline.start(30000);
    loop.exec();
    QObject::disconnect(loaded);
    return arrived();
}

QString GuiFixture::PageText()
{
    QString text;
    bool done = false;
    Main().Browser()->page()->toPlainText([&](const QString& result) {
        text = result;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000)) qWarning("the page text did not arrive");
    return text;
}

void GuiFixture::DoubleClickPhrase(int index)
{
    auto* list = Find<QTreeWidget>(Main(), "ListBox");
    QTreeWidgetItem* item = list->topLevelItem(index);
    QVERIFY(item != nullptr);
    const QPoint point = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
}

void GuiFixture::PressEnterOnPhrase(int index)
{
    auto* list = Find<QTreeWidget>(Main(), "ListBox");
    QTreeWidgetItem* item = list->topLevelItem(index);
    QVERIFY(item != nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    // Mouse events go to the viewport, but keys go to the list itself, which holds the focus.
    QTest::keyClick(list, Qt::Key_Return);
}

void GuiFixture::RightClickPhrase(int index)
{
    auto* list = Find<QTreeWidget>(Main(), "ListBox");
    QTreeWidgetItem* item = list->topLevelItem(index);
    QVERIFY(item != nullptr);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(item).center());
}

// Each phrase of n bytes takes n + 2: "ab" gives 00 61 62 FF. No phrases at all give an empty
// script.
Bytes TextRunScript(const std::vector<Bytes>& phrases)
{
    Bytes script;
    for (const Bytes& phrase : phrases) {
        script.push_back(0x00);
        script.insert(script.end(), phrase.begin(), phrase.end());
        script.push_back(0xFF);
    }
    return script;
}

Bytes Russian(std::string_view utf8)
{
    return EncodeTypedText(utf8, "test text");
}

Bytes Japanese(std::string_view utf8)
{
    return EncodeTypedText(utf8, "test text");
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

int RunGuiTests(int argc, char* argv[], QObject& tests)
{
    // Qt WebEngine needs part of its setup made before the application object exists.
    PrepareBrowserEngine();
    QApplication application(argc, argv);
    // The remembered view choices go to a folder of the test's own, never to
    // the user's settings.
    QTemporaryDir settings;
    // setPath affects only QSettings objects created later, so it comes before any fixture clears
    // the settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace orvane::gui::test
