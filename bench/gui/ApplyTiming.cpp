// Reports how long one phrase takes to apply in the desktop tool on the demo
// game (221 scripts, its original kept), beside `orvane-cli replace` making
// the same kind of change on a copy of the same game. The tool's figure is
// the time from Enter in the phrase editor until the list and the page show
// the change (the progress counts follow on a worker thread). It measures and prints; it asserts no time.
#include "GuiTestSupport.h"

#include "gui/PhraseEditor.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orvane::gui::test;

namespace {

qint64 Median(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One `orvane-cli replace` run, as a translator would type it in a shell.
qint64 CliReplace(const QString& dir, int line, const QString& text, bool onlyThis)
{
    QStringList arguments{
        QStringLiteral("-C"),     dir,  QStringLiteral("replace"), QStringLiteral("f13.scr"), QString::number(line),
        QStringLiteral("--text"), text, QStringLiteral("--quiet")};
    if (onlyThis) arguments << QStringLiteral("--only-this");
    QElapsedTimer clock;
    clock.start();
    QProcess cli;
    cli.start(QStringLiteral(ORVANE_CLI_PATH), arguments);
    cli.waitForFinished(60000);
    return clock.elapsed();
}

}  // namespace

class ApplyTimingReport : public QObject {
    Q_OBJECT
private slots:
    void ApplyOnePhraseBesideTheCli();
};

void ApplyTimingReport::ApplyOnePhraseBesideTheCli()
{
    GuiFixture cliGame;
    cliGame.WriteDemoGame();
    GuiFixture fixture;
    fixture.WriteDemoGame();
    fixture.Open();
    fixture.ClickFile("f13.scr");
    QVERIFY(fixture.WaitForPage(QStringLiteral("/f13.htm")));
    auto& editor = fixture.windows->form2;
    auto* box = fixture.Find<QWidget>(editor, "Edit");
    auto* list = fixture.Find<QTreeWidget>(fixture.Main(), "ListBox");

    for (const bool onlyThis : {true, false}) {
        std::vector<qint64> cliTimes;
        std::vector<qint64> windowTimes;  // Enter until the editor is closed and the list redrawn
        std::vector<qint64> shownTimes;   // until the page is loaded too
        std::vector<qint64> openTimes;    // Enter in the phrase list until the editor shows
        for (int round = 0; round < 5; ++round) {
            const int line = 20 + round * 7 + (onlyThis ? 0 : 3);
            const QString text = QStringLiteral("Проверка номер %1").arg(round);
            cliTimes.push_back(CliReplace(cliGame.dir.path(), line, text, onlyThis));

            list->setCurrentItem(list->topLevelItem(line - 1));
            QElapsedTimer opening;
            opening.start();
            fixture.PressEnterOnPhrase(line - 1);
            openTimes.push_back(opening.elapsed());
            if (!editor.isVisible()) QFAIL("the editor did not open");
            fixture.Find<QWidget>(editor, "CheckBox1")->setProperty("checked", onlyThis);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            TypeText(box, text);
            fixture.prompts.confirmWithOk = true;
            fixture.lastLoaded.clear();
            QElapsedTimer clock;
            clock.start();
            QTest::keyClick(box, Qt::Key_Return);
            windowTimes.push_back(clock.elapsed());
            QVERIFY(fixture.WaitForPage(QStringLiteral("/f13.htm")));
            shownTimes.push_back(clock.elapsed());
        }
        std::printf(
            "%s: orvane-cli replace median %lld ms; the tool, Enter to list redrawn median %lld ms, "
            "to page shown median %lld ms; opening the editor median %lld ms\n",
            onlyThis ? "only this phrase" : "every script", static_cast<long long>(Median(cliTimes)),
            static_cast<long long>(Median(windowTimes)), static_cast<long long>(Median(shownTimes)),
            static_cast<long long>(Median(openTimes)));
    }
    std::fflush(stdout);
}

int main(int argc, char* argv[])
{
    ApplyTimingReport report;
    return RunGuiTests(argc, argv, report);
}

#include "ApplyTiming.moc"
