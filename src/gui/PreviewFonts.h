#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orvane::gui {

// Script pages name no font, and most of their text is Japanese beside
// Russian and Latin lines. Left to the browser's default (one Western font),
// every Japanese character is looked up in the system's fallback fonts, one
// by one, which costs hundreds of milliseconds on a large scene; one Japanese
// font for everything sets Russian letters full-width and spaced. The preview
// therefore gives pages a list: a proportional Western font that has
// Cyrillic first, so Russian and Latin keep their own letters, then a
// Japanese font, which takes every character the first one lacks.

// What the preview needs to know of an installed family.
struct InstalledFont {
    QString family;
    bool cyrillic = false;
    bool japanese = false;
    bool fixedPitch = false;
};

// The families the font database lists, with their traits.
std::vector<InstalledFont> InstalledFonts();

// The list for pages that name no font: the first Western family of a
// preferred few that is installed (else any proportional one with Cyrillic
// and without Japanese), then the first Japanese one likewise (proportional
// ones before fixed-pitch ones). Empty when either is missing: the browser's
// own default then stays, slower but never wider.
QStringList PageFontFamilies(const std::vector<InstalledFont>& installed);

// A style sheet giving the page's root the families; it weighs less than any
// rule of a page's own (a ":where" selector weighs nothing), so a page that
// names a font keeps it. Empty for no families.
QString PageFontStyleSheet(const QStringList& families);

// The script that adopts the style sheet into each new document. It runs in
// a world of its own, apart from the page, whose scripts stay off.
QString PageFontScript(const QString& styleSheet);

}  // namespace orvane::gui
