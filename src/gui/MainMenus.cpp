/*
 * Holds the main window's menus as constant tables, which TForm1::BuildMenus turns into Qt menus.
 * MainMenus() hands out a span over kMenus, and each entry there points to the table of one menu's
 * items. An item runs through a plain function pointer: Call turns a member function of TForm1
 * into that shape, while HelpPage and WritePages read what they need from the item passed to them.
 * The tables have static storage, and BuildMenus relies on it by keeping references to single
 * items in its signal handlers.
 */
#include "gui/MainMenus.h"

#include "gui/MainWindow.h"
#include "gui/OtherScriptsConfirmation.h"
#include "gui/TranslationExchange.h"
#include "gui/TranslationMemoryDialog.h"
#include "gui/ViewSettings.h"

#include <array>

namespace orvane::gui {

namespace {

// An item that runs a handler of the window.
template <void (TForm1::*handler)()>
void Call(TForm1& window, const MainMenuItem&)
{
    (window.*handler)();
}

// The items of the "Help" menu that show a help page.
void HelpPage(TForm1& window, const MainMenuItem& item)
{
    // An item with this handler needs its helpPage filled in. ShowHelpPage looks for that name in
    // the working directory first and in the installed help folders after it.
    window.ShowHelpPage(QString::fromLatin1(item.helpPage));
}

// The fields are filled by position, so an item that sets a late field spells out the defaults
// before it, as RecentFolders1 does. That item has no handler to run: BuildMenus makes it a
// submenu and moves on before it would connect one.
constexpr MainMenuItem kFileItems[] = {
    {"Update1", "Update", "Ctrl+U", false, Call<&TForm1::Update1Click>},
    {"UnpackARCdirect1", "Extract", "Ctrl+E", true, Call<&TForm1::UnpackARCdirect1Click>},
    {"Unpackmes2", "Unpack mes", "", false, Call<&TForm1::Unpackmes2Click>},
    {"Unpackmes1", "Unpack all mes", "Ctrl+Shift+U", false, Call<&TForm1::Unpackmes1Click>},
    {"Checkscripts1", "Check scripts", "F9", false, Call<&TForm1::Html1Click>},
    {"ExportTranslations1", "Export translations…", "", true, ExportTranslations1Click},
    {"ImportTranslations1", "Import translations…", "", false, ImportTranslations1Click},
    {"TranslationTeam1", "Translation team…", "", false, TranslationTeam1Click},
    {"TranslationMemory1", "Translation memory…", "", false, TranslationMemory1Click},
    {"Setoriginalgame1", "Set original game\u2026", "", true, Call<&TForm1::Setoriginalgame1Click>},
    {"OpenGameFolder1", "Open game folder…", "Ctrl+O", true, Call<&TForm1::OpenGameFolder1Click>},
    {"RecentFolders1", "Recent folders", "", false, nullptr, std::nullopt, nullptr, nullptr, "", true},
    {"Exit1", "Exit", "F10", false, Call<&TForm1::Exit1Click>},
};

// Undo and Redo of the folder's changes; the window names the change in the
// caption when the menu opens ("Undo rename Haruto → Харуто").
constexpr MainMenuItem kEditItems[] = {
    {"Undo1", "Undo", "Ctrl+Z", false, Call<&TForm1::Undo1Click>},
    {"Redo1", "Redo", "Ctrl+Y", false, Call<&TForm1::Redo1Click>, std::nullopt, nullptr, nullptr, "Ctrl+Shift+Z"},
};

// Each item sets the options it names and writes all pages; the first one
// is the menu's own handler.
void WritePages(TForm1& window, const MainMenuItem& item)
{
    // The optional is read without a test, so an item that uses this handler must carry a
    // PageChoice.
    window.WritePagesWith(*item.pageChoice);
}

// In a PageChoice the first number is the anchor mode and the second the image extension. With
// nullopt the extension plays no part in the check mark, so Noimg1 shows checked for anchor mode 3
// whatever extension is in force.
constexpr MainMenuItem kHtmlItems[] = {
    {"Allfeaturesjpg1", "All (features jpg)", "Ctrl+J", false, Call<&TForm1::Html2Click>, PageChoice{4, 1}},
    {"Allfeaturespng1", "All (features png)", "Ctrl+P", false, WritePages, PageChoice{4, 2}},
    {"Allfeaturesgif1", "All (features gif)", "Ctrl+G", false, WritePages, PageChoice{4, 3}},
    {"Allfeaturesbmp1", "All (features bmp)", "Ctrl+B", false, WritePages, PageChoice{4, 4}},
    {"Noa1", "No <a> (features jpg)", "Ctrl+Alt+J", true, WritePages, PageChoice{2, 1}},
    {"Noafeaturespng1", "No <a> (features png)", "Ctrl+Alt+P", false, WritePages, PageChoice{2, 2}},
    {"Noafeaturesgif1", "No <a> (features gif)", "Ctrl+Alt+G", false, WritePages, PageChoice{2, 3}},
    {"Noafeaturesbmp1", "No <a> (features bmp)", "Ctrl+Alt+B", false, WritePages, PageChoice{2, 4}},
    {"Noimg1", "No <img>", "Ctrl+Alt+I", true, WritePages, PageChoice{3, std::nullopt}},
    {"Nothing1", "Nothing", "Ctrl+Alt+A", true, WritePages, PageChoice{1, std::nullopt}},
};

// The object names do not follow the captions: AllUnpackedfastdirect1 is "All Unpacked (fast)",
// and the fast direct run is Unpackedlarge1. Go by the caption and the handler when changing a
// line here.
constexpr MainMenuItem kArcItems[] = {
    {"Unpackedlarge1", "All Unpacked (fast direct)", "F5", false, Call<&TForm1::Unpackedlarge1Click>},
    {"AllUnpackedfastdirect1", "All Unpacked (fast)", "F6", false, Call<&TForm1::AllUnpackedfastdirect1Click>},
    {"Packed1", "All Packed (small direct)", "F7", false, Call<&TForm1::Packed1Click>},
    {"AllPackedsmalldirect1", "All Packed (small)", "F8", false, Call<&TForm1::AllPackedsmalldirect1Click>},
    {"Pack1", "Pack This (fast)", "F2", true, Call<&TForm1::Pack1Click>},
    {"Packsmall1", "Pack This (small)", "F3", false, Call<&TForm1::Packsmall1Click>},
    {"Generate1", "Generate", "F4", true, Call<&TForm1::Generate1Click>},
};

// The last field is a function that BuildMenus calls once, while building the menu, to set the
// first check mark. After that Qt flips the mark on each click, before the handler runs.
constexpr MainMenuItem kViewItems[] = {
    {"Showstoredbytes1", "Show stored bytes", "", false, Call<&TForm1::Showstoredbytes1Click>, std::nullopt, nullptr,
     StoredBytesShown},
    {"AskBeforeChangingOtherScripts1", "Ask before changing other scripts", "", false,
     AskBeforeChangingOtherScripts1Click, std::nullopt, nullptr, AskBeforeChangingOtherScripts},
};

// The translator's workbench; "Check scripts" (F9) stays in the File menu.
constexpr MainMenuItem kTranslationItems[] = {
    {"FilterPhrases1", "Filter phrases", "Ctrl+F", false, Call<&TForm1::FilterPhrases1Click>},
    {"FindInAllScripts1", "Find in all scripts", "Ctrl+Shift+F", false, Call<&TForm1::FindInAllScripts1Click>},
    {"NextUntranslated1", "Next untranslated", "Ctrl+Shift+Down", true, Call<&TForm1::NextUntranslated1Click>},
    {"PreviousUntranslated1", "Previous untranslated", "Ctrl+Shift+Up", false,
     Call<&TForm1::PreviousUntranslated1Click>},
    {"CheckTranslation1", "Check translation", "Ctrl+F9", true, Call<&TForm1::CheckTranslation1Click>},
    // The name editor from the keyboard, on the line the phrase list stands
    // on (F2 is Pack This); the menu key and Shift+F10 on the list do the same.
    {"RenameSpeaker1", "Rename speaker…", "Ctrl+R", true, Call<&TForm1::RenameSpeaker1Click>},
};

// OpenDir1 and Supportpage1 name no page, since their handlers find their own target.
constexpr MainMenuItem kHelpItems[] = {
    {"Help2", "Help", "F1", false, HelpPage, std::nullopt, "qhelp.htm"},
    {"Shortcuts1", "Shortcuts", "", false, HelpPage, std::nullopt, "qshortcuts.htm"},
    {"About1", "About", "", false, HelpPage, std::nullopt, "qabout.htm"},
    {"Troubles1", "Troubles", "", false, HelpPage, std::nullopt, "qtroubles.htm"},
    {"Changes1", "Changes", "", false, HelpPage, std::nullopt, "qchanges.htm"},
    {"OpenDir1", "Open Dir", "", true, Call<&TForm1::OpenDir1Click>},
    {"Contact1", "Contacts", "", false, HelpPage, std::nullopt, "qcontact.htm"},
    {"Supportpage1", "Support page", "", false, Call<&TForm1::Supportpage1Click>},
};

// The order here is the order on the menu bar. The array size must grow with the list: a size too
// large would leave an entry with a null caption. TForm1 looks up "Edit1" by this name to rename
// Undo and Redo, so the two must change together.
constexpr std::array<MainMenu, 7> kMenus = {{
    {"File1", "File", kFileItems},
    {"Edit1", "Edit", kEditItems},
    {"Html1", "Html", kHtmlItems},
    {"ARC1", "ARC", kArcItems},
    {"View1", "View", kViewItems},
    {"Translation1", "Translation", kTranslationItems},
    {"Help1", "Help", kHelpItems},
}};

}  // namespace

// The span refers to static data, so references taken from it stay valid for the whole run.
std::span<const MainMenu> MainMenus()
{
    return kMenus;
}

}  // namespace orvane::gui
