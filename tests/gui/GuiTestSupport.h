#pragma once

#include "gui/OrvaneWindows.h"
#include "gui/UserPrompts.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class QWidget;

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::gui::test {

// Prompts that answer in the user's place: every message is recorded, and
// file choosers return the files queued for them (cancel when none is).
class ScriptedPrompts : public UserPrompts {
public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    QString ChooseFile(QWidget* parent, const QString& filter, const QString& startDirectory) override;
    QString ChooseFileToSave(QWidget* parent, const QString& filter, const QString& startDirectory) override;
    bool Confirm(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& initial) override;

    QStringList messages;
    QList<QWidget*> messageParents;  // the window each message was shown over
    // Runs as each message is shown, to look at the windows behind it.
    std::function<void(const QString&)> onMessage;
    QStringList filters;  // the filter of every chooser shown
    QStringList filesToChoose;
    QStringList filesToSave;
    QStringList confirmations;  // the text of every OK/Cancel box shown
    bool confirmWithOk = false;
    QStringList texts;  // the answers of text boxes, in turn (cancel when none is left)
};

// A working directory with the tool's five windows on it.
class GuiFixture {
public:
    GuiFixture();
    ~GuiFixture();

    std::filesystem::path Dir() const;
    std::filesystem::path File(const std::string& name) const { return Dir() / name; }
    void WriteDemoGame() const;
    void WriteFile(const std::string& name, ByteView bytes) const;

    // Looks up a control of a window by its object name.
    template <typename Widget>
    Widget* Find(QObject& window, const char* name)
    {
        return window.findChild<Widget*>(QString::fromLatin1(name));
    }

    // Creates the windows (reading "rv.ini" from the directory) and shows the main window.
    void Open();
    void Close();

    TForm1& Main() { return windows->form1; }
    AppState& State() { return windows->state; }

    // The phrase list's line `index`: a double click, Enter, or a right click.
    void DoubleClickPhrase(int index);
    void PressEnterOnPhrase(int index);
    void RightClickPhrase(int index);
    // Chooses a script by a click on its file-list line.
    void ClickFile(const std::string& name);
    // Waits until the preview has loaded a page whose location ends with
    // `suffix`; `lastLoaded` is the location of the last page loaded.
    bool WaitForPage(const QString& suffix);
    // The text the preview shows, as the browser rendered it.
    QString PageText();

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<OrvaneWindows> windows;
    QUrl lastLoaded;
};

// Types `text` into `widget` key by key, as a keyboard would, letters beyond
// ASCII included (QTest's own typing knows ASCII keys only).
void TypeText(QWidget* widget, const QString& text);

// Leaves a change of the folder `dir` cut short among its renames, as a
// process killed there leaves it: `files` (names in the folder and their new
// bytes) written in one change, the process gone right after its first rename.
void LeaveAChangeCutShort(const std::filesystem::path& dir, const std::string& caption,
                          const std::vector<std::pair<std::string, Bytes>>& files);

// A compiled script made only of text runs, one per phrase.
Bytes TextRunScript(const std::vector<Bytes>& phrases);
// Stored text from readable text: Russian in Windows-1251, the rest Shift-JIS.
Bytes Russian(std::string_view utf8);
Bytes Japanese(std::string_view utf8);
Bytes Concat(std::initializer_list<Bytes> parts);

// Runs a Qt Test object with the browser engine prepared.
int RunGuiTests(int argc, char* argv[], QObject& tests);

}  // namespace orvane::gui::test
