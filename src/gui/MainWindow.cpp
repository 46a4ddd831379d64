/*
 * Builds the main window and joins its lists, preview and menus to the shell's commands. Most
 * handlers pass state_ and shell_ to a free function; the Redraw and Show methods then bring the
 * widgets in line with state_. Phrase rows, state_.phrases.lines and state_.phrases.entries are
 * matched by index, so a row number is enough to open an editor or find an address. Before an
 * editor opens, the script is checked for changes on disk, and a reload ends the action because
 * the row may be stale. AttachWindows supplies the other windows after construction.
 */
#include "gui/MainWindow.h"

#include "base/Errors.h"
#include "base/Hex.h"
#include "gui/ArchiveFolderOffer.h"
#include "gui/FileListBox.h"
#include "gui/MainMenus.h"
#include "gui/Mnemonics.h"
#include "gui/NameEditor.h"
#include "gui/PhraseEditor.h"
#include "gui/PhraseFilterBar.h"
#include "gui/PhraseListText.h"
#include "gui/PreviewBrowser.h"
#include "gui/ProgressWindow.h"
#include "gui/RecentFolders.h"
#include "gui/StoredText.h"
#include "gui/UpdateDialog.h"
#include "gui/UserPrompts.h"
#include "gui/ViewSettings.h"
#include "gui/WindowPlacement.h"
#include "gui/Workbench.h"
#include "script/PhraseList.h"
#include "shell/ChangeHistory.h"
#include "shell/FolderChange.h"
#include "shell/GameRuns.h"
#include "shell/ScriptView.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane::gui {
namespace {

// A label inside a raised bevel, as the count and file-name labels stand.
QLabel* AddBevelledLabel(QBoxLayout* layout, const char* name, int height)
{
    // Neither widget gets a parent here. The label passes to the bevel through its layout, and the
    // bevel to whichever widget the given layout is set on, so the caller keeps only a plain
    // pointer.
    auto* bevel = new QFrame;
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setFixedHeight(height);
    auto* inner = new QHBoxLayout(bevel);
    inner->setContentsMargins(1, 0, 1, 0);
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    inner->addWidget(label);
    layout->addWidget(bevel);
    return label;
}

}  // namespace

// The order of the calls matters. ApplySettings sizes the splitter, and the redraw methods use the
// list boxes, workbench_ and the "Edit1" menu without a null test, so controls and menus are built
// before any shell command runs.
TForm1::TForm1(AppState& state, UserPrompts& prompts, GuiConfig config, std::filesystem::path settingsFile)
    : state_(state),
      prompts_(prompts),
      config_(std::move(config)),
      settingsFile_(std::move(settingsFile)),
      shell_(*this, prompts)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Orlisk by Vemko (v1.2)"));
    setMinimumSize(kMinimumWindowWidth, kMinimumWindowHeight);
    resize(635, 460);
    BuildControls();
    BuildMenus();
    RecoverIfFree(state_, shell_);
    ReadSettingsAtStart();
    ReloadFileList(state_, shell_);
}

// Defaulted here, where the included headers complete the types: a unique_ptr member such as
// listSpeller_ needs the complete type to delete what it holds.
TForm1::~TForm1() = default;

// Must run before the user can choose a command: Update1Click uses update_ without a null test,
// while the editors and FrontWindow do test. The shell and the workbench get their own pointers
// here too.
void TForm1::AttachWindows(TForm2* phraseEditor, TForm3* progress, TForm4* nameEditor, TForm5* update)
{
    phraseEditor_ = phraseEditor;
    progress_ = progress;
    nameEditor_ = nameEditor;
    update_ = update;
    shell_.AttachProgressWindow(progress);
    workbench_->AttachPhraseEditor(phraseEditor);
}

