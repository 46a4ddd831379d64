// The manual page, the bash completion and the README name the commands and
// options that orvane-cli itself lists from its catalogue (src/cli/CommandCatalogue.cpp); these tests catch one
// of them falling behind when a command or an option changes.
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "HelpListing.h"
#include "TempDir.h"
#include "text/CheckFinding.h"
#include "text/RunStatus.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::Lines;
using test::ListedCommands;
using test::Quoted;
using test::RunCli;

const std::string kSourceDir = ORVANE_SOURCE_DIR;

std::string ReadSource(const std::string& relative)
{
    std::ifstream in(kSourceDir + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The long options ("--ext") that occur in `text`: "--" and a lowercase
// letter, then letters and dashes.
std::set<std::string> LongOptions(const std::string& text)
{
    const auto isLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    std::set<std::string> found;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        std::size_t end = at + 2;
        if (end >= text.size() || !isLetter(text[end])) continue;
        while (end < text.size() && (isLetter(text[end]) || text[end] == '-')) ++end;
        found.insert(text.substr(at, end - at));
    }
    return found;
}

// roff writes a minus sign as "\-" so that it is not set as a hyphen; the
// text with plain minus signs.
std::string WithPlainMinusSigns(std::string roff)
{
    for (std::size_t at = roff.find("\\-"); at != std::string::npos; at = roff.find("\\-", at)) roff.erase(at, 1);
    return roff;
}

// What the bash completion offers for the command line `line`, whose last
// word (empty after a trailing blank) is the one being completed.
std::set<std::string> Completions(const std::string& line)
{
    const std::string driver =
        "source \"$0\"; read -ra COMP_WORDS <<< \"$1\"; [[ $1 == *' ' ]] && COMP_WORDS+=(''); "
        "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _orvane_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
    const std::string command = "bash -c " + Quoted(driver) + " " +
                                Quoted(kSourceDir + "/dist/bash-completion/orvane-cli") + " " + Quoted(line);
    std::set<std::string> offered;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return offered;
    std::string out;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, got);
    ::pclose(pipe);
    for (const std::string& word : Lines(out)) {
        if (!word.empty()) offered.insert(word);
    }
    return offered;
}

// man renders a page in the C locale without warnings only when it is
// plain ASCII; troff escapes stand for the rest.
TEST(CommandDocs, TheManualPagesArePlainAscii)
{
    for (const char* page : {"dist/man/orvane.1.in", "dist/man/orvane-cli.1.in"}) {
        const std::string text = ReadSource(page);
        ASSERT_FALSE(text.empty()) << page;
        std::size_t line = 1;
        for (const char c : text) {
            if (c == '\n') ++line;
            EXPECT_GE(static_cast<signed char>(c), 0) << page << ":" << line;
            if (static_cast<signed char>(c) < 0) break;
        }
    }
}

// What the manual page tools say of a page (empty when they have nothing to
// say, or are not installed): groff with warnings made strict, laying it out
// for UTF-8, and man(1) in the C locale, as a user without a UTF-8 locale
// reads it, where a character without a plain form is a warning of its own.
std::string ManualPageWarnings(const std::string& page, bool plainLocale)
{
    const std::string path = Quoted(kSourceDir + "/" + page);
    const std::string command =
        plainLocale ? "command -v man >/dev/null || exit 0; LC_ALL=C MANWIDTH=80 man -l " + path + " 2>&1 >/dev/null"
                    : "command -v groff >/dev/null || exit 0; groff -ww -z -man -Tutf8 " + path + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, got);
    ::pclose(pipe);
    return out;
}

TEST(CommandDocs, TheManualPagesRenderWithoutWarnings)
{
    for (const char* page : {"dist/man/orvane.1.in", "dist/man/orvane-cli.1.in"}) {
        EXPECT_EQ(ManualPageWarnings(page, false), "") << page;
        EXPECT_EQ(ManualPageWarnings(page, true), "") << page << " in the C locale";
    }
}

TEST(CommandDocs, TheManualPageDescribesEveryCommandUnderItsOwnHeading)
{
    const std::vector<std::string> page = Lines(ReadSource("dist/man/orvane-cli.1.in"));
    for (const std::string& name : ListedCommands()) {
        // A tagged paragraph (.TP) whose tag is the command's name in bold.
        const std::string heading = "\\fB" + name + "\\fR";
        bool found = false;
        for (std::size_t i = 1; i < page.size(); ++i) {
            const std::string& tag = page[i];
            found = found || (page[i - 1] == ".TP" && (tag == heading || tag.rfind(heading + " ", 0) == 0));
        }
        EXPECT_TRUE(found) << name << " has no .TP heading in orvane-cli(1)";
    }
}

