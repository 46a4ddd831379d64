/*
 * Lists the game folder's translation-memory files and runs the commands that add, remove and
 * export them or import a glossary. The list is only a copy of what LoadMemoryFiles returned, so
 * adding and removing end in Reload, whether or not the shell call succeeded. Each handler takes a
 * chosen file or the current row, calls the shell and reports an Error it throws. The menu command
 * keeps one dialog per main window and refreshes it each time it is brought up.
 */
#include "gui/TranslationMemoryDialog.h"

#include "base/Errors.h"
#include "gui/MainWindow.h"
#include "gui/UserPrompts.h"
#include "gui/WindowPlacement.h"
#include "shell/GlossaryFile.h"
#include "shell/MemoryFiles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::gui {

namespace {

QString Units(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 unit") : QStringLiteral("%1 units").arg(count);
}

QString StartDirectory(TForm1& window)
{
    return QString::fromStdString(window.State().workDir.string());
}

}  // namespace

// The main window is also the parent: it owns the dialog, and TranslationMemory1Click finds the
// dialog among its children.
TranslationMemoryDialog::TranslationMemoryDialog(TForm1& window) : QDialog(&window), window_(window)
{
    // TranslationMemory1Click searches for this very name. If the two differed, every use of the
    // menu would create another dialog.
    setObjectName(QStringLiteral("TranslationMemoryDialog"));
    setWindowTitle(QStringLiteral("Translation memory"));
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("MemoryFiles"));
    auto* add = new QPushButton(QStringLiteral("&Add\u2026"), this);
    add->setObjectName(QStringLiteral("AddMemoryFile"));
    remove_ = new QPushButton(QStringLiteral("&Remove"), this);
    remove_->setObjectName(QStringLiteral("RemoveMemoryFile"));
    auto* exportButton = new QPushButton(QStringLiteral("&Export\u2026"), this);
    exportButton->setObjectName(QStringLiteral("ExportMemory"));
    exportButton->setToolTip(QStringLiteral("Write the game's own pairs as TMX, for the next game"));
    auto* glossary = new QPushButton(QStringLiteral("Import &glossary\u2026"), this);
    glossary->setObjectName(QStringLiteral("ImportGlossary"));
    glossary->setToolTip(QStringLiteral("Add the Japanese to Russian pairs of a TBX termbase to glossary.csv"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseMemory"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Memory files (TMX, kept in .orvane/tm):"), this));
    // The stretch gives the list all the spare height when the dialog is enlarged.
    layout->addWidget(files_, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, remove_, exportButton, glossary}) buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &TranslationMemoryDialog::AddClick);
    connect(remove_, &QPushButton::clicked, this, &TranslationMemoryDialog::RemoveClick);
    connect(exportButton, &QPushButton::clicked, this, &TranslationMemoryDialog::ExportClick);
    connect(glossary, &QPushButton::clicked, this, &TranslationMemoryDialog::ImportGlossaryClick);
    // Closing only hides the dialog, as WA_DeleteOnClose is not set, so the next menu click finds
    // this one again.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The row is -1 when there is no current item, which turns Remove off.
    connect(files_, &QListWidget::currentRowChanged, this, [this](int row) { remove_->setEnabled(row >= 0); });
    Reload();
}

void TranslationMemoryDialog::Reload()
{
    // Cleared before loading, so a load that throws leaves an empty list and not the files of an
    // earlier one.
    files_->clear();
    try {
        for (const MemoryFile& file : LoadMemoryFiles(window_.State().workDir)) {
            auto* item = new QListWidgetItem(QString::fromStdString(file.name) + QStringLiteral("  \u2014  ") +
                                             Units(file.units.size()));
            // The visible text also carries the unit count, so the bare name is kept as item data
            // for RemoveClick to pass on.
            item->setData(Qt::UserRole, QString::fromStdString(file.name));
            files_->addItem(item);
        }
    } catch (const Error& error) {
        window_.CommandShell().ReportError(error);
    }
    // Set by hand because the signal comes only when the current row changes. In a folder without
    // memory files the row is -1 before and after, and Remove would stay enabled from its
    // creation.
    remove_->setEnabled(files_->currentRow() >= 0);
}

void TranslationMemoryDialog::AddClick()
{
    const QString chosen =
        window_.Prompts().ChooseFile(this, QStringLiteral("Translation memory|*.tmx"), StartDirectory(window_));
    if (chosen.isEmpty()) return;
    try {
        const MemoryFile added = AddMemoryFile(window_.State(), window_.CommandShell(), chosen.toStdString());
        window_.CommandShell().ShowMessage(added.name + ": " + Units(added.units.size()).toStdString() +
                                           " added to the translation memory");
    } catch (const Error& error) {
        window_.CommandShell().ReportError(error);
    }
    Reload();
}

void TranslationMemoryDialog::RemoveClick()
{
    const QListWidgetItem* item = files_->currentItem();
    // There is no current item when the list is empty or nothing has been picked in it.
    if (!item) return;
    try {
        RemoveMemoryFile(window_.State(), window_.CommandShell(), item->data(Qt::UserRole).toString().toStdString());
    } catch (const Error& error) {
        window_.CommandShell().ReportError(error);
    }
    // Reload clears the list and deletes its items, so `item` must not be used after this.
    Reload();
}

void TranslationMemoryDialog::ExportClick()
{
    QString chosen =
        window_.Prompts().ChooseFileToSave(this, QStringLiteral("Translation memory|*.tmx"), StartDirectory(window_));
    if (chosen.isEmpty()) return;
    // Compared without case: "pairs" becomes "pairs.tmx", while "pairs.TMX" is left as it is.
    if (!chosen.endsWith(QStringLiteral(".tmx"), Qt::CaseInsensitive)) chosen += QStringLiteral(".tmx");
    try {
        const std::size_t pairs = ExportGameMemory(window_.State(), chosen.toStdString(), "");
        window_.CommandShell().ShowMessage(std::to_string(pairs) + (pairs == 1 ? " pair" : " pairs") + " exported to " +
                                           std::filesystem::path(chosen.toStdString()).filename().string());
    } catch (const Error& error) {
        window_.CommandShell().ReportError(error);
    }
}

// Ends without Reload, unlike adding and removing: the terms go into glossary.csv, which the list
// does not show.
void TranslationMemoryDialog::ImportGlossaryClick()
{
    const QString chosen =
        window_.Prompts().ChooseFile(this, QStringLiteral("Termbase|*.tbx"), StartDirectory(window_));
    if (chosen.isEmpty()) return;
    try {
        const std::size_t added = ImportGlossaryTbx(window_.State(), window_.CommandShell(), chosen.toStdString());
        window_.CommandShell().ShowMessage(std::to_string(added) + (added == 1 ? " term" : " terms") +
                                           " added to glossary.csv");
    } catch (const Error& error) {
        window_.CommandShell().ReportError(error);
    }
}

void TranslationMemory1Click(TForm1& window, const MainMenuItem&)
{
    // Null the first time the command is used in this window.
    auto* dialog = window.findChild<TranslationMemoryDialog*>(QStringLiteral("TranslationMemoryDialog"));
    if (!dialog) {
        dialog = new TranslationMemoryDialog(window);
        // Done only on creation, so later clicks leave the dialog where the user has moved it.
        CentreOn(dialog, &window);
    }
    // The constructor has filled a new dialog already; this is for one kept from before, whose
    // list may no longer match the folder.
    dialog->Reload();
    dialog->show();
    // show() does nothing for a dialog that is already open, so these two calls bring it forward
    // from behind other windows.
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace orvane::gui
