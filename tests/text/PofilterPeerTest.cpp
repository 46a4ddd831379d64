// The checks a translator may know from translate-toolkit's pofilter, run on
// the same lines by both: the doubled word and the blanks at either end are
// found on the same lines. pofilter reads a PO of the lines; the test is
// skipped where translate-toolkit is not installed.
#include "text/TranslationChecks.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace orvane {
namespace {

struct Line {
    const char* original;
    const char* translation;
};

// Lines with faults both tools look for, and clean ones among them.
constexpr Line kLines[] = {
    {"本が棚にある。", "Книга на на полке."},  // doubled word
    {"はい。", "Да. "},                        // trailing blank
    {"いいえ。", " Нет."},                     // leading blank
    {"本が棚にある。", "Книга на полке."},
    {"そうだね。", "Да, да, так и есть."},   // pofilter's alone: see below
    {"また明日。", "До завтра до завтра."},  // a phrase twice, no word
    {"行こう！", "Идём, идём!"},
    {"ありがとう。", "Спасибо спасибо."},  // doubled, case aside
};

// pofilter's name of each test beside the check that finds the same.
const std::map<std::string, std::string> kPeerOf = {
    {"doublewords", "repeated-word"}, {"endwhitespace", "spaces"}, {"startwhitespace", "spaces"}};

std::string PoOf()
{
    std::string po = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Language: ru\\n\"\n\n";
    for (std::size_t at = 0; at < std::size(kLines); ++at) {
        po += "msgctxt \"" + std::to_string(at + 1) + "\"\nmsgid \"" + kLines[at].original + "\"\nmsgstr \"" +
              kLines[at].translation + "\"\n\n";
    }
    return po;
}

// The lines pofilter names, as "line test", from the comments it writes.
std::set<std::string> PofilterFindings(const test::TempDir& dir)
{
    std::set<std::string> found;
    std::ifstream out(dir / "out.po");
    std::string text;
    std::vector<std::string> tests;
    while (std::getline(out, text)) {
        if (text.starts_with("# (pofilter) ")) {
            tests.push_back(text.substr(13, text.find(':') - 13));
        } else if (text.starts_with("msgctxt \"")) {
            const std::string line = text.substr(9, text.size() - 10);
            for (const std::string& test : tests) {
                if (kPeerOf.contains(test)) found.insert(line + " " + kPeerOf.at(test));
            }
            tests.clear();
        }
    }
    return found;
}

std::set<std::string> OurFindings()
{
    std::vector<TranslationRun> runs;
    for (std::size_t at = 0; at < std::size(kLines); ++at) {
        TranslationRun run;
        run.script = "a01.scr";
        run.line = static_cast<std::uint32_t>(at + 1);
        run.status = RunStatus::Translated;
        run.originalReadable = kLines[at].original;
        run.readable = kLines[at].translation;
        runs.push_back(run);
    }
    CheckOptions options;
    options.only = {"repeated-word", "spaces"};
    std::set<std::string> found;
    for (const Finding& finding : CheckTranslation(runs, options))
        found.insert(std::to_string(finding.line) + " " + finding.check);
    return found;
}

TEST(PofilterPeer, FindsTheDoubledWordsAndTheBlanksAtTheEndsOnTheSameLines)
{
    if (std::system("pofilter --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "translate-toolkit's pofilter is not installed";
    test::TempDir dir;
    dir.Write("in.po", PoOf());
    const std::string command =
        "pofilter --progress=none --test=doublewords --test=endwhitespace --test=startwhitespace " +
        (dir / "in.po").string() + " " + (dir / "out.po").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::set<std::string> theirs = PofilterFindings(dir);
    // pofilter splits at blanks only, so "да," and "да," are the same word
    // twice; the comma between them makes the repeat Russian's emphatic one.
    EXPECT_EQ(theirs.erase("5 repeated-word"), 1u);
    EXPECT_EQ(theirs, (std::set<std::string>{"1 repeated-word", "2 spaces", "3 spaces", "8 repeated-word"}));
    EXPECT_EQ(OurFindings(), theirs);
}

}  // namespace
}  // namespace orvane
