/*
 * Picks one Western and one Japanese font family from those installed and wraps them in a style
 * sheet and a script that applies it. InstalledFonts gathers the traits, PageFontFamilies chooses
 * by them, PageFontStyleSheet quotes the names for CSS, and PageFontScript quotes the whole sheet
 * again for JavaScript. An empty family list gives an empty sheet, which a caller can test before
 * making the script.
 */
#include "gui/PreviewFonts.h"

#include <QFontDatabase>

#include <algorithm>
#include <optional>

namespace orvane::gui {
namespace {

// Common sans-serif families with proportional Cyrillic, and Japanese
// families with proportional kana first, in the order they are wanted.
const char* const kPreferredWestern[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Arial", "FreeSans"};
const char* const kPreferredJapanese[] = {"IPAPGothic",   "Noto Sans CJK JP", "Noto Sans JP", "VL PGothic",
                                          "TakaoPGothic", "IPAexGothic",      "IPAGothic",    "MS PGothic"};

bool IsWestern(const InstalledFont& font)
{
    // A Japanese family may have Cyrillic too, so it is ruled out here; otherwise it could be
    // chosen as the Western font.
    return font.cyrillic && !font.japanese && !font.fixedPitch;
}

bool IsJapanese(const InstalledFont& font)
{
    return font.japanese;
}

// The outer loop runs over the preferred names, so their order decides, not that of the installed
// fonts: with Arial and DejaVu Sans both installed and fitting, DejaVu Sans wins. A preferred name
// is passed over when its installed font lacks the wanted traits.
template <std::size_t Count, typename Fits>
std::optional<QString> FirstPreferred(const std::vector<InstalledFont>& installed,
                                      const char* const (&preferred)[Count], Fits fits)
{
    for (const char* name : preferred) {
        const auto found = std::find_if(installed.begin(), installed.end(), [&](const InstalledFont& font) {
            return fits(font) && font.family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        });
        // Gives the family as the font database spells it, since the match ignores case.
        if (found != installed.end()) return found->family;
    }
    return std::nullopt;
}

template <typename Fits>
std::optional<QString> FirstFitting(const std::vector<InstalledFont>& installed, Fits fits)
{
    const auto found = std::find_if(installed.begin(), installed.end(), fits);
    if (found == installed.end()) return std::nullopt;
    return found->family;
}

std::optional<QString> WesternFamily(const std::vector<InstalledFont>& installed)
{
    if (auto preferred = FirstPreferred(installed, kPreferredWestern, IsWestern)) return preferred;
    return FirstFitting(installed, IsWestern);
}

std::optional<QString> JapaneseFamily(const std::vector<InstalledFont>& installed)
{
    if (auto preferred = FirstPreferred(installed, kPreferredJapanese, IsJapanese)) return preferred;
    // A fixed-pitch Japanese family is accepted by the last step only when no proportional one is
    // installed.
    if (auto proportional =
            FirstFitting(installed, [](const InstalledFont& font) { return IsJapanese(font) && !font.fixedPitch; })) {
        return proportional;
    }
    return FirstFitting(installed, IsJapanese);
}

// A CSS string: quotes and backslashes escaped, control characters as hex
// escapes (the space ends the escape).
QString CssString(const QString& text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            quoted += u'\\';
            quoted += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // A line feed followed by "b" becomes "\a b"; without the space CSS would read "\ab"
            // as one character.
            quoted += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
        } else {
            quoted += c;
        }
    }
    return quoted + u'"';
}

// A JavaScript string literal of any text.
QString ScriptString(const QString& text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            quoted += u'\\';
            quoted += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029) {
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            quoted += c;
        }
    }
    return quoted + u'"';
}

}  // namespace

std::vector<InstalledFont> InstalledFonts()
{
    std::vector<InstalledFont> fonts;
    for (const QString& family : QFontDatabase::families()) {
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        fonts.push_back({family, systems.contains(QFontDatabase::Cyrillic), systems.contains(QFontDatabase::Japanese),
                         QFontDatabase::isFixedPitch(family)});
    }
    return fonts;
}

QStringList PageFontFamilies(const std::vector<InstalledFont>& installed)
{
    const std::optional<QString> western = WesternFamily(installed);
    const std::optional<QString> japanese = JapaneseFamily(installed);
    // One family alone is not enough, so the list holds either two names, Western first, or none.
    if (!western || !japanese) return {};
    return {*western, *japanese};
}

QString PageFontStyleSheet(const QStringList& families)
{
    if (families.isEmpty()) return {};
    QStringList quoted;
    // Each name is quoted by itself, so a comma or blank within a name cannot split it in the
    // list.
    for (const QString& family : families) quoted << CssString(family);
    return QStringLiteral(":where(:root) { font-family: %1; }").arg(quoted.join(QStringLiteral(", ")));
}

QString PageFontScript(const QString& styleSheet)
{
    // The quotes CssString put around a family are escaped once more by ScriptString, so the
    // script's string literal decodes to the exact sheet. Spreading the present adoptedStyleSheets
    // into the new array keeps sheets already adopted by the document.
    return QStringLiteral(
               "(function () {"
               " const sheet = new CSSStyleSheet();"
               " sheet.replaceSync(%1);"
               " document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];"
               " })();")
        .arg(ScriptString(styleSheet));
}

}  // namespace orvane::gui
