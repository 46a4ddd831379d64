// The preview's font list for pages that name no font: which installed
// families it takes, and the style sheet that carries them. No browser needed.
#include "gui/PreviewFonts.h"

#include <QTest>

using namespace orvane::gui;

// Checks three pure steps that feed one another in use: choosing a Western and a Japanese family
// from the installed fonts, writing them as a style sheet, and wrapping that sheet in a script. Qt
// Test runs each _data slot first to fill a table, then calls the slot of the same name once per
// row. Font lists are written by hand, so results do not depend on the machine.
class PreviewFontsTest : public QObject {
    Q_OBJECT
private slots:
    void AWesternFamilyWithCyrillicComesBeforeAJapaneseOne_data();
    void AWesternFamilyWithCyrillicComesBeforeAJapaneseOne();
    void StyleSheetQuotesEveryFamilyAndWeighsLessThanAPagesOwnRules_data();
    void StyleSheetQuotesEveryFamilyAndWeighsLessThanAPagesOwnRules();
    void ScriptCarriesTheStyleSheetAsOneString();
};

namespace {

// "Name:traits", traits from c (Cyrillic), j (Japanese), f (fixed pitch).
std::vector<InstalledFont> Installed(const QStringList& described)
{
    std::vector<InstalledFont> fonts;
    for (const QString& font : described) {
        // Takes everything after the first colon, so "Latin Sans:" has no traits and all three
        // flags come out false.
        const QString traits = font.section(u':', 1);
        // The flags are filled by position: Cyrillic, Japanese, fixed pitch. "DejaVu Sans Mono:cf"
        // becomes true, false, true.
        fonts.push_back(
            {font.section(u':', 0, 0), traits.contains(u'c'), traits.contains(u'j'), traits.contains(u'f')});
    }
    return fonts;
}

}  // namespace

void PreviewFontsTest::AWesternFamilyWithCyrillicComesBeforeAJapaneseOne_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("families");
    // IPAPGothic wins although IPAGothic is listed earlier and has the same traits, so the choice
    // here goes by name.
    QTest::newRow("Debian with the IPA fonts")
        << QStringList{"DejaVu Sans Mono:cf", "DejaVu Sans:c", "DejaVu Serif:c", "IPAGothic:cj", "IPAPGothic:cj"}
        << QStringList{"DejaVu Sans", "IPAPGothic"};
    QTest::newRow("the preferred order, not the listing's")
        << QStringList{"Liberation Sans:c", "DejaVu Sans:c", "IPAGothic:cj", "Noto Sans CJK JP:cj"}
        << QStringList{"DejaVu Sans", "Noto Sans CJK JP"};
    // With no preferred name present, the first family that is not fixed pitch is taken on each
    // side, passing over Acme Mono and Kaku Gothic.
    QTest::newRow("none preferred: proportional ones first")
        << QStringList{"Acme Mono:cf", "Acme Sans:c", "Kaku Gothic:jf", "Maru Gothic:j"}
        << QStringList{"Acme Sans", "Maru Gothic"};
    // Fixed pitch is accepted as a last resort for the Japanese side only; a row below shows it
    // refused for the Western side.
    QTest::newRow("a fixed-pitch Japanese family rather than none")
        << QStringList{"Acme Sans:c", "Kaku Gothic:jf"} << QStringList{"Acme Sans", "Kaku Gothic"};
    // Both Japanese families cover Cyrillic too, yet neither may fill the Western place. Without a
    // Western family the result is empty, not a Japanese family alone.
    QTest::newRow("a Japanese family is never the Western one")
        << QStringList{"Latin Sans:", "Noto Sans CJK JP:cj", "IPAPGothic:cj"} << QStringList{};
    QTest::newRow("a Western family without Cyrillic is not taken")
        << QStringList{"Latin Sans:", "IPAPGothic:cj"} << QStringList{};
    QTest::newRow("a fixed-pitch Western family is not taken")
        << QStringList{"DejaVu Sans Mono:cf", "IPAPGothic:cj"} << QStringList{};
    QTest::newRow("no Japanese family") << QStringList{"DejaVu Sans:c"} << QStringList{};
    QTest::newRow("nothing installed") << QStringList{} << QStringList{};
}

void PreviewFontsTest::AWesternFamilyWithCyrillicComesBeforeAJapaneseOne()
{
    QFETCH(QStringList, installed);
    QFETCH(QStringList, families);
    QCOMPARE(PageFontFamilies(Installed(installed)), families);
}

void PreviewFontsTest::StyleSheetQuotesEveryFamilyAndWeighsLessThanAPagesOwnRules_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("styleSheet");
    // :where() has zero specificity, so a page's own font rule for the root element overrides this
    // one.
    QTest::newRow("two families") << QStringList{"DejaVu Sans", "IPAPGothic"}
                                  << QStringLiteral(":where(:root) { font-family: \"DejaVu Sans\", \"IPAPGothic\"; }");
    QTest::newRow("quote and backslash in a name")
        << QStringList{QStringLiteral("Odd \"Q\" \\ Sans"), QStringLiteral("ゴシック")}
        << QStringLiteral(":where(:root) { font-family: \"Odd \\\"Q\\\" \\\\ Sans\", \"ゴシック\"; }");
    // In CSS the space after \a ends the escape and is not part of the name. Without it, "\aB"
    // would be read as the single character U+00AB.
    QTest::newRow("a line end in a name")
        << QStringList{QStringLiteral("A\nB")} << QStringLiteral(":where(:root) { font-family: \"A\\a B\"; }");
    // No families must give no rule at all, not a font-family with an empty value.
    QTest::newRow("no families") << QStringList{} << QString();
}

void PreviewFontsTest::StyleSheetQuotesEveryFamilyAndWeighsLessThanAPagesOwnRules()
{
    QFETCH(QStringList, families);
    QFETCH(QString, styleSheet);
    QCOMPARE(PageFontStyleSheet(families), styleSheet);
}

// The style sheet reaches the script as one string literal, whatever it
// holds: quotes, backslashes and line ends escaped, nothing ending it early.
void PreviewFontsTest::ScriptCarriesTheStyleSheetAsOneString()
{
    // U+2028 is included because JavaScript counts it as a line terminator, as it does the line
    // feed.
    const QString script = PageFontScript(QStringLiteral("a \"b\" \\c\nd\u2028e"));
    QVERIFY2(script.contains(QStringLiteral("replaceSync(\"a \\\"b\\\" \\\\c\\u000ad\\u2028e\")")), qPrintable(script));
    QVERIFY(!script.contains(u'\n'));
    QVERIFY(script.contains(QStringLiteral("document.adoptedStyleSheets")));
}

// The guiless main creates no QGuiApplication, so the functions tested here must work from their
// arguments without asking Qt for the installed fonts.
QTEST_GUILESS_MAIN(PreviewFontsTest)
#include "PreviewFontsTest.moc"