// Creates the widgets from the outside in: file list on the left, and on the right a splitter with
// the preview above the phrase list. It also creates Action1 to Action4, which are found later by
// object name.
void TForm1::BuildControls()
{
    auto* central = new QWidget;
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(4, 3, 4, 4);
    columns->setSpacing(3);

    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    countlabel_ = AddBevelledLabel(left, "countlabel", 17);
    fileListBox1_ = new FileListBox;
    left->addWidget(fileListBox1_, 1);
    auto* leftHolder = new QWidget;
    leftHolder->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    // Wide enough for a name and its translated share ("a01.scr  64 %").
    leftHolder->setFixedWidth(158);
    columns->addWidget(leftHolder);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 1, 0, 0);
    right->setSpacing(3);
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    // Keeps the user from dragging a pane shut, which would leave the preview or the phrase list
    // out of sight.
    splitter_->setChildrenCollapsible(false);
    panel1_ = new QFrame;
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* panelLayout = new QVBoxLayout(panel1_);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    // Given as a function rather than a fixed list because OpenGameFolder changes state_.workDir
    // while the browser lives. The working directory stands before the installed help folders.
    browser_ = new PreviewBrowser([this] {
        QStringList folders{QString::fromStdString(std::filesystem::absolute(state_.workDir).string())};
        folders << config_.installedHelpFolders;
        return folders;
    });
    panelLayout->addWidget(browser_);
    splitter_->addWidget(panel1_);

    listBox_ = new QTreeWidget;
    listBox_->setObjectName(QStringLiteral("ListBox"));
    listBox_->setColumnCount(3);
    // The text column is the text as typed (the page's own reading is the
    // preview's), as in the workbench's lists.
    listBox_->setHeaderLabels(
        {QStringLiteral("Script bytes (Windows-1251)"), QStringLiteral("Text"), QStringLiteral("Original")});
    // Read again in RedrawPhraseList, so a changed setting also takes effect whenever the list is
    // filled.
    listBox_->setColumnHidden(kStoredBytesColumn, !StoredBytesShown());
    listBox_->setRootIsDecorated(false);
    listBox_->setUniformRowHeights(true);
    listBox_->setAllColumnsShowFocus(true);
    listBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The text takes the width, shared with the original when one is kept;
    // long lines are cut in the middle, and the tooltip holds them whole.
    listBox_->header()->setStretchLastSection(false);
    listBox_->header()->setSectionResizeMode(kStoredBytesColumn, QHeaderView::Interactive);
    listBox_->header()->setSectionResizeMode(kReadableColumn, QHeaderView::Stretch);
    listBox_->header()->setSectionResizeMode(kOriginalColumn, QHeaderView::Stretch);
    listBox_->setColumnWidth(kStoredBytesColumn, 240);
    listBox_->setTextElideMode(Qt::ElideMiddle);
    listBox_->setCursor(Qt::PointingHandCursor);
    listBox_->viewport()->setCursor(Qt::PointingHandCursor);
    listBox_->setStyleSheet(QStringLiteral("QTreeWidget#ListBox { background: #E8E8E8; }"));
    // Stays disabled until RedrawPhraseList takes over the value of state_.phrases.enabled.
    listBox_->setEnabled(false);
    // Both filters are needed: key presses reach the tree widget itself, but mouse events go to
    // its viewport. eventFilter tells the two apart by the watched object.
    listBox_->installEventFilter(this);
    listBox_->viewport()->installEventFilter(this);
    connect(listBox_, &QTreeWidget::itemDoubleClicked, this, [this] { ListBoxDblClick(); });
    // The current item is null when the list is emptied. Its index is then -1, which
    // ShowPhraseInPreview ignores.
    connect(listBox_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { ShowPhraseInPreview(listBox_->indexOfTopLevelItem(current)); });
    // The filter stands above the phrase list, inside the splitter's lower pane.
    workbench_ = new Workbench(*this);
    auto* phrasePane = new QWidget;
    auto* phraseColumn = new QVBoxLayout(phrasePane);
    phraseColumn->setContentsMargins(0, 0, 0, 0);
    phraseColumn->setSpacing(2);
    phraseColumn->addWidget(workbench_->FilterBar());
    phraseColumn->addWidget(listBox_, 1);
    splitter_->addWidget(phrasePane);
    // The preview grows with the window; the phrase list keeps its height.
    splitter_->setStretchFactor(0, 1);
    // The stretch factors apply to the panes in the order they were added: 0 is the preview, 1 the
    // phrase pane.
    splitter_->setStretchFactor(1, 0);
    right->addWidget(splitter_, 1);
    filenameLabel_ = AddBevelledLabel(right, "filenameLabel", 17);
    columns->addLayout(right, 1);

    setCentralWidget(central);
    connect(fileListBox1_, &FileListBox::Chosen, this, &TForm1::FileListBox1Click);

    // Action2 and Action4 take inputs a menu cannot give; they are run from
    // code only, so their actions carry no handler of their own.
    for (const char* name : {"Action1", "Action2", "Action3", "Action4"}) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
    }
    // The actions must have their object names by now, since Action() searches for them by name
    // and returns null when it finds none.
    connect(Action("Action1"), &QAction::triggered, this, &TForm1::Action1Execute);
    connect(Action("Action3"), &QAction::triggered, this, &TForm1::Action3Execute);
}

