/*
 * Asks the user about unpacking only after the folder check has passed, and starts the work only
 * on a yes.
 */
#include "gui/ArchiveFolderOffer.h"

#include "gui/MainWindow.h"
#include "gui/UserPrompts.h"
#include "shell/ArchiveOnlyFolder.h"

namespace orvane::gui {

bool OfferToUnpackArchive(TForm1& window)
{
    AppState& state = window.State();
    if (!HoldsArchiveWithoutScripts(state.workDir)) return false;
    const QString text = QStringLiteral(
                             "%1\n\nholds message.arc and no scripts yet.\n\n"
                             "Extract its .mes files and unpack them all into scripts "
                             "(File > Extract, then File > Unpack all mes)?")
                             .arg(QString::fromStdString(state.workDir.string()));
    if (!window.Prompts().Confirm(&window, QStringLiteral("Unpack the game's scripts?"), text)) return false;
    // The run reports through the window's shell; true means that it was started and came back,
    // not that every file was unpacked.
    ExtractAndUnpackAll(state, window.CommandShell());
    return true;
}

}  // namespace orvane::gui
