/*
 * Turns one seeded stream of draws into the bytes of a change log, and separately drives a replay
 * dialog until it closes. Each record draws its script, phrase index, text and scope in a fixed
 * order, so moving a draw changes the rest of the log. The dialog loop relies only on the dialog's
 * own fields and record number.
 */
#include "ReplayLog.h"

#include "Random.h"
#include "script/PhraseList.h"
#include "shell/UpdateDialog.h"
#include "text/ChangeLog.h"

#include <string>

namespace orvane::demo {

namespace {

// "Perevod" in Windows-1251 capitals ("ПЕРЕВОД"), a number, and padding
// to whole text units of `units` at least.
Bytes NewText(Random& random, std::size_t number)
{
    Bytes text = {0xCF, 0xC5, 0xD0, 0xC5, 0xC2, 0xCE, 0xC4, ' '};
    for (char digit : std::to_string(number)) text.push_back(static_cast<std::uint8_t>(digit));
    const int padding = random.Between(0, 40);
    // Stops at 0xFE because 0xFF as the first byte of a unit would end the run.
    for (int i = 0; i < padding; ++i) text.push_back(random.ByteBetween(0xE0, 0xFE));
    if (text.size() % 2 != 0) text.push_back('.');
    return text;
}

}  // namespace

Bytes MakeReplayLog(const std::vector<DemoScript>& scripts, const ReplayLogShape& shape)
{
    std::vector<std::size_t> runCounts;
    for (const DemoScript& script : scripts) runCounts.push_back(ListTextRuns(script.bytes).size());
    Random random(shape.seed);
    Bytes log;
    for (std::size_t record = 0; record < shape.records; ++record) {
        const std::size_t which = random.Below(static_cast<std::uint32_t>(scripts.size()));
        // Draws one value more than there are runs: with 12 runs, a draw of 12 becomes 17 below,
        // which names no run.
        std::size_t index = random.Below(static_cast<std::uint32_t>(runCounts[which] + 1));
        Bytes text = NewText(random, record);
        if (random.Percent(1)) text.push_back('!');  // half a text unit: refused
        const bool allScripts = random.Percent(shape.allScriptsPercent);
        if (index == runCounts[which]) index += 5;  // past the last run: nothing to change
        const Bytes line = FormatChangeRecord(scripts[which].name, text, index, !allScripts);
        log.insert(log.end(), line.begin(), line.end());
    }
    return log;
}

}  // namespace orvane::demo

namespace orvane::demo {

void AcceptEveryRecord(UpdateDialog& dialog)
{
    while (dialog.fields().visible) {
        const UpdateDialogFields& fields = dialog.fields();
        if (fields.okEnabled) {
            const std::size_t record = dialog.recordNumber();
            dialog.Accept();
            // The same record still on offer means "OK" did not apply it; without this exit the
            // loop would repeat it forever.
            if (dialog.fields().visible && dialog.fields().okEnabled && dialog.recordNumber() == record) dialog.Exit();
        } else if (fields.skipEnabled) {
            dialog.Skip();
        } else {
            dialog.Exit();
        }
    }
}

}  // namespace orvane::demo
