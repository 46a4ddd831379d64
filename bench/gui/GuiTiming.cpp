// Reports how long the desktop tool takes on the demo game: from creating
// the windows to the first script page shown, and from choosing another
// script to its page shown. It measures and prints; it asserts no time.
#include "GuiTestSupport.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orvane::gui::test;

class TimingReport : public QObject {
    Q_OBJECT
private slots:
    void StartUpAndChoosingAScript();
};

void TimingReport::StartUpAndChoosingAScript()
{
    GuiFixture fixture;
    fixture.WriteDemoGame();

    QElapsedTimer clock;
    clock.start();
    fixture.Open();
    const qint64 windowsShown = clock.elapsed();
    fixture.ClickFile("a01.scr");
    QVERIFY(fixture.WaitForPage(QStringLiteral("/a01.htm")));
    const qint64 startUp = clock.elapsed();

    // Scripts of every size, their pages not yet written, then once more
    // with the pages in place.
    std::vector<qint64> firstTimes;
    std::vector<qint64> againTimes;
    // The part of choosing that is the tool's own: reading, listing, writing
    // a missing page and filling the lists; the rest is the browser's load.
    std::vector<qint64> windowTimes;
    const char* names[] = {"a02.scr", "c09.scr", "f13.scr", "m01.scr"};
    for (std::vector<qint64>* times : {&firstTimes, &againTimes}) {
        for (const char* name : names) {
            clock.restart();
            fixture.ClickFile(name);
            windowTimes.push_back(clock.elapsed());
            const QString page = QStringLiteral("/") +
                                 QString::fromLatin1(name).replace(QStringLiteral(".scr"), QStringLiteral(".htm"));
            QVERIFY(fixture.WaitForPage(page));
            times->push_back(clock.elapsed());
        }
        fixture.ClickFile("a01.scr");
        QVERIFY(fixture.WaitForPage(QStringLiteral("/a01.htm")));
    }
    const auto worst = [](const std::vector<qint64>& times) { return *std::max_element(times.begin(), times.end()); };
    const auto median = [](std::vector<qint64> times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    std::printf("start-up to the first page shown: %lld ms (windows created and shown: %lld ms)\n",
                static_cast<long long>(startUp), static_cast<long long>(windowsShown));
    std::printf("choosing another script, page written: median %lld ms, worst %lld ms\n",
                static_cast<long long>(median(firstTimes)), static_cast<long long>(worst(firstTimes)));
    std::printf("choosing another script, page present: median %lld ms, worst %lld ms\n",
                static_cast<long long>(median(againTimes)), static_cast<long long>(worst(againTimes)));
    std::printf("of which reading, listing and the lists: median %lld ms, worst %lld ms\n",
                static_cast<long long>(median(windowTimes)), static_cast<long long>(worst(windowTimes)));
    std::fflush(stdout);
}

int main(int argc, char* argv[])
{
    TimingReport report;
    return RunGuiTests(argc, argv, report);
}

#include "GuiTiming.moc"
