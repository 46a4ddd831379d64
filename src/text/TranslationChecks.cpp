#include "text/TranslationChecks.h"

#include "text/BlankCheck.h"
#include "text/ConsistencyChecks.h"
#include "text/LineChecks.h"
#include "text/SpellingCheck.h"

#include <algorithm>
#include <unordered_map>

namespace orvane {

namespace {

class CheckRunner {
public:
    CheckRunner(std::span<const TranslationRun> runs, const CheckOptions& options) : runs_(runs), options_(options)
    {
        if (options.speller && Wants(check::kSpelling)) spelling_.emplace(*options.speller);
    }

    std::vector<RunFinding> Run()
    {
        for (std::size_t run = 0; run < runs_.size(); ++run) CheckOneRun(run);
        if (options_.withOriginal && Wants(check::kInconsistent)) FindInconsistentTranslations(runs_, findings_);
        if (options_.withOriginal && Wants(check::kSpeaker)) FindSpeakerRenames(runs_, findings_);
        return std::move(findings_);
    }

private:
    bool Wants(std::string_view check) const { return options_.only.empty() || options_.only.contains(check); }

    void Add(std::size_t run, std::string_view check, std::string message)
    {
        findings_.push_back({run, check, std::move(message)});
    }

    void Add(std::size_t run, std::string_view check, std::optional<std::string> message)
    {
        if (message) Add(run, check, std::move(*message));
    }

    void AddEach(std::size_t run, std::string_view check, std::vector<std::string> messages)
    {
        for (std::string& message : messages) Add(run, check, std::move(message));
    }

    void CheckOneRun(std::size_t index)
    {
        const TranslationRun& run = runs_[index];
        if (run.status == RunStatus::Untranslated && Wants(check::kUntranslated)) {
            Add(index, check::kUntranslated, std::string("not translated"));
        }
        if (run.status != RunStatus::Translated && run.status != RunStatus::Mixed) return;
        if (run.status == RunStatus::Mixed && Wants(check::kMixed)) {
            Add(index, check::kMixed, std::string("Japanese letters are left in the translation"));
        }
        if (Wants(check::kBrackets)) Add(index, check::kBrackets, BracketProblem(run.readable));
        if (Wants(check::kQuotesStyle)) Add(index, check::kQuotesStyle, JapaneseQuotesProblem(run.readable));
        if (options_.withOriginal && Wants(check::kPunctuation)) {
            Add(index, check::kPunctuation, SentenceEndProblem(run.originalReadable, run.readable));
        }
        if (Wants(check::kSpaces)) AddEach(index, check::kSpaces, BlankProblems(run.tag, run.text));
        if (Wants(check::kLength)) AddEach(index, check::kLength, LengthProblems(run, options_.maxCharacters, options_.withOriginal));
        if (spelling_) AddEach(index, check::kSpelling, spelling_->Problems(run.tag, run.text));
        if (options_.unshowable && Wants(check::kUnshowable)) {
            AddEach(index, check::kUnshowable, options_.unshowable(run));
        }
        if (options_.glossary && Wants(check::kGlossary)) AddEach(index, check::kGlossary, options_.glossary->Problems(run));
    }

    std::span<const TranslationRun> runs_;
    const CheckOptions& options_;
    std::optional<SpellingCheck> spelling_;
    std::vector<RunFinding> findings_;
};

// The place of each run's script in the order the scripts first appear.
std::vector<std::size_t> ScriptOrder(std::span<const TranslationRun> runs)
{
    std::unordered_map<std::string_view, std::size_t> order;
    std::vector<std::size_t> scriptOfRun;
    scriptOfRun.reserve(runs.size());
    for (const TranslationRun& run : runs) scriptOfRun.push_back(order.try_emplace(run.script, order.size()).first->second);
    return scriptOfRun;
}

void SortFindings(std::span<const TranslationRun> runs, std::vector<RunFinding>& findings)
{
    const std::vector<std::size_t> script = ScriptOrder(runs);
    std::stable_sort(findings.begin(), findings.end(), [&](const RunFinding& a, const RunFinding& b) {
        if (script[a.run] != script[b.run]) return script[a.run] < script[b.run];
        if (runs[a.run].line != runs[b.run].line) return runs[a.run].line < runs[b.run].line;
        return a.check < b.check;
    });
}

}  // namespace

bool IsCheckName(std::string_view name)
{
    return std::find(std::begin(check::kAll), std::end(check::kAll), name) != std::end(check::kAll);
}

std::vector<Finding> CheckTranslation(std::span<const TranslationRun> runs, const CheckOptions& options)
{
    std::vector<RunFinding> found = CheckRunner(runs, options).Run();
    SortFindings(runs, found);
    std::vector<Finding> findings;
    findings.reserve(found.size());
    for (RunFinding& finding : found) {
        const TranslationRun& run = runs[finding.run];
        findings.push_back({std::string(finding.check), run.script, run.line, run.address, std::move(finding.message)});
    }
    return findings;
}

}  // namespace orvane