// Walks the tables of MainMenus() and makes one QAction for each item, except that an item marked
// recentFolders becomes a submenu. Object names are set from the tables because CheckPageChoice
// and NameNextChanges find the actions by them.
void TForm1::BuildMenus()
{
    auto* pageChoices = new QActionGroup(this);
    // The optional policy allows no item to be checked, which is right when the options in force
    // match none of them. It also lets a click uncheck the checked item; CheckPageChoice sets the
    // marks again at the next opening.
    pageChoices->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    MnemonicPicker menuLetters;
    for (const MainMenu& entry : MainMenus()) {
        QMenu* menu = menuBar()->addMenu(menuLetters.Mark(QString::fromUtf8(entry.caption)));
        menu->setObjectName(QString::fromLatin1(entry.name));
        // A fresh picker for each menu, apart from the one for the menu bar, so the letters used
        // in one menu do not limit another.
        MnemonicPicker itemLetters;
        for (const MainMenuItem& item : entry.items) {
            if (item.separatorBefore) menu->addSeparator();
            if (item.recentFolders) {
                QMenu* recent = menu->addMenu(itemLetters.Mark(QString::fromUtf8(item.caption)));
                recent->menuAction()->setObjectName(QString::fromLatin1(item.name));
                // The submenu is filled each time it opens, so folders added since the last time
                // appear.
                connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentFolders(recent); });
                // Such an item has a null run pointer, so it must not reach the connect below.
                continue;
            }
            QAction* action = menu->addAction(itemLetters.Mark(QString::fromUtf8(item.caption)));
            action->setObjectName(QString::fromLatin1(item.name));
            if (*item.shortcut != '\0') action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            if (*item.secondShortcut != '\0') {
                // setShortcuts replaces the whole list, so the first shortcut is given again. Redo
                // thus answers to both Ctrl+Y and Ctrl+Shift+Z.
                action->setShortcuts({QKeySequence(QString::fromLatin1(item.shortcut)),
                                      QKeySequence(QString::fromLatin1(item.secondShortcut))});
            }
            // The item is captured by reference. This holds only because the menu tables live as
            // long as the program.
            connect(action, &QAction::triggered, this, [this, &item] { item.run(*this, item); });
            if (item.checkedSetting) {
                action->setCheckable(true);
                action->setChecked(item.checkedSetting());
            }
            if (item.pageChoice) {
                action->setCheckable(true);
                action->setActionGroup(pageChoices);
            }
        }
        // The "Html" menu shows the options in force as its checked item.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, &entry] { CheckPageChoice(menu, entry); });
    }
    QMenu* edit = findChild<QMenu*>(QStringLiteral("Edit1"));
    connect(edit, &QMenu::aboutToShow, this, [this, edit] { NameNextChanges(edit); });
    // Undo and Redo get their captions and enabled state now, since a disabled action ignores its
    // shortcut and the menu may never have been opened.
    NameNextChanges(edit);
}

// "Undo rename Haruto → Харуто", "Redo pack all (small)"; disabled with
// nothing to take back or bring back.
void TForm1::NameNextChanges(QMenu* menu)
{
    const auto name = [menu](const char* item, const char* verb, const std::optional<std::string>& caption) {
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(item));
        // The verb keeps the mnemonic the menu gave it ("&Undo").
        const QString shownVerb = u'&' + QString::fromLatin1(verb);
        // The caption can hold names from the script, and an ampersand in them would otherwise be
        // taken as a mnemonic. Without a caption the bare verb is shown and the item is disabled.
        action->setText(caption ? shownVerb + u' ' + EscapeMnemonics(QString::fromStdString(*caption)) : shownVerb);
        action->setEnabled(caption.has_value());
    };
    name("Undo1", "Undo", NextUndoCaption(state_));
    name("Redo1", "Redo", NextRedoCaption(state_));
}

