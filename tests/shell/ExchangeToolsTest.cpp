// The exchange files against the tools translation teams use on them:
// gettext's msgfmt and msgcat, translate-toolkit's converters and pocount, a
// translation platform's file finder (weblate-discover, Debian
// python3-translation-finder) and xmllint with the XLIFF 1.2 strict schema.
// Each test skips, naming the Debian package, only when its tool is absent;
// `make test` installs them all.
#include "shell/ExportTranslations.h"
#include "shell/ImportTranslations.h"

#include "ExchangePeers.h"
#include "TranslationGame.h"
#include "exchange/Context.h"
#include "exchange/Formats.h"
#include "shell/AppState.h"
#include "support/RecordingShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace orvane::test {
namespace {

ImportReport Import(const TranslationGame& game, const std::vector<std::filesystem::path>& files,
                    ImportOptions options = {})
{
    AppState state;
    state.workDir = game.dir.path();
    RecordingShell shell;
    return ImportTranslations(state, shell, files, options);
}

// The scripts, pages and change log: what an import writes.
std::map<std::string, Bytes> GameFiles(const TranslationGame& game)
{
    std::map<std::string, Bytes> files = game.Snapshot();
    std::erase_if(files,
                  [](const auto& file) { return file.first.starts_with(".orvane/") || file.first.starts_with("tr/"); });
    return files;
}

// Every third phrase translated, every seventh of those fuzzy (unless told
// otherwise), and the first speaker renamed: what a team's files hold.
std::vector<ExchangeEntry> Translated(const TranslationGame& game, bool someFuzzy = true)
{
    std::vector<ExchangeEntry> entries = CollectExchangeEntries(game.dir.path(), {});
    std::size_t phrase = 0;
    for (ExchangeEntry& entry : entries) {
        if (IsSpeakerContext(entry.context)) continue;
        if (++phrase % 3 != 0) continue;
        entry.target = "Перевод " + std::to_string(phrase);
        entry.fuzzy = someFuzzy && phrase % 7 == 0;
    }
    entries.front().target = "Харуто";
    return entries;
}

std::string Ran(const std::string& commandLine)
{
    const CommandResult result = RunCommand(commandLine);
    EXPECT_EQ(result.status, 0) << commandLine << "\n" << result.err;
    return result.out;
}

// The tool's path, or an empty text when it is not on PATH.
std::string Tool(const std::string& name)
{
    return FindProgram(name).value_or("");
}

#define REQUIRE_TOOL(variable, name, package)                                                                          \
    const std::string variable = Tool(name);                                                                           \
    if (variable.empty()) GTEST_SKIP() << name " is not on PATH (Debian " package ")"

// One game in two copies: the files are written from one, imported into the
// other, and the result compared with that of importing the PO itself.
class ToolkitConversion : public ::testing::Test {
protected:
    void Prepare(bool someFuzzy = true)
    {
        entries_ = Translated(expected_, someFuzzy);
        std::filesystem::create_directories(expected_.dir / "tr");
        std::filesystem::create_directories(converted_.dir / "tr");
        for (const ExchangeFormat& format : ExchangeFormats()) {
            const std::string name = std::string("tr/all") + format.extensions[0];
            expected_.dir.Write(name, format.write(entries_));
            converted_.dir.Write(name, format.write(entries_));
        }
        const ImportReport report = Import(expected_, {expected_.dir / "tr/all.po"});
        EXPECT_EQ(report.Count(ImportOutcome::Refused), 0u) << DescribeRefusals(report);
        EXPECT_GT(report.Count(ImportOutcome::Changed), 20u);
    }

    // Imports `file` of the converted copy: the same counts and the same
    // files as the PO gave.
    void ExpectSameImport(const std::string& file)
    {
        const ImportReport report = Import(converted_, {converted_.dir / file});
        EXPECT_EQ(DescribeRefusals(report), "");
        EXPECT_EQ(report.Count(ImportOutcome::Refused), 0u);
        EXPECT_TRUE(GameFiles(converted_) == GameFiles(expected_)) << file << " imports otherwise than all.po";
    }

    std::string In(const std::string& file) const { return ShellQuoted((converted_.dir / file).string()); }

