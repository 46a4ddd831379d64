#include "text/ConsistencyChecks.h"

#include "render/ReadableText.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace orvane {

namespace {

std::string_view AsKey(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The runs of each group, in input order, groups in order of their first run.
struct Groups {
    std::vector<std::size_t> members;  // runs, group after group
    std::vector<std::size_t> begins;   // where each group starts in `members`, and one past the last
};

template <typename Select, typename KeyOf>
Groups GroupRuns(std::span<const TranslationRun> runs, Select select, KeyOf keyOf)
{
    std::unordered_map<std::string_view, std::size_t> groupOfKey;
    groupOfKey.reserve(runs.size());
    std::vector<std::size_t> groupOfRun(runs.size(), SIZE_MAX);
    std::vector<std::size_t> sizes;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        if (!select(runs[run])) continue;
        const auto [entry, added] = groupOfKey.try_emplace(keyOf(runs[run]), sizes.size());
        if (added) sizes.push_back(0);
        groupOfRun[run] = entry->second;
        ++sizes[entry->second];
    }
    Groups groups;
    groups.begins.assign(sizes.size() + 1, 0);
    for (std::size_t group = 0; group < sizes.size(); ++group)
        groups.begins[group + 1] = groups.begins[group] + sizes[group];
    std::vector<std::size_t> filled(groups.begins.begin(), groups.begins.end() - 1);
    groups.members.resize(groups.begins.back());
    for (std::size_t run = 0; run < runs.size(); ++run) {
        if (groupOfRun[run] != SIZE_MAX) groups.members[filled[groupOfRun[run]]++] = run;
    }
    return groups;
}

struct Form {
    std::string_view key;
    std::size_t firstRun = 0;
    std::size_t count = 0;
};

template <typename FormOf>
std::vector<Form> FormsOf(std::span<const std::size_t> members, std::span<const TranslationRun> runs, FormOf formOf)
{
    std::vector<Form> forms;
    for (const std::size_t run : members) {
        const std::string_view key = formOf(runs[run]);
        // A linear search keeps the forms in order of first appearance, which MainForm needs for
        // its tie rule.
        auto form = std::find_if(forms.begin(), forms.end(), [&](const Form& f) { return f.key == key; });
        if (form == forms.end()) form = forms.insert(forms.end(), Form{key, run, 0});
        ++form->count;
    }
    return forms;
}

// The most common form; forms are in order of first appearance, so the
// earliest wins a tie.
const Form& MainForm(const std::vector<Form>& forms)
{
    // Needs at least one form; FindDeviations calls it with two or more.
    const Form* main = &forms.front();
    for (const Form& form : forms) {
        if (form.count > main->count) main = &form;
    }
    return *main;
}

// A readable text without the blanks at its end, the pad among them.
std::string_view WithoutTrailingBlanks(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    // A text of blanks alone has no last character to find and becomes empty.
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

constexpr std::size_t kOtherFormsNamed = 3;

std::string Place(const TranslationRun& run)
{
    return run.script + ":" + std::to_string(run.line);
}

// "the same original: here 'Вариант один', also a02.scr:36 'Вариант два'":
// the first place of every other form, with how many more have it.
std::string OtherFormsMessage(std::span<const TranslationRun> runs, const std::vector<Form>& forms,
                              std::string_view here)
{
    std::string message = "the same original: here '" + std::string(here) + "', also ";
    std::size_t named = 0;
    for (const Form& form : forms) {
        if (form.key == here) continue;
        if (named == kOtherFormsNamed) {
            const std::size_t more = forms.size() - 1 - named;
            message += "; " + std::to_string(more) + (more == 1 ? " more translation" : " more translations");
            break;
        }
        if (named++ > 0) message += "; ";
        message += Place(runs[form.firstRun]) + " '" + std::string(form.key) + "'";
        if (form.count > 1) message += " (and " + std::to_string(form.count - 1) + " more)";
    }
    return message;
}

std::string OtherRuns(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " other run" : " other runs");
}

// Calls `visit` with the members and the forms of every group of the
// selected runs (grouped by `keyOf`) whose runs take more than one form.
template <typename Select, typename KeyOf, typename FormOf, typename Visit>
void ForEachGroupOfManyForms(std::span<const TranslationRun> runs, Select select, KeyOf keyOf, FormOf formOf,
                             Visit visit)
{
    const Groups groups = GroupRuns(runs, select, keyOf);
    for (std::size_t group = 0; group + 1 < groups.begins.size(); ++group) {
        const std::span<const std::size_t> members(groups.members.data() + groups.begins[group],
                                                   groups.begins[group + 1] - groups.begins[group]);
        if (members.size() < 2) continue;
        const std::vector<Form> forms = FormsOf(members, runs, formOf);
        if (forms.size() < 2) continue;
        visit(members, forms);
    }
}

// Names every run of a group whose form is not the main one. `describe`
// makes the message from the group's first run, the main form's first run and
// how many runs have the main form.
template <typename Select, typename KeyOf, typename FormOf, typename Describe>
void FindDeviations(std::span<const TranslationRun> runs, std::string_view check, Select select, KeyOf keyOf,
                    FormOf formOf, Describe describe, std::vector<RunFinding>& findings)
{
    ForEachGroupOfManyForms(
        runs, select, keyOf, formOf, [&](std::span<const std::size_t> members, const std::vector<Form>& forms) {
            const Form& main = MainForm(forms);
            const std::string message = describe(runs[members.front()], runs[main.firstRun], main.count);
            for (const std::size_t run : members) {
                if (formOf(runs[run]) != main.key) findings.push_back({run, check, message});
            }
        });
}

bool IsTranslatedOrMixed(const TranslationRun& run)
{
    return run.status == RunStatus::Translated || run.status == RunStatus::Mixed;
}

}  // namespace

void FindInconsistentTranslations(std::span<const TranslationRun> runs, std::vector<RunFinding>& findings)
{
    auto keyOf = [](const TranslationRun& run) { return AsKey(run.originalText); };
    auto formOf = [](const TranslationRun& run) { return WithoutTrailingBlanks(run.readable); };
    ForEachGroupOfManyForms(
        runs, IsTranslatedOrMixed, keyOf, formOf,
        [&](std::span<const std::size_t> members, const std::vector<Form>& forms) {
            for (const std::size_t run : members) {
                findings.push_back({run, check::kInconsistent, OtherFormsMessage(runs, forms, formOf(runs[run]))});
            }
        });
}

void FindSpeakerRenames(std::span<const TranslationRun> runs, std::vector<RunFinding>& findings)
{
    // A tag still the original's reads as Japanese; a renamed one as the page reads it.
    std::unordered_map<std::string_view, std::string> readableTags;
    auto readableTag = [&](ByteView tag, bool original) -> const std::string& {
        const auto [entry, added] = readableTags.try_emplace(AsKey(tag));
        if (added) entry->second = original ? ReadableOriginalText(tag) : ReadableText(tag);
        return entry->second;
    };
    FindDeviations(
        runs, check::kSpeaker, [](const TranslationRun& run) { return !run.originalTag.empty(); },
        [](const TranslationRun& run) { return AsKey(run.originalTag); },
        [](const TranslationRun& run) { return AsKey(run.tag); },
        [&](const TranslationRun& first, const TranslationRun& main, std::size_t count) {
            return "the speaker tag \"" + readableTag(first.originalTag, true) + "\" becomes \"" +
                   readableTag(main.tag, main.tag == main.originalTag) + "\" in " + OtherRuns(count);
        },
        findings);
}

}  // namespace orvane