// Coming back to the window is the moment to notice a script changed by another program.
// ActivationChange is also sent when the window loses activation, hence the isActiveWindow test,
// and a disabled window is left alone.
void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isEnabled()) {
        ReloadScriptIfChanged(state_, shell_);
    }
}

void TForm1::FillRecentFolders(QMenu* menu)
{
    // Clearing also deletes the actions made at the last opening, so entries and their connections
    // do not pile up.
    menu->clear();
    for (const QString& folder : RecentFolders::Load()) {
        connect(menu->addAction(EscapeMnemonics(folder)), &QAction::triggered, this,
                [this, folder] { OpenGameFolder(folder.toStdString()); });
    }
    // A disabled line stands in for an empty list, so the submenu still shows something when
    // opened.
    if (menu->isEmpty()) menu->addAction(QStringLiteral("(none yet)"))->setEnabled(false);
}

// Connected to every menu, but it touches only items with a page choice. With anchor mode 4 and
// extension 2 in force, Allfeaturespng1 is checked; Allfeaturesjpg1 has the same mode but
// extension 1, so it is not.
void TForm1::CheckPageChoice(QMenu* menu, const MainMenu& entry)
{
    const PageOptions& options = state_.pageOptions;
    for (const MainMenuItem& item : entry.items) {
        if (!item.pageChoice) continue;
        const PageChoice& choice = *item.pageChoice;
        const bool inForce = choice.anchorMode == options.anchorMode &&
                             (!choice.imageExtension || *choice.imageExtension == options.imageExtension);
        menu->findChild<QAction*>(QString::fromLatin1(item.name))->setChecked(inForce);
    }
}

QAction* TForm1::Action(const char* objectName) const
{
    return findChild<QAction*>(QString::fromLatin1(objectName));
}

// --- settings -------------------------------------------------------------

void TForm1::ApplySettings(const Settings& settings)
{
    // The window size is limited first, because the splitter is then divided from the resulting
    // height. With a height of 460 and a stored browser height of 250, the panes ask for 250 and
    // 460 - 250 - 85 = 125. A browser height equal to the window's would give -85, so the lower
    // pane is kept at 1 or more.
    state_.pageOptions = settings.pageOptions;
    const QSize minimum(kMinimumWindowWidth, kMinimumWindowHeight);
    // Without a screen the minimum stands in for the available space.
    const QSize available = screen() ? screen()->availableGeometry().size() : minimum;
    const QSize size = ClampedWindowSize({settings.windowSizes.width, settings.windowSizes.height}, minimum, available);
    const int height = size.height();
    resize(size);
    const int browserHeight = std::clamp(settings.windowSizes.browserHeight, 1, height);
    splitter_->setSizes({browserHeight, std::max(height - browserHeight - 85, 1)});
}

void TForm1::ReadSettingsAtStart()
{
    const SettingsReadResult result = ReadSettings(settingsFile_);
    // The settings are applied whatever the status. A missing file passes in silence, a bad number
    // is reported and the start goes on, and an incomplete file also sets endsAtStart_.
    ApplySettings(result.settings);
    switch (result.status) {
    case SettingsStatus::NotFound:
    case SettingsStatus::Read: break;
    case SettingsStatus::BadNumber: prompts_.ShowMessage(this, QString::fromStdString(result.error)); break;
    case SettingsStatus::Incomplete:
        prompts_.ShowMessage(this, QString::fromLatin1(kSettingsErrorMessage));
        endsAtStart_ = true;
        break;
    }
}

