#include "gui/OrvaneWindows.h"
#include "gui/UserPrompts.h"

#include <QApplication>
#include <QDir>

#include <csignal>

int main(int argc, char* argv[])
{
    // A write past the file size limit then fails and is reported like any
    // other failed write, instead of ending the program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    orvane::gui::PrepareBrowserEngine();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvane"));

    orvane::gui::DialogPrompts prompts;
    orvane::gui::GuiConfig config;
    config.installedHelpFolders = orvane::gui::DefaultHelpFolders();
    // The tool works in the directory it was started in, the game's directory.
    orvane::gui::OrvaneWindows windows(QDir::currentPath().toStdString(), prompts, config);
    if (windows.form1.EndsAtStart()) {
        windows.form1.close();
        return 0;
    }
    windows.form1.show();
    return application.exec();
}
