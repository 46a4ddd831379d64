// The main window on the demo game: choosing scripts, the phrase list, the
// preview, the menus of pages and help, and the progress window.
#include "GuiTestSupport.h"

#include "DemoGame.h"
#include "gui/PreviewBrowser.h"
#include "gui/StoredText.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

using namespace orvane;
using namespace orvane::gui;
using namespace orvane::gui::test;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void ChoosingAScriptListsItAndShowsItsPage();
};

void MainWindowTest::ChoosingAScriptListsItAndShowsItsPage()
{
    GuiFixture fixture;
    fixture.WriteDemoGame();
    fixture.Open();
    fixture.ClickFile("a01.scr");
    auto* list = fixture.Main().findChild<QTreeWidget*>(QStringLiteral("ListBox"));
    QVERIFY(list->isEnabled());
    QCOMPARE(static_cast<std::size_t>(list->topLevelItemCount()), fixture.State().phrases.lines.size());
    QVERIFY(fixture.WaitForPage(QStringLiteral("/a01.htm")));
    const QString text = fixture.PageText();
    qInfo() << text.left(400);
}

int main(int argc, char* argv[])
{
    MainWindowTest tests;
    return RunGuiTests(argc, argv, tests);
}

#include "MainWindowTest.moc"