void TForm1::WriteSettingsAtClose()
{
    Settings settings;
    settings.windowSizes.width = width();
    settings.windowSizes.height = height();
    // The height of the upper splitter pane, which is the value ApplySettings hands back to that
    // pane at the next start.
    settings.windowSizes.browserHeight = panel1_->height();
    settings.pageOptions = state_.pageOptions;
    try {
        WriteSettings(state_, shell_, settingsFile_, settings);
    } catch (const Error& error) {
        // A failed write is reported but not passed on, so closeEvent still accepts and the window
        // closes.
        shell_.ReportError(error);
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    WriteSettingsAtClose();
    event->accept();
}

// --- what the shell asks --------------------------------------------------

QWidget* TForm1::FrontWindow()
{
    // The first visible window in this order is returned, so an open editor comes before the
    // progress window. The null test covers the time before AttachWindows; with none visible the
    // main window itself is the answer.
    for (QWidget* dialog : std::initializer_list<QWidget*>{phraseEditor_, nameEditor_, update_, progress_}) {
        if (dialog != nullptr && dialog->isVisible()) return dialog;
    }
    return this;
}

// Remembers the page's absolute path, which ShowLivePage needs as the place of its bytes and
// PutBackScriptPage needs to return to the file.
void TForm1::ShowScriptPage(const QString& pageFile)
{
    shownPageFile_ = QFileInfo(pageFile).absoluteFilePath();
    livePageShown_ = false;
    browser_->SetOffline(true);
    browser_->ShowLocal(shownPageFile_);
}

void TForm1::ShowLivePage(const Bytes& page, std::uint32_t address)
{
    // A live page stands in for a script page already shown, so without one there is nothing to
    // replace.
    if (shownPageFile_.isEmpty()) return;
    livePageShown_ = true;
    browser_->SetOffline(true);
    // The last argument is the address in the form that opens a page line: 0x1a4 becomes
    // "000001a4: ".
    browser_->ShowPageBytes(QByteArray(reinterpret_cast<const char*>(page.data()), static_cast<qsizetype>(page.size())),
                            shownPageFile_, QStringLiteral("%1: ").arg(address, 8, 16, QLatin1Char('0')));
}

void TForm1::PutBackScriptPage()
{
    // Does nothing unless a live page is in the preview, so it can be called without checking
    // first. ShowScriptPage clears the flag.
    if (!livePageShown_) return;
    ShowScriptPage(shownPageFile_);
}

void TForm1::ReloadPreview()
{
    browser_->ReloadShown();
}

// Keeps one speller for the current folder and makes a new one when workDir has changed. The old
// one is destroyed then, so a returned reference must not be kept across a change of folder.
Speller& TForm1::ListSpeller()
{
    if (!listSpeller_ || listSpellerDir_ != state_.workDir) {
        listSpeller_ = std::make_unique<SharedSpeller>(state_.workDir);
        listSpellerDir_ = state_.workDir;
    }
    return *listSpeller_;
}

void TForm1::RedrawPhraseList()
{
    // The same script listed again (after Apply, a rename, a reload) keeps
    // its selected line: a change never adds or removes a text run, so the
    // line of the same number is the same phrase, whatever addresses moved.
    const std::string script = ListedScriptName(state_);
    // Read before the list is cleared, since clearing deletes the current item. Another script, or
    // no current line, gives -1 and nothing is selected again.
    const int keptRow = script == listedScript_ ? listBox_->indexOfTopLevelItem(listBox_->currentItem()) : -1;
    // An empty list is remembered under no name, so the next filling does not count as the same
    // script listed again.
    listedScript_ = state_.phrases.lines.empty() ? std::string() : script;
    listBox_->setUpdatesEnabled(false);
    listBox_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(state_.phrases.lines.size()));
    // Opened once for all rows. Without an original each row gets a null pointer and the Original
    // column is hidden below.
    const std::optional<OriginalGame> original = OpenOriginalQuietly(state_);
    for (std::size_t index = 0; index < state_.phrases.lines.size(); ++index) {
        const PhraseListColumns columns =
            ColumnsOfPhrase(state_, index, original ? &*original : nullptr, &ListSpeller());
        auto* item = new QTreeWidgetItem;
        item->setText(kStoredBytesColumn, columns.storedBytes);
        item->setText(kReadableColumn, columns.readable);
        item->setText(kOriginalColumn, columns.original);
        for (const int column : {kStoredBytesColumn, kReadableColumn, kOriginalColumn}) {
            item->setToolTip(column, item->text(column));
        }
        items.append(item);
    }
    listBox_->setColumnHidden(kStoredBytesColumn, !StoredBytesShown());
    listBox_->setColumnHidden(kOriginalColumn, !original.has_value());
    listBox_->addTopLevelItems(items);
    listBox_->setUpdatesEnabled(true);
    listBox_->setEnabled(state_.phrases.enabled);
    countlabel_->setText(QString::fromStdString(state_.phrases.countLabel));
    ShowFileListName();
    workbench_->PhraseListShown();
    if (keptRow >= 0) SelectPhraseLine(keptRow + 1);
    // Every change lists a script again: Ctrl+Z and Ctrl+Y follow it at once,
    // not only once the Edit menu has been opened.
    ShowNextChanges();
}

