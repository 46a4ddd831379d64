#include "GuiTestSupport.h"

#include "DemoGame.h"
#include "app/FileIo.h"
#include "gui/FileListBox.h"
#include "gui/PreviewBrowser.h"

#include <QApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>

namespace orvane::gui::test {

void ScriptedPrompts::ShowMessage(QWidget*, const QString& text)
{
    messages << text;
}

QString ScriptedPrompts::ChooseFile(QWidget*, const QString& filter, const QString&)
{
    filters << filter;
    return filesToChoose.isEmpty() ? QString() : filesToChoose.takeFirst();
}

GuiFixture::GuiFixture() = default;

GuiFixture::~GuiFixture()
{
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
        if (ok) lastLoaded = Main().Browser()->url();
    });
    Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
}

void GuiFixture::Close()
{
    if (windows) {
        Main().close();
        windows.reset();
    }
}

void GuiFixture::ClickFile(const std::string& name)
{
    auto* list = Main().findChild<FileListBox*>(QStringLiteral("FileListBox1"));
    const QList<QListWidgetItem*> items = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), name.c_str());
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

bool GuiFixture::WaitForPage(const QString& suffix)
{
    return QTest::qWaitFor([&] { return lastLoaded.path().endsWith(suffix); }, 30000);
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

int RunGuiTests(int argc, char* argv[], QObject& tests)
{
    PrepareBrowserEngine();
    QApplication application(argc, argv);
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace orvane::gui::test