    TranslationGame expected_{3};
    TranslationGame converted_{3};
    std::vector<ExchangeEntry> entries_;
};

TEST_F(ToolkitConversion, Po2xliffImportsAsThePo)
{
    REQUIRE_TOOL(po2xliff, "po2xliff", "translate-toolkit");
    Prepare();
    Ran(po2xliff + " --progress=none " + In("tr/all.po") + " " + In("tr/po2xliff.xliff"));
    ExpectSameImport("tr/po2xliff.xliff");
}

TEST_F(ToolkitConversion, Xliff2poImportsAsThePo)
{
    REQUIRE_TOOL(xliff2po, "xliff2po", "translate-toolkit");
    Prepare();
    Ran(xliff2po + " --progress=none " + In("tr/all.xliff") + " " + In("tr/xliff2po.po"));
    ExpectSameImport("tr/xliff2po.po");
}

// po2csv writes location, source and target only: a fuzzy mark is lost on
// the way, so the translations here have none.
TEST_F(ToolkitConversion, Po2csvImportsAsThePo)
{
    REQUIRE_TOOL(po2csv, "po2csv", "translate-toolkit");
    Prepare(false);
    Ran(po2csv + " --progress=none " + In("tr/all.po") + " " + In("tr/po2csv.csv"));
    ExpectSameImport("tr/po2csv.csv");
}

// csv2po passes over the fuzzy column, so here too nothing is fuzzy. It
// writes no msgctxt, and one of its own making for a source met twice.
TEST_F(ToolkitConversion, Csv2poWithoutATemplateImportsAsThePo)
{
    REQUIRE_TOOL(csv2po, "csv2po", "translate-toolkit");
    Prepare(false);
    Ran(csv2po + " --progress=none " + In("tr/all.csv") + " " + In("tr/csv2po.po"));
    ExpectSameImport("tr/csv2po.po");
}

// Valid variants other tools write: a byte-order mark and CR LF line ends
// (an editor on Windows), in every format.
TEST(ExchangeVariants, EveryFormatWithCrLfAndABomImportsAsItself)
{
    const TranslationGame expected(2);
    const std::vector<ExchangeEntry> entries = Translated(expected);
    const std::string po = FindExchangeFormat("x.po")->write(entries);
    expected.dir.Write("all.po", po);
    ASSERT_EQ(Import(expected, {expected.dir / "all.po"}).Count(ImportOutcome::Refused), 0u);
    for (const ExchangeFormat& format : ExchangeFormats()) {
        const std::string text = format.write(entries);
        std::string crlf;
        for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        if (std::string_view(format.name) == "CSV") crlf = text;  // CR LF already, LF inside fields kept
        for (const std::string& variant : {"\xEF\xBB\xBF" + text, crlf, "\xEF\xBB\xBF" + crlf}) {
            const TranslationGame game(2);
            const std::string name = std::string("tr") + format.extensions[0];
            game.dir.Write(name, variant);
            const ImportReport report = Import(game, {game.dir / name});
            EXPECT_EQ(DescribeRefusals(report), "") << format.name;
            std::map<std::string, Bytes> got = GameFiles(game);
            got.erase(name);
            std::map<std::string, Bytes> want = GameFiles(expected);
            want.erase("all.po");
            EXPECT_TRUE(got == want) << format.name << " variant imports otherwise";
        }
    }
}

TEST(ExchangeVariants, MsgcatWithFileOnlyReferencesImportsAsThePo)
{
    REQUIRE_TOOL(msgcat, "msgcat", "gettext");
    const TranslationGame expected(2);
    const TranslationGame game(2);
    const std::string po = FindExchangeFormat("x.po")->write(Translated(expected));
    expected.dir.Write("all.po", po);
    game.dir.Write("all.po", po);
    ASSERT_EQ(Import(expected, {expected.dir / "all.po"}).Count(ImportOutcome::Refused), 0u);
    Ran(msgcat + " --add-location=file -o " + ShellQuoted((game.dir / "file.po").string()) + " " +
        ShellQuoted((game.dir / "all.po").string()));
    ASSERT_NE(game.dir.ReadText("file.po").find("\n#: a01.scr\n"), std::string::npos);
    const ImportReport report = Import(game, {game.dir / "file.po"});
    EXPECT_EQ(DescribeRefusals(report), "");
    std::map<std::string, Bytes> got = GameFiles(game);
    std::map<std::string, Bytes> want = GameFiles(expected);
    got.erase("all.po");
    got.erase("file.po");
    want.erase("all.po");
    EXPECT_TRUE(got == want);
}

// A split export with some translations in it, written as `export` writes it.
struct SplitExport {
    explicit SplitExport(const ExchangeFormat& format, ExportOptions options = {}, std::size_t scripts = 4)
        : game(scripts)
    {
        game.dir.Write("first.po", FindExchangeFormat("x.po")->write(Translated(game)));
        const ImportReport report = Import(game, {game.dir / "first.po"}, {true, false, false});
        EXPECT_EQ(report.Count(ImportOutcome::Refused), 0u) << DescribeRefusals(report);
        options.split = true;
        options.translator = "Anna <anna@example.org>";
        files = ExportTranslations(game.dir.path(), format, {}, options);
        WriteSplitFiles(game.dir / "repo/po", files);
    }