void TForm1::ShowNextChanges()
{
    NameNextChanges(findChild<QMenu*>(QStringLiteral("Edit1")));
}

// Lines count from 1 here, while rows count from 0. A line outside the list, 0 included, finds no
// item and returns false. A line hidden by the filter clears the filter, so that the selected line
// can be seen.
bool TForm1::SelectPhraseLine(int line)
{
    QTreeWidgetItem* item = listBox_->topLevelItem(line - 1);
    if (item == nullptr) return false;
    if (item->isHidden()) workbench_->FilterBar()->Clear();
    // The keyboard's place is set in a column that shows: in a hidden one
    // (the stored bytes, by default) the next arrow key would select by a
    // place the line does not have, the list's first line.
    const int column = std::max(listBox_->header()->logicalIndex(listBox_->header()->visualIndexAt(0)), 0);
    listBox_->setCurrentItem(item, column, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    listBox_->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    return true;
}

void TForm1::RedrawFileList()
{
    fileListBox1_->SetFiles(state_.fileList.names, state_.fileList.index);
    workbench_->FileListShown();
}

void TForm1::ShowFileListName()
{
    filenameLabel_->setText(QString::fromStdString(state_.selectedScriptName));
}

// --- the file list and the phrase list ------------------------------------

void TForm1::FileListBox1Click(int row)
{
    // The shell makes the choice and updates state_; the label is then set from state_, not from
    // the clicked row.
    orvane::ChooseListedScript(state_, shell_, row);
    ShowFileListName();
}

// Returns a row counted from 0, or -1 when there is none. A current line hidden by the filter is
// passed over in favour of the selection.
int TForm1::SelectedPhraseIndex() const
{
    // The line the keyboard stands on: a list just filled has its first
    // line current before any is selected, and Enter opens that one.
    QTreeWidgetItem* current = listBox_->currentItem();
    if (current != nullptr && !current->isHidden()) return listBox_->indexOfTopLevelItem(current);
    const QList<QTreeWidgetItem*> selected = listBox_->selectedItems();
    if (selected.isEmpty()) return -1;
    return listBox_->indexOfTopLevelItem(selected.first());
}

// Every line of a script page opens with the instruction's address in 8
// lowercase hex digits and ": ", so finding that text scrolls the preview to
// the phrase (and marks it); no script runs in the page.
void TForm1::ShowPhraseInPreview(int index)
{
    // A row is also an index into the phrase entries. The negative test must come first, because
    // -1 cast to an unsigned type would be a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= state_.phrases.entries.size()) return;
    const std::uint32_t address = state_.phrases.entries[static_cast<std::size_t>(index)].address;
    browser_->findText(QString::fromLatin1(EightHexDigits(address) + ": "));
}

void TForm1::ListBoxDblClick()
{
    const int index = SelectedPhraseIndex();
    // The editor needs a line; with none selected nothing happens.
    if (index < 0) return;
    // A script another process changed is listed afresh first, and the user
    // chooses the line again in that list.
    if (ReloadScriptIfChanged(state_, shell_)) return;
    if (phraseEditor_ != nullptr) phraseEditor_->Open(index);
}

void TForm1::ListBoxKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ListBoxDblClick();
}

// Opens the name editor for the line under the pointer, which need not be the current one. If the
// script is listed again, the old rows are deleted and item no longer exists, hence the return
// before it is used.
void TForm1::ListBoxMouseUp(Qt::MouseButton button, const QPoint& position)
{
    if (button != Qt::RightButton) return;
    QTreeWidgetItem* item = listBox_->itemAt(position);
    if (item == nullptr) return;
    if (ReloadScriptIfChanged(state_, shell_)) return;
    if (nameEditor_ != nullptr) nameEditor_->Open(listBox_->indexOfTopLevelItem(item));
}

void TForm1::RenameSpeaker1Click()
{
    const int index = SelectedPhraseIndex();
    // The name editor needs a line; with none nothing happens.
    if (index < 0 || !listBox_->isEnabled()) return;
    // After a reload the index may stand for another phrase, so the user has to choose the line
    // again.
    if (ReloadScriptIfChanged(state_, shell_)) return;
    if (nameEditor_ != nullptr) nameEditor_->Open(index);
}

