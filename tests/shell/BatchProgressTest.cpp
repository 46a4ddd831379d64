// Every batch command tells the shell how many steps its batch has before
// the first step line, so a progress bar knows its length without looking
// at the directory or reading the status text.
#include "shell/Packing.h"
#include "shell/Pages.h"

#include "GameDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvane {
namespace {

using test::GameDir;
using Calls = std::vector<std::string>;

struct BatchCase {
    const char* command;
    std::function<void(AppState&, Shell&)> run;
    Calls batches;  // "batch: N" and the number of step lines after it
};

class BatchProgress : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchProgress, EachBatchAnnouncesItsStepsBeforeItsFirstStep)
{
    GameDir game;
    game.WriteScripts(3);
    PackAllSmall(game.state, game.shell);  // three ".mes" files beside the scripts
    game.shell.calls.clear();
    game.shell.recordBatches = true;
    GetParam().run(game.state, game.shell);

    Calls seen;
    for (const std::string& call : game.shell.Only({"batch", "step"})) {
        if (call.rfind("batch: ", 0) == 0) {
            seen.push_back(call);
            seen.push_back("0");
        } else if (call != "step: " && !seen.empty()) {
            seen.back() = std::to_string(std::stoi(seen.back()) + 1);
        }
    }
    EXPECT_EQ(seen, GetParam().batches) << GetParam().command;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BatchProgress,
    ::testing::Values(BatchCase{"pack run", PackAllFastDirect, {"batch: 3", "3"}},
                      BatchCase{"generate", GenerateArchive, {"batch: 3", "3"}},
                      BatchCase{"pages", [](AppState& s, Shell& sh) { WriteAllPages(s, sh); }, {"batch: 3", "3"}},
                      BatchCase{"unpack all", UnpackAllMesFiles, {"batch: 3", "3", "batch: 3", "3"}}));

}  // namespace
}  // namespace orvane
