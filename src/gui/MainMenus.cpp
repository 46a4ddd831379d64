#include "gui/MainMenus.h"

#include "gui/MainWindow.h"

#include <array>

namespace orvane::gui {

namespace {

constexpr MainMenuItem kFileItems[] = {
    {"Update1", "Update", "", false, [](TForm1& w) { w.Update1Click(); }},
    {"UnpackARCdirect1", "Extract", "", true, [](TForm1& w) { w.UnpackARCdirect1Click(); }},
    {"Unpackmes2", "Unpack mes", "", false, [](TForm1& w) { w.Unpackmes2Click(); }},
    {"Unpackmes1", "Unpack all mes", "", false, [](TForm1& w) { w.Unpackmes1Click(); }},
    {"Checkscripts1", "Check scripts", "F9", false, [](TForm1& w) { w.Html1Click(); }},
    {"Exit1", "Exit", "F10", false, [](TForm1& w) { w.Exit1Click(); }},
};

// Each item sets the options it names and writes all pages; the first one
// is the menu's own handler.
constexpr MainMenuItem kHtmlItems[] = {
    {"Allfeaturesjpg1", "All (features jpg)", "Ctrl+J", false, [](TForm1& w) { w.Html2Click(); }},
    {"Allfeaturespng1", "All (features png)", "Ctrl+P", false, [](TForm1& w) { w.WritePagesWith({4, 2}); }},
    {"Allfeaturesgif1", "All (features gif)", "Ctrl+G", false, [](TForm1& w) { w.WritePagesWith({4, 3}); }},
    {"Allfeaturesbmp1", "All (features bmp)", "Ctrl+B", false, [](TForm1& w) { w.WritePagesWith({4, 4}); }},
    {"Noa1", "No <a> (features jpg)", "Ctrl+Alt+J", true, [](TForm1& w) { w.WritePagesWith({2, 1}); }},
    {"Noafeaturespng1", "No <a> (features png)", "Ctrl+Alt+P", false, [](TForm1& w) { w.WritePagesWith({2, 2}); }},
    {"Noafeaturesgif1", "No <a> (features gif)", "Ctrl+Alt+G", false, [](TForm1& w) { w.WritePagesWith({2, 3}); }},
    {"Noafeaturesbmp1", "No <a> (features bmp)", "Ctrl+Alt+B", false, [](TForm1& w) { w.WritePagesWith({2, 4}); }},
    {"Noimg1", "No <img>", "Ctrl+Alt+I", true, [](TForm1& w) { w.WritePagesWith({3, std::nullopt}); }},
    {"Nothing1", "Nothing", "Ctrl+Alt+A", true, [](TForm1& w) { w.WritePagesWith({1, std::nullopt}); }},
};

constexpr MainMenuItem kArcItems[] = {
    {"Unpackedlarge1", "All Unpacked (fast direct)", "F5", false, [](TForm1& w) { w.Unpackedlarge1Click(); }},
    {"AllUnpackedfastdirect1", "All Unpacked (fast)", "F6", false, [](TForm1& w) { w.AllUnpackedfastdirect1Click(); }},
    {"Packed1", "All Packed (small direct)", "F7", false, [](TForm1& w) { w.Packed1Click(); }},
    {"AllPackedsmalldirect1", "All Packed (small)", "F8", false, [](TForm1& w) { w.AllPackedsmalldirect1Click(); }},
    {"Pack1", "Pack This (fast)", "F2", true, [](TForm1& w) { w.Pack1Click(); }},
    {"Packsmall1", "Pack This (small)", "F3", false, [](TForm1& w) { w.Packsmall1Click(); }},
    {"Generate1", "Generate", "F4", true, [](TForm1& w) { w.Generate1Click(); }},
};

constexpr MainMenuItem kHelpItems[] = {
    {"Help2", "Help", "F1", false, [](TForm1& w) { w.ShowHelpPage(QStringLiteral("qhelp.htm")); }},
    {"Shortcuts1", "Shortcuts", "", false, [](TForm1& w) { w.ShowHelpPage(QStringLiteral("qshortcuts.htm")); }},
    {"About1", "About", "", false, [](TForm1& w) { w.ShowHelpPage(QStringLiteral("qabout.htm")); }},
    {"Troubles1", "Troubles", "", false, [](TForm1& w) { w.ShowHelpPage(QStringLiteral("qtroubles.htm")); }},
    {"Changes1", "Changes", "", false, [](TForm1& w) { w.ShowHelpPage(QStringLiteral("qchanges.htm")); }},
    {"OpenDir1", "Open Dir", "", true, [](TForm1& w) { w.OpenDir1Click(); }},
    {"Contact1", "Contacts", "", false, [](TForm1& w) { w.ShowHelpPage(QStringLiteral("qcontact.htm")); }},
    {"Supportpage1", "Support page", "", false, [](TForm1& w) { w.Supportpage1Click(); }},
};

constexpr std::array<MainMenu, 4> kMenus = {{
    {"File1", "File", kFileItems},
    {"Html1", "Html", kHtmlItems},
    {"ARC1", "ARC", kArcItems},
    {"Help1", "Help", kHelpItems},
}};

}  // namespace

std::span<const MainMenu> MainMenus()
{
    return kMenus;
}

}  // namespace orvane::gui