    std::string Path(const ExportedFile& file) const { return (game.dir / "repo/po" / file.name).string(); }

    TranslationGame game;
    std::vector<ExportedFile> files;
};

// True when msgfmt's --statistics output is its one line of counts and
// nothing else: "N translated message(s)[, N fuzzy translation(s)]
// [, N untranslated message(s)]." Anything more is a warning.
bool IsStatisticsLine(const std::string& err)
{
    if (!err.ends_with(".\n") || err.find('\n') != err.size() - 1) return false;
    const std::string body = err.substr(0, err.size() - 2);
    const char* const kinds[] = {" translated message", " fuzzy translation", " untranslated message"};
    std::size_t kind = 0;
    std::size_t at = 0;
    for (bool first = true; at < body.size(); first = false) {
        if (!first) {
            if (body.compare(at, 2, ", ") != 0) return false;
            at += 2;
        }
        const std::size_t digits = body.find_first_not_of("0123456789", at);
        if (digits == at || digits == std::string::npos) return false;
        at = digits;
        while (kind < std::size(kinds) && body.compare(at, std::strlen(kinds[kind]), kinds[kind]) != 0) ++kind;
        if (kind == std::size(kinds)) return false;
        at += std::strlen(kinds[kind++]);
        if (at < body.size() && body[at] == 's') ++at;
        if (!first && kind == 1) return false;
        if (first && kind != 1) return false;
    }
    return true;
}

// The values of the finder's "NAME : VALUE" lines, in order.
std::vector<std::string> FieldValues(const std::string& out, const std::string& name)
{
    std::vector<std::string> values;
    std::size_t at = 0;
    while (at < out.size()) {
        std::size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(name + " ")) continue;
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos || line.find_first_not_of(' ', name.size()) != colon) continue;
        const std::string value = line.substr(colon + 2);
        values.push_back(value.substr(0, value.find_first_of(" \t\r")));
    }
    return values;
}

TEST(ExchangeTools, MsgfmtChecksEverySplitPoWithoutAWarning)
{
    REQUIRE_TOOL(msgfmt, "msgfmt", "gettext");
    const SplitExport split(*FindExchangeFormat("x.po"));
    std::size_t checked = 0;
    for (const ExportedFile& file : split.files) {
        if (!file.name.ends_with(".po")) continue;
        const CommandResult result =
            RunCommand(msgfmt + " --check --statistics -o /dev/null " + ShellQuoted(split.Path(file)));
        EXPECT_EQ(result.status, 0) << file.name << "\n" << result.err;
        // --statistics prints one line of counts; anything else is a warning.
        EXPECT_TRUE(IsStatisticsLine(result.err)) << file.name << ": " << result.err;
        ++checked;
    }
    EXPECT_EQ(checked, 5u);  // the speakers and four scripts
}

TEST(ExchangeTools, ThePlatformsFileFinderFindsOneComponentPerFolderWithItsTemplate)
{
    REQUIRE_TOOL(discover, "weblate-discover", "python3-translation-finder");
    const SplitExport split(*FindExchangeFormat("x.po"));
    const std::string out = Ran(discover + " " + ShellQuoted((split.game.dir / "repo").string()));
    std::vector<std::string> components;
    const std::vector<std::string> masks = FieldValues(out, "filemask");
    const std::vector<std::string> bases = FieldValues(out, "new_base");
    ASSERT_EQ(masks.size(), bases.size()) << out;
    for (std::size_t k = 0; k < masks.size(); ++k) components.push_back(masks[k] + " " + bases[k]);
    std::sort(components.begin(), components.end());
    EXPECT_EQ(components,
              (std::vector<std::string>{"po/a01.scr/*.po po/a01.scr/a01.pot", "po/a02.scr/*.po po/a02.scr/a02.pot",
                                        "po/a03.scr/*.po po/a03.scr/a03.pot", "po/a04.scr/*.po po/a04.scr/a04.pot",
                                        "po/speakers/*.po po/speakers/speakers.pot"}))
        << out;

    // XLIFF folders are found the same way, without templates.
    const SplitExport xliff(*FindExchangeFormat("x.xliff"), {}, 2);
    const std::string found = Ran(discover + " " + ShellQuoted((xliff.game.dir / "repo").string()));
    std::vector<std::string> xliffMasks = FieldValues(found, "filemask");
    std::sort(xliffMasks.begin(), xliffMasks.end());
    EXPECT_EQ(xliffMasks, (std::vector<std::string>{"po/a01.scr/*.xliff", "po/a02.scr/*.xliff", "po/speakers/*.xliff"}))
        << found;
}

