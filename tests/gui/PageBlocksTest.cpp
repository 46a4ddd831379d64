// A script page served in blocks of lines: where the blocks split, that the
// page's own bytes come through in order, and which pages stay as they are.
// No browser needed.
#include "gui/PageBlocks.h"

#include <QRegularExpression>
#include <QTest>

using namespace orvane::gui;

class PageBlocksTest : public QObject {
    Q_OBJECT
private slots:
    void BlocksHoldThePagesBytesInOrderAndSplitOnlyAfterALineStart_data();
    void BlocksHoldThePagesBytesInOrderAndSplitOnlyAfterALineStart();
    void PagesWithOtherMarkupOrFewLinesStayAsTheyAre_data();
    void PagesWithOtherMarkupOrFewLinesStayAsTheyAre();
};

namespace {

// A page as the writer makes it: `lines` lines, each "<br>", an address and
// text; every tenth a link, every seventh a picture.
QByteArray WrittenPage(int lines)
{
    QByteArray page;
    for (int line = 0; line < lines; ++line) {
        page += "<br>" + QByteArray::number(line * 16, 16).rightJustified(8, '0') + ": ";
        if (line % 10 == 3) {
            page += "Call <a href=b01.htm>b01.scr</a>";
        } else if (line % 7 == 5) {
            page += "<img src=bg01.jpg  height=300>";
        } else {
            page += "\x82\xB1 text > & \"quoted\" ";
        }
    }
    return page;
}

const QRegularExpression
    kBlockOpening(QStringLiteral("<div style=\"content-visibility:auto;"
                                 "contain-intrinsic-size:auto \\d+em\">"));

QStringList Blocks(const QByteArray& served)
{
    QString text = QString::fromLatin1(served);
    QStringList blocks = text.split(kBlockOpening, Qt::SkipEmptyParts);
    for (QString& block : blocks) {
        if (block.endsWith(QStringLiteral("</div>"))) block.chop(6);
    }
    return blocks;
}

}  // namespace

void PageBlocksTest::BlocksHoldThePagesBytesInOrderAndSplitOnlyAfterALineStart_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("blocks");
    QTest::newRow("one line more than a block") << kLinesPerBlock + 1 << 2;
    QTest::newRow("two full blocks") << 2 * kLinesPerBlock << 2;
    QTest::newRow("a large scene") << 934 << 30;
}

void PageBlocksTest::BlocksHoldThePagesBytesInOrderAndSplitOnlyAfterALineStart()
{
    QFETCH(int, lines);
    QFETCH(int, blocks);
    const QByteArray page = WrittenPage(lines);
    const QByteArray served = PageInBlocks(page);
    QVERIFY(served.startsWith("<div style="));
    QVERIFY(served.endsWith("</div>"));
    const QStringList parts = Blocks(served);
    QCOMPARE(parts.size(), blocks);
    QCOMPARE(parts.join(QString()).toLatin1(), page);
    // The first block opens with the page's first "<br>"; each other block
    // starts with a line's address, the "<br>" before it ending the block
    // before, so no line moves and no empty line appears.
    QVERIFY(parts.first().startsWith(QStringLiteral("<br>")));
    for (qsizetype at = 0; at < parts.size(); ++at) {
        if (at > 0) QVERIFY2(!parts[at].startsWith(u'<'), qPrintable(parts[at].left(20)));
        if (at + 1 < parts.size()) QVERIFY(parts[at].endsWith(QStringLiteral("<br>")));
        // At most a block's lines: the first block holds its first line's
        // "<br>" as well.
        QVERIFY(parts[at].count(QStringLiteral("<br>")) <= kLinesPerBlock + (at == 0 ? 1 : 0));
    }
}

void PageBlocksTest::PagesWithOtherMarkupOrFewLinesStayAsTheyAre_data()
{
    const QByteArray lines = WrittenPage(2 * kLinesPerBlock);
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("no longer than a block") << WrittenPage(kLinesPerBlock);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a help page") << "<html><head><title>Help</title></head><body>" + lines + "</body></html>";
    QTest::newRow("a tag copied from a script") << lines + "<b>bold" + lines;
    QTest::newRow("a comment copied from a script") << lines + "<!-- " + lines;
    QTest::newRow("a text area copied from a script") << lines + "<textarea>" + lines;
    QTest::newRow("a quoted picture name") << lines + "<img src=\"a b.jpg\">" + lines;
    QTest::newRow("a quote in a link") << lines + "<a href=it's.htm>it's.scr</a>" + lines;
    QTest::newRow("a tag left open at the end") << lines + "<img src=bg";
    QTest::newRow("a tag holding another") << lines + "<a href=x<br>y>" + lines;
    QTest::newRow("text before the first line") << "Title" + lines;
}

void PageBlocksTest::PagesWithOtherMarkupOrFewLinesStayAsTheyAre()
{
    QFETCH(QByteArray, page);
    QCOMPARE(PageInBlocks(page), page);
}

QTEST_GUILESS_MAIN(PageBlocksTest)
#include "PageBlocksTest.moc"
