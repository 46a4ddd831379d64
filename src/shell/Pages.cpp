#include "shell/Pages.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "shell/ScriptView.h"
#include "render/PageWriter.h"

namespace orvane {

void WritePage(ByteView script, const PageOptions& options, const std::filesystem::path& pageFile)
{
    const Bytes page = RenderPage(script, options);
    WriteWholeFile(pageFile, page);
}

bool Action3Execute(AppState& state, Shell& shell)
{
    std::vector<DirEntry> scripts;
    try {
        scripts = SearchDirectory(state.workDir, "*.scr");
    } catch (const Error& error) {
        shell.ReportError(error);
        return false;
    }
    if (scripts.empty()) {
        shell.ShowMessage("*.scr not found! Can not ctreate HTM!");
        return false;
    }
    shell.SetStatusLine("Please Wait!");
    shell.SetMainWindowEnabled(false);
    shell.ShowProgressWindow();
    try {
        for (const DirEntry& entry : scripts) {
            state.script = ReadScriptFile(state.InWorkDir(entry.name));
            const std::string pageName = PageFileName(entry.name);
            shell.SetStepLine("Making " + pageName);
            WritePage(state.script, state.pageOptions, state.InWorkDir(pageName));
        }
    } catch (const Error& error) {
        // The run stops at this script; the progress window stays as it is.
        shell.ReportError(error);
        ReadBackSelectedScript(state, shell);
        return false;
    }
    shell.SetStepLine("");
    shell.SetStatusLine("Done!");
    shell.ShowProgressOk();
    ReadBackSelectedScript(state, shell);
    return true;
}

const std::array<HtmlMenuItem, 10>& HtmlMenuItems()
{
    static const std::array<HtmlMenuItem, 10> items = {{
        {"Allfeaturesjpg1", "All (features jpg)", "Ctrl+J", 1, 4, false},
        {"Allfeaturespng1", "All (features png)", "Ctrl+P", 2, 4, false},
        {"Allfeaturesgif1", "All (features gif)", "Ctrl+G", 3, 4, false},
        {"Allfeaturesbmp1", "All (features bmp)", "Ctrl+B", 4, 4, false},
        {"Noa1", "No <a> (features jpg)", "Ctrl+Alt+J", 1, 2, true},
        {"Noafeaturespng1", "No <a> (features png)", "Ctrl+Alt+P", 2, 2, false},
        {"Noafeaturesgif1", "No <a> (features gif)", "Ctrl+Alt+G", 3, 2, false},
        {"Noafeaturesbmp1", "No <a> (features bmp)", "Ctrl+Alt+B", 4, 2, false},
        {"Noimg1", "No <img>", "Ctrl+Alt+I", std::nullopt, 3, true},
        {"Nothing1", "Nothing", "Ctrl+Alt+A", std::nullopt, 1, true},
    }};
    return items;
}

void RunHtmlMenuItem(AppState& state, Shell& shell, const HtmlMenuItem& item)
{
    if (item.imageExtension) state.pageOptions.imageExtension = *item.imageExtension;
    state.pageOptions.anchorMode = item.anchorMode;
    Action3Execute(state, shell);
}

}  // namespace orvane
