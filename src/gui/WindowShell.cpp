#include "gui/WindowShell.h"

#include "base/Errors.h"
#include "gui/MainWindow.h"
#include "gui/ProgressWindow.h"
#include "gui/UserPrompts.h"
#include "shell/FolderChange.h"

#include <QStatusBar>

namespace orvane::gui {

WindowShell::WindowShell(TForm1& mainWindow, UserPrompts& prompts) : main_(mainWindow), prompts_(prompts) {}

void WindowShell::ShowMessage(const std::string& text)
{
    prompts_.ShowMessage(main_.FrontWindow(), QString::fromStdString(text));
}

void WindowShell::ReportError(const Error& error)
{
    prompts_.ShowMessage(main_.FrontWindow(), QString::fromStdString(error.what()));
}

void WindowShell::ShowProgressWindow()
{
    // Until a progress window is attached the pointer is null, and the progress calls do nothing.
    if (progress_ != nullptr) progress_->ShowCentred();
}

void WindowShell::SetStatusLine(const std::string& text)
{
    if (progress_ != nullptr) progress_->SetStatusLine(QString::fromStdString(text));
}

void WindowShell::SetStepLine(const std::string& text)
{
    if (progress_ != nullptr) progress_->SetStepLine(QString::fromStdString(text));
}

void WindowShell::BeginBatch(std::size_t steps)
{
    if (progress_ != nullptr) progress_->BeginBatch(steps);
}

void WindowShell::ShowFilesWritten(std::size_t files)
{
    if (progress_ != nullptr) progress_->ShowFilesWritten(files);
}

void WindowShell::ShowProgressOk()
{
    if (progress_ != nullptr) progress_->ShowOk();
}

// A change is refused while another process changes the folder. A reader
// holds it shared and writes no PID (the holder reads as 0): the window's
// own reads on workers (the findings, the counts), or another process's
// `check` or `stats`. Readers never wait on a user, so the change waits for
// them to end rather than being refused.
bool WindowShell::WaitForFolder(int holder)
{
    if (holder != 0 && backgroundReads_->load() == 0) return false;
    main_.statusBar()->showMessage(QStringLiteral("Waiting for the folder to be read\u2026"), 2000);
    return true;
}

bool WindowShell::WaitToRead(int holder)
{
    main_.statusBar()->showMessage(QString::fromStdString(FolderBusyText(holder) + "; waiting\u2026"));
    main_.statusBar()->repaint();
    return true;
}

void WindowShell::DoneWaiting()
{
    main_.statusBar()->clearMessage();
}

void WindowShell::SetBusy(bool busy)
{
    main_.setEnabled(!busy);
}

void WindowShell::ShowPage(const std::string& pageFile)
{
    main_.ShowScriptPage(QString::fromStdString(pageFile));
}

void WindowShell::ReloadPage()
{
    main_.ReloadPreview();
}

void WindowShell::PhraseListChanged()
{
    main_.RedrawPhraseList();
}

void WindowShell::FileListChanged()
{
    main_.RedrawFileList();
}

}  // namespace orvane::gui
