#pragma once

#include "gui/GuiConfig.h"
#include "gui/WindowShell.h"
#include "shell/AppState.h"
#include "shell/ChangedPlace.h"
#include "shell/Packing.h"
#include "shell/Pages.h"
#include "shell/Settings.h"
#include "shell/SharedSpeller.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>

class QAction;
class QMenu;
class QFrame;
class QLabel;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane::gui {

class FileListBox;
struct MainMenu;
class PreviewBrowser;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class UserPrompts;
class Workbench;

// The main window (TForm1): the file list, the preview, the phrase list and
// every menu. Each menu item runs its command of the core over the shared
// state, through this window's shell.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window reads "rv.ini" from `settingsFile`.
    TForm1(AppState& state, UserPrompts& prompts, GuiConfig config, std::filesystem::path settingsFile);
    ~TForm1() override;

    // The other windows are created after this one.
    void AttachWindows(TForm2* phraseEditor, TForm3* progress, TForm4* nameEditor, TForm5* update);

    // True when "rv.ini" ended before all its values: the program ends at once.
    bool EndsAtStart() const { return endsAtStart_; }

    AppState& State() { return state_; }
    Shell& CommandShell() { return shell_; }
    UserPrompts& Prompts() { return prompts_; }
    PreviewBrowser* Browser() const { return browser_; }
    QAction* Action(const char* objectName) const;
    QTreeWidget* PhraseListBox() const { return listBox_; }
    FileListBox* FileListWidget() const { return fileListBox1_; }
    Workbench* Bench() const { return workbench_; }

    // The window a message belongs over: the editor or dialog the user is
    // working in while one is shown, else this window.
    QWidget* FrontWindow();

    // What the shell asks of the window.
    void ShowScriptPage(const QString& pageFile);
    // The phrase editor's live page: the script's page as it would read after
    // Apply, made in memory, scrolled to the phrase at `address`. The page
    // file shown before comes back with PutBackScriptPage().
    void ShowLivePage(const Bytes& page, std::uint32_t address);
    void PutBackScriptPage();
    void ReloadPreview();
    void RedrawPhraseList();
    void RedrawFileList();
    // Edit > Undo and Redo name the changes they would take back or bring back.
    void ShowNextChanges();
    // Selects phrase `line` (from 1) of the listed script and scrolls it into
    // view, showing it past the filter when the filter hides it.
    bool SelectPhraseLine(int line);

    // Handlers of the window's controls and menu items.
    void FileListBox1Click(int row);
    void ListBoxDblClick();
    void ListBoxKeyPress(int key);
    void ListBoxMouseUp(Qt::MouseButton button, const QPoint& position);
    // The four actions run only from code. Action1 lists the loaded script,
    // Action3 writes all pages; Action2 (the pack run of the "ARC" menu's
    // items) and Action4 (unpacking the compressed script "Unpack mes"
    // chose) take their inputs from their caller.
    void Action1Execute();
    void Action2Execute(const PackOptions& options, const std::string& pattern);
    void Action3Execute();
    void Action4Execute(const std::filesystem::path& mesFile);
    void Update1Click();
    void UnpackARCdirect1Click();
    void Unpackmes2Click();
    void Unpackmes1Click();
    void Html1Click();
    void Setoriginalgame1Click();
    void Showstoredbytes1Click();
    void Exit1Click();
    void Html2Click();
    void WritePagesWith(const PageChoice& choice);
    void Unpackedlarge1Click();
    void AllUnpackedfastdirect1Click();
    void Packed1Click();
    void AllPackedsmalldirect1Click();
    void Pack1Click();
    void Packsmall1Click();
    void Generate1Click();
    void Undo1Click();
    void Redo1Click();
    void ShowHelpPage(const QString& fileName);
    void OpenDir1Click();
    void Supportpage1Click();
    // The workbench's items.
    void OpenGameFolder1Click();
    void FilterPhrases1Click();
    void FindInAllScripts1Click();
    void NextUntranslated1Click();
    void PreviousUntranslated1Click();
    void CheckTranslation1Click();
    void RenameSpeaker1Click();
    // Works on the game in `folder` from now on (File > Open game folder...,
    // Recent folders, `orvane DIR`); false, with a message, when it is no folder.
    bool OpenGameFolder(const std::filesystem::path& folder);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Back in the window: the script is read again when its file changed.
    void changeEvent(QEvent* event) override;

private:
    // The speller the phrase list's readings ask about the blank before "я",
    // for the folder it was made for.
    Speller& ListSpeller();
    std::unique_ptr<SharedSpeller> listSpeller_;
    std::filesystem::path listSpellerDir_;

    void BuildControls();
    void BuildMenus();
    void CheckPageChoice(QMenu* menu, const MainMenu& entry);
    void NameNextChanges(QMenu* menu);
    void FillRecentFolders(QMenu* menu);
    void ApplySettings(const Settings& settings);
    void ReadSettingsAtStart();
    void WriteSettingsAtClose();
    void ShowFileListName();
    void StepThroughHistory(HistoryStep step);
    int SelectedPhraseIndex() const;
    void ShowPhraseInPreview(int index);

    AppState& state_;
    UserPrompts& prompts_;
    GuiConfig config_;
    std::filesystem::path settingsFile_;
    WindowShell shell_;
    bool endsAtStart_ = false;
    std::string listedScript_;
    QString shownPageFile_;       // the script page the preview shows
    bool livePageShown_ = false;  // the preview shows the editor's live page instead  // the script the phrase list
                                  // shows, to keep its place

    QLabel* countlabel_ = nullptr;
    FileListBox* fileListBox1_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QFrame* panel1_ = nullptr;
    PreviewBrowser* browser_ = nullptr;
    QTreeWidget* listBox_ = nullptr;
    QLabel* filenameLabel_ = nullptr;
    Workbench* workbench_ = nullptr;

    TForm2* phraseEditor_ = nullptr;
    TForm3* progress_ = nullptr;
    TForm4* nameEditor_ = nullptr;
    TForm5* update_ = nullptr;
};

}  // namespace orvane::gui
