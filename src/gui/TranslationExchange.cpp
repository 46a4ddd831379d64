/*
 * Runs the menu commands that export translations, name the translator and team, and import
 * translations. Each asks through window.Prompts() and changes nothing when the user cancels;
 * export and import then call the shell and hand an Error it throws to CommandShell. An import
 * goes through RunImport twice with the same file and settings, first as a dry run whose report
 * becomes the preview, then for real once the user confirms.
 */
#include "gui/TranslationExchange.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "exchange/Formats.h"
#include "gui/ExchangeSettings.h"
#include "gui/MainWindow.h"
#include "gui/UserPrompts.h"
#include "gui/ViewSettings.h"
#include "shell/ExportFiles.h"
#include "shell/ExportTranslations.h"
#include "shell/ScriptView.h"

namespace orvane::gui {

namespace {

QString StartDirectory(TForm1& window)
{
    return QString::fromStdString(window.State().workDir.string());
}

// The format of the chosen file's extension; PO when it has none of theirs.
std::filesystem::path WithKnownExtension(std::filesystem::path file)
{
    // The suffix is appended, not swapped in, so a name with an unknown extension keeps it:
    // "a01.txt" becomes "a01.txt.po". ExportTranslations1Click dereferences the format of the
    // returned name without a test, so the name must end in a known one.
    if (!FindExchangeFormat(file.string())) file += ".po";
    return file;
}

void AfterImport(TForm1& window)
{
    AppState& state = window.State();
    // An empty name means no script is selected, so there is nothing loaded to bring up to date.
    if (!state.selectedScriptName.empty()) RefreshLoadedScript(state, window.CommandShell());
}

ImportReport RunImport(TForm1& window, const std::filesystem::path& file, ImportOptions options)
{
    const std::filesystem::path files[] = {file};
    return ImportTranslations(window.State(), window.CommandShell(), files, options);
}

}  // namespace

namespace {

// The import's word on typed quotes not of the findings panel's "Quotes",
// a line each.
std::string QuotesLines(const ImportReport& report)
{
    std::string text;
    // The result is empty when there is nothing to say, so the preview appends it without a test.
    for (const std::string& line : DescribeQuotes(report, ChosenQuoteStyle())) text += line + "\n";
    return text;
}

}  // namespace

std::string ImportPreviewText(const ImportReport& report)
{
    std::string text;
    for (const ImportedEntry& entry : report.entries) {
        // Entries with another outcome get no line of their own here; the refusals and the counts
        // follow the loop.
        if (entry.outcome != ImportOutcome::Changed) continue;
        text += entry.context + ": " + entry.before + " \u2192 " + entry.after + (entry.mixed ? " (mixed)" : "") + "\n";
    }
    text += DescribeRefusals(report);
    return text + DescribeCounts(report) + "\n" + QuotesLines(report);
}

void ExportTranslations1Click(TForm1& window, const MainMenuItem&)
{
    const QString chosen = window.Prompts().ChooseFileToSave(
        &window, QStringLiteral("Translations|*.po *.xliff *.xlf *.csv"), StartDirectory(window));
    if (chosen.isEmpty()) return;
    const std::filesystem::path file = WithKnownExtension(chosen.toStdString());
    try {
        const std::vector<ExportedFile> exported = ExportToFiles(window.State(), window.CommandShell(),
                                                                 *FindExchangeFormat(file.string()), {},
                                                                 ExportOptionsFromSettings(), {file, std::nullopt});
        // One target path was passed, so the first result is the one reported.
        window.CommandShell().ShowMessage(std::to_string(exported.front().entries) + " entries exported to " +
                                          file.filename().string());
    } catch (const Error& error) {
        window.CommandShell().ReportError(error);
    }
}

void TranslationTeam1Click(TForm1& window, const MainMenuItem&)
{
    UserPrompts& prompts = window.Prompts();
    const std::optional<QString> translator =
        prompts.AskText(&window, QStringLiteral("Translation team"),
                        QStringLiteral("Translator (Last-Translator), as Name <mail>; empty for the account's name:"),
                        QString::fromStdString(TranslatorSetting()));
    // Only a cancelled prompt has no value. An empty answer goes on and is stored, since it stands
    // for the account's name.
    if (!translator) return;
    const std::optional<QString> team =
        prompts.AskText(&window, QStringLiteral("Translation team"),
                        QStringLiteral("Team (Language-Team); empty for the game folder's name:"),
                        QString::fromStdString(TeamSetting()));
    if (!team) return;
    // Nothing is stored until both questions are answered, so cancelling the second keeps the old
    // translator too.
    SetTranslatorSetting(translator->toStdString());
    SetTeamSetting(team->toStdString());
}

void ImportTranslations1Click(TForm1& window, const MainMenuItem&)
{
    const QString chosen = window.Prompts().ChooseFile(&window, QStringLiteral("Translations|*.po *.xliff *.xlf *.csv"),
                                                       StartDirectory(window));
    if (chosen.isEmpty()) return;
    const std::filesystem::path file = chosen.toStdString();
    ImportOptions options;
    // Set once for both passes, so the texts are written with the same fit and quote style they
    // were previewed with.
    options.fit = FitTypedTextChosen();
    options.quoteStyle = ChosenQuoteStyle();
    try {
        options.dryRun = true;
        const ImportReport preview = RunImport(window, file, options);
        // With no change to confirm, the text is shown as a message instead of a question. It can
        // still list refusals, which tell the user why nothing would be written.
        if (preview.Count(ImportOutcome::Changed) == 0) {
            window.CommandShell().ShowMessage(ImportPreviewText(preview));
            return;
        }
        if (!window.Prompts().Confirm(&window, QStringLiteral("Import translations"),
                                      QString::fromStdString(ImportPreviewText(preview)))) {
            return;
        }
        options.dryRun = false;
        // The second pass takes the file again, not the preview's report, so the closing message
        // is built from what this pass returned.
        const ImportReport done = RunImport(window, file, options);
        // Has to follow the writing pass; before it, the reload would bring back the old texts.
        AfterImport(window);
        std::string message = DescribeCounts(done);
        for (const std::string& line : DescribeQuotes(done, options.quoteStyle)) message += "\n" + line;
        window.CommandShell().ShowMessage(message);
    } catch (const Error& error) {
        window.CommandShell().ReportError(error);
    }
}

}  // namespace orvane::gui