// Returning true stops the event here, so Qt's own handling does not run as well. Whatever is not
// taken goes on to QMainWindow.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == listBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ListBoxKeyPress(key->key());
            return true;
        }
        // The context-menu key and Shift+F10 stand for the right click.
        if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            RenameSpeaker1Click();
            return true;
        }
    }
    // A context menu asked for from the keyboard acts on the current line. The mouse reason is
    // left out because a right click is handled by the button release below, which knows the
    // position.
    if (watched == listBox_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        RenameSpeaker1Click();
        return true;
    }
    if (watched == listBox_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            ListBoxMouseUp(mouse->button(), mouse->position().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- commands ---------------------------------------------------------------

void TForm1::Action1Execute()
{
    orvane::ListLoadedScript(state_, shell_);
}

void TForm1::Action3Execute()
{
    orvane::WriteAllPages(state_, shell_);
}

void TForm1::Html2Click()
{
    // Must match the PageChoice of Allfeaturesjpg1 in the menu table: this call sets the options,
    // while the table's copy only decides the check mark.
    WritePagesWith({4, 1});
}

void TForm1::WritePagesWith(const PageChoice& choice)
{
    // The namespace is spelled out because the member function of the same name would hide the
    // free one.
    orvane::WritePagesWith(state_, shell_, choice);
}

void TForm1::Exit1Click()
{
    // Goes through closeEvent, so leaving by the menu saves the settings as well.
    close();
}

void TForm1::ShowHelpPage(const QString& fileName)
{
    const QString workDir = QString::fromStdString(std::filesystem::absolute(state_.workDir).string());
    // A page in the working directory wins over the installed ones. When no copy is found, this
    // first path is still the one passed to the browser.
    QString location = QDir(workDir).filePath(fileName);
    if (!QFileInfo::exists(location)) {
        // The copy installed with the program stands in for a missing page.
        for (const QString& folder : config_.installedHelpFolders) {
            const QString installed = QDir(folder).filePath(fileName);
            if (QFileInfo::exists(installed)) {
                location = installed;
                break;
            }
        }
    }
    browser_->ShowLocal(location);
}

void TForm1::OpenDir1Click()
{
    browser_->ShowLocal(QString::fromStdString(std::filesystem::absolute(state_.workDir).string()));
}

void TForm1::Supportpage1Click()
{
    // The page is on the web, so offline mode has to be lifted before it is asked for.
    // ShowScriptPage and ShowLivePage turn it on again.
    browser_->SetOffline(false);
    browser_->ShowWebAddress(config_.supportPageAddress);
}

// --- the workbench --------------------------------------------------------

void TForm1::OpenGameFolder1Click()
{
    const QString start = QString::fromStdString(std::filesystem::absolute(state_.workDir).string());
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Open game folder"), start);
    if (!folder.isEmpty()) OpenGameFolder(folder.toStdString());
}

// Checks the folder before touching state_, so a bad one leaves the present folder open and
// returns false.
bool TForm1::OpenGameFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // The error-code form reports a missing folder without throwing. The result is absolute with
    // links resolved, and this is also the path kept among the recent folders.
    const std::filesystem::path found = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(found)) {
        prompts_.ShowMessage(this, QStringLiteral("%1 is no folder").arg(QString::fromStdString(folder.string())));
        return false;
    }
    state_.workDir = found;
    // Everything tied to the old folder's script is emptied before the redraw, which would
    // otherwise list its phrases under the new folder.
    state_.phrases.Clear();
    state_.phrases.countLabel.clear();
    state_.phrases.enabled = false;
    state_.selectedScriptName.clear();
    state_.currentScriptName.clear();
    state_.fileList.index = -1;
    RedrawPhraseList();
    orvane::ReloadFileList(state_, shell_);
    RecentFolders::Add(QString::fromStdString(found.string()));
    // Comes last, when the window already shows the new folder and its file list.
    OfferToUnpackArchive(*this);
    return true;
}

void TForm1::FilterPhrases1Click()
{
    workbench_->FocusFilter();
}

void TForm1::FindInAllScripts1Click()
{
    workbench_->ShowFindPanel();
}

void TForm1::NextUntranslated1Click()
{
    // The argument is the direction: true goes forward, and false, in the handler below, goes
    // back.
    workbench_->GoToUntranslated(true);
}

void TForm1::PreviousUntranslated1Click()
{
    workbench_->GoToUntranslated(false);
}

void TForm1::CheckTranslation1Click()
{
    workbench_->CheckTranslation();
}

}  // namespace orvane::gui
