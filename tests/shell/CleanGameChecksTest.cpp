// The translation checks over whole games as qa runs them: an untouched game
// and the demo game as written have nothing but untranslated runs, and a game
// translated cleanly through Fit has nothing at all, spelling included with
// the real dictionary.
#include "shell/GameWorkbench.h"

#include "CleanTranslation.h"
#include "DemoGame.h"
#include "FindingPrint.h"
#include "TempDir.h"
#include "base/FileIo.h"
#include "exchange/Context.h"
#include "exchange/po/Po.h"
#include "shell/AppState.h"
#include "shell/ExportTranslations.h"
#include "shell/ImportTranslations.h"
#include "shell/OriginalGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A shell that shows nothing.
class QuietShell : public Shell {
public:
    void ShowMessage(const std::string&) override {}
    void ReportError(const Error& error) override { ADD_FAILURE() << error.what(); }
    void ShowProgressWindow() override {}
    void SetStatusLine(const std::string&) override {}
    void SetStepLine(const std::string&) override {}
    void ShowProgressOk() override {}
    void ShowPage(const std::string&) override {}
};

// The first twelve scripts of the demo game, each as its original has it.
void WriteUntouchedGame(const fs::path& dir)
{
    demo::WriteDemoGame(dir);
    const std::vector<DirEntry> scripts = SearchDirectory(dir, "*.scr");
    for (std::size_t at = 0; at < scripts.size(); ++at) {
        fs::remove(dir / scripts[at].name);
        if (at < 12) fs::copy_file(OriginalFolderOf(dir) / "scripts" / scripts[at].name, dir / scripts[at].name);
    }
}

std::map<std::string, std::size_t> CountsByCheck(const std::vector<Finding>& findings)
{
    std::map<std::string, std::size_t> counts;
    for (const Finding& finding : findings) ++counts[finding.check];
    return counts;
}

TEST(CleanGameChecks, AnUntouchedGameHasOnlyUntranslatedRuns)
{
    test::TempDir dir;
    WriteUntouchedGame(dir.path());
    const GameFindings found = CheckGameTranslation(dir.path(), CheckOptions());
    EXPECT_EQ(found.scripts, 12u);
    const auto counts = CountsByCheck(found.findings);
    EXPECT_EQ(counts.size(), 1u) << ::testing::PrintToString(found.findings.front());
    EXPECT_GT(counts.at("untranslated"), 1000u);
}

// The demo game as the generator writes it, half translated beside its kept
// original: every translated line ends as its original ends, says no word
// twice in a row, has no blank before a sign, and is the only translation of
// its original, so the checks, spelling included, find only what is left.
TEST(CleanGameChecks, TheDemoGameAsWrittenHasOnlyUntranslatedRuns)
{
    test::TempDir dir;
    demo::WriteDemoGame(dir.path());
    const GameFindings found = CheckGameTranslation(dir.path(), CheckOptions());
    std::vector<Finding> others;
    std::copy_if(found.findings.begin(), found.findings.end(), std::back_inserter(others),
                 [](const Finding& finding) { return finding.check != "untranslated"; });
    if (others.size() > 5) others.resize(5);
    EXPECT_EQ(others, std::vector<Finding>{});
    EXPECT_GT(CountsByCheck(found.findings)["untranslated"], 1000u);
    EXPECT_GT(CountGameTranslation(dir.path()).total.translated, 1000u);
}

TEST(CleanGameChecks, AGameTranslatedCleanlyThroughFitHasNoFindings)
{
    test::TempDir dir;
    WriteUntouchedGame(dir.path());
    const std::vector<std::string> words = {"утро",   "снег",  "море",  "небо",  "дом",   "друг",
                                            "школа",  "время", "земля", "поезд", "тихо",  "опять",
                                            "яблоко", "моя",   "всё",   "ещё",   "город", "ночь"};
    std::vector<ExchangeEntry> entries = CollectExchangeEntries(dir.path(), {});
    std::mt19937 random(25);
    std::map<std::string, std::string> translations;  // one for each original
    for (ExchangeEntry& entry : entries) {
        if (IsSpeakerContext(entry.context)) {
            entry.target = "Харуто";  // every speaker one name: no tag the page cannot show
            continue;
        }
        const auto [known, added] = translations.try_emplace(entry.source);
        if (added) known->second = demo::CleanTranslationOf(entry.source, words, random);
        entry.target = known->second;
    }
    WriteWholeFile(dir.path() / "all.po", AsBytes(WritePo(entries)));
    AppState state;
    state.workDir = dir.path();
    QuietShell shell;
    const fs::path files[] = {dir.path() / "all.po"};
    ImportTranslations(state, shell, files, {false, true, false});
    fs::remove(dir.path() / "all.po");
    const TranslationStats stats = CountGameTranslation(dir.path());
    EXPECT_EQ(stats.total.untranslated, 0u);
    EXPECT_GT(stats.total.translated, 1000u);
    const GameFindings found = CheckGameTranslation(dir.path(), CheckOptions());
    EXPECT_EQ(found.findings, std::vector<Finding>{});
}

}  // namespace
}  // namespace orvane
