#include "gui/ArchiveFolderOffer.h"
#include "gui/OrvaneWindows.h"
#include "gui/UserPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <csignal>
#include <cstdio>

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
    // The tool works in the game's folder: the one named (orvane DIR), else
    // the directory it was started in.
    const QStringList arguments = QApplication::arguments();
    const QString folder = arguments.size() > 1 ? arguments[1] : QDir::currentPath();
    if (!QFileInfo(folder).isDir()) {
        std::fprintf(stderr, "orvane: %s: no such folder\n", folder.toLocal8Bit().constData());
        return 2;
    }
    orvane::gui::OrvaneWindows windows(QDir(folder).absolutePath().toStdString(), prompts, config);
    if (windows.form1.EndsAtStart()) {
        windows.form1.close();
        return 0;
    }
    windows.form1.show();
    // A game as installed is offered its scripts once the window is up.
    QTimer::singleShot(0, &windows.form1, [&windows] { orvane::gui::OfferToUnpackArchive(windows.form1); });
    return application.exec();
}