// The strict schema of XLIFF 1.2 as Debian ships it (php-symfony-translation)
// beside the xml.xsd it imports, copied with that import pointed at the copy:
// the tests have no network.
std::optional<std::string> LocalXliffSchema(const TempDir& dir)
{
    const std::filesystem::path shipped = "/usr/share/php/Symfony/Component/Translation/Resources/schemas";
    if (!std::filesystem::exists(shipped / "xliff-core-1.2-strict.xsd") ||
        !std::filesystem::exists(shipped / "xml.xsd")) {
        return std::nullopt;
    }
    std::ifstream in(shipped / "xliff-core-1.2-strict.xsd", std::ios::binary);
    std::string schema((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string remote = "http://www.w3.org/2001/xml.xsd";
    if (schema.find(remote) == std::string::npos) return std::nullopt;
    schema.replace(schema.find(remote), remote.size(), "xml.xsd");
    dir.Write("xliff-core-1.2-strict.xsd", schema);
    std::filesystem::copy_file(shipped / "xml.xsd", dir / "xml.xsd");
    return (dir / "xliff-core-1.2-strict.xsd").string();
}

TEST(ExchangeTools, EveryXliffValidatesAgainstTheStrictSchema)
{
    REQUIRE_TOOL(xmllint, "xmllint", "libxml2-utils");
    const TempDir schemas;
    const std::optional<std::string> schema = LocalXliffSchema(schemas);
    if (!schema) GTEST_SKIP() << "no local XLIFF 1.2 strict schema (Debian php-symfony-translation)";
    ExportOptions sourceAsTarget;
    sourceAsTarget.sourceAsTarget = true;
    for (const ExportOptions& options : {ExportOptions{}, sourceAsTarget}) {
        const SplitExport split(*FindExchangeFormat("x.xliff"), options);
        std::string files;
        for (const ExportedFile& file : split.files) files += " " + ShellQuoted(split.Path(file));
        const std::vector<ExportedFile> one =
            ExportTranslations(split.game.dir.path(), *FindExchangeFormat("x.xliff"), {}, options);
        split.game.dir.Write("all.xliff", one[0].text);
        files += " " + ShellQuoted((split.game.dir / "all.xliff").string());
        const CommandResult result = RunCommand(xmllint + " --noout --nonet --schema " + ShellQuoted(*schema) + files);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err.find("fails"), std::string::npos) << result.err;
    }
}

TEST(ExchangeTools, PocountReadsTranslatedUnitsAsTranslatedAndFuzzyOnesAsFuzzy)
{
    REQUIRE_TOOL(pocount, "pocount", "translate-toolkit");
    const TranslationGame game(3);
    const std::vector<ExchangeEntry> entries = Translated(game);
    std::size_t translated = 0;
    std::size_t fuzzy = 0;
    for (const ExchangeEntry& entry : entries) {
        if (entry.target.empty()) continue;
        ++(entry.fuzzy ? fuzzy : translated);
    }
    for (const char* extension : {".xliff", ".po"}) {
        const std::string name = std::string("all") + extension;
        game.dir.Write(name, FindExchangeFormat(name)->write(entries));
        const std::string out = Ran(pocount + " --csv " + ShellQuoted((game.dir / name).string()));
        // Filename, Translated Messages, Translated Source Words, Translated Target Words, Fuzzy Messages...
        const std::string row = out.substr(out.find('\n') + 1);
        std::vector<std::string> fields;
        std::stringstream cells(row);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        ASSERT_GE(fields.size(), 6u) << out;
        EXPECT_EQ(std::stoul(fields[1]), translated) << extension << "\n" << out;
        EXPECT_EQ(std::stoul(fields[4]), fuzzy) << extension << "\n" << out;
    }
}

}  // namespace
}  // namespace orvane::test