TEST(CommandDocs, TheManualPageNamesEveryOptionOfEveryCommand)
{
    const std::set<std::string> documented = LongOptions(WithPlainMinusSigns(ReadSource("dist/man/orvane-cli.1.in")));
    for (const std::string& name : ListedCommands()) {
        for (const std::string& option : LongOptions(RunCli("help " + name).out)) {
            EXPECT_TRUE(documented.count(option)) << name << " " << option << " is missing from orvane-cli(1)";
        }
    }
}

// Every translation check has its own line in the manual page and in
// "orvane-cli help qa", under the name --only and --skip take.
TEST(CommandDocs, TheManualPageAndQasHelpGiveEveryCheckALine)
{
    const std::string page = WithPlainMinusSigns(ReadSource("dist/man/orvane-cli.1.in"));
    const test::CliResult help = RunCli("help qa");
    for (const std::string_view check : check::kAll) {
        EXPECT_NE(page.find(".B " + std::string(check) + "\n"), std::string::npos) << check;
        EXPECT_NE(help.out.find("\n  " + std::string(check) + " "), std::string::npos) << check;
    }
}

TEST(CommandDocs, TheReadmeTableListsEveryCommand)
{
    const std::string readme = ReadSource("README.md");
    for (const std::string& name : ListedCommands()) {
        EXPECT_NE(readme.find("\n| `" + name), std::string::npos) << name;
    }
}

TEST(CommandDocs, CompletingTheFirstWordOffersEveryCommandAndTheGlobalOptions)
{
    std::set<std::string> expected = {"-C", "--wait", "--help", "--version", "help"};
    for (const std::string& name : ListedCommands()) expected.insert(name);
    EXPECT_EQ(Completions("orvane-cli "), expected);
    EXPECT_EQ(Completions("orvane-cli pa"), (std::set<std::string>{"pack", "page", "pages"}));
}

TEST(CommandDocs, CompletingAnOptionOffersTheOptionsOfTheCommandsUsage)
{
    for (const std::string& name : ListedCommands()) {
        const std::string page = RunCli("help " + name).out;
        std::set<std::string> expected = LongOptions(page.substr(0, page.find('\n')));
        expected.insert("--help");
        EXPECT_EQ(Completions("orvane-cli " + name + " --"), expected) << name;
    }
}

// The values the completion offers are the ones the commands take: every
// check qa knows, after the names already typed, and every status of find.
TEST(CommandDocs, CompletingAValueOffersWhatTheCommandTakes)
{
    std::set<std::string> checks;
    for (const std::string_view name : check::kAll) checks.insert(std::string(name));
    EXPECT_EQ(Completions("orvane-cli qa --only "), checks);
    std::set<std::string> after;
    for (const std::string& name : checks) {
        if (name.starts_with("s")) after.insert("untranslated," + name);
    }
    EXPECT_EQ(Completions("orvane-cli qa --only untranslated,s"), after);
    std::set<std::string> statuses;
    for (const RunStatus status : kAllRunStatuses) statuses.insert(std::string(RunStatusName(status)));
    EXPECT_EQ(Completions("orvane-cli find x --status "), statuses);
}

TEST(CommandDocs, CompletionOffersTheFilesOfTheFolderGivenWithC)
{
    test::TempDir dir;
    for (const char* name : {"a01.scr", "B02.SCR", "a01.mes", "update.log", "notes.txt"})
        dir.Write(name, std::string());
    std::filesystem::create_directory(dir / "games");
    const std::string in = "orvane-cli -C " + dir.path().string() + " ";
    const struct {
        std::string line;
        std::set<std::string> offered;
    } cases[] = {
        {in + "list ", {"a01.scr", "B02.SCR"}},
        {in + "list b", {"B02.SCR"}},
        {in + "list a01.scr ", {}},
        {in + "page --ext 2 ", {"a01.scr", "B02.SCR"}},
        {in + "unpack ", {"a01.mes"}},
        {in + "pack --small ", {"a01.scr", "B02.SCR"}},
        {in + "replace ", {"a01.scr", "B02.SCR"}},
        {in + "replace a01.scr ", {}},
        {in + "replace a01.scr 3 --text-file n", {"notes.txt"}},
        {in + "rename a01.scr 3 --name ", {}},
        {in + "replay ", {"update.log"}},
        {in + "help re", {"redo", "rename", "replace", "replay"}},
        {"orvane-cli --version ", {}},
        {"orvane-cli page --anchors ", {"1", "2", "3", "4"}},
        {"orvane-cli pages --ext ", {"1", "2", "3", "4", "bmp", "gif", "jpg", "png"}},
        {in + "replay --yes ", {"update.log"}},
        {"orvane-cli -C " + (dir / "ga").string(), {(dir / "games").string()}},
    };
    for (const auto& c : cases) EXPECT_EQ(Completions(c.line), c.offered) << c.line;
}

}  // namespace
}  // namespace orvane
