#pragma once

#include "shell/AppState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

// Where an undo or a redo lands, so that the main window can show it: the
// script the change wrote (the selected one when it is among them, else the
// first script it names) and, once the step is made, the first phrase of
// that script whose text the step changed.
enum class HistoryStep { Undo, Redo };

struct PlaceBeforeStep {
    std::string script;  // bare name; empty when the change wrote no script
    Bytes before;        // the script's bytes before the step
};

// Read before the step; needs no lock (the history is read as it stands).
PlaceBeforeStep PlaceOfNextStep(const AppState& state, HistoryStep step);

// After the step: the number (from 1) of the first phrase whose text differs
// from `place.before`, or the first phrase when the texts stand alike and
// only addresses moved. Nothing when the script did not change at all (the
// step was refused) or cannot be read.
std::optional<std::uint32_t> ChangedLine(const AppState& state, const PlaceBeforeStep& place);

// The first phrase (from 1) whose text differs between two versions of a
// script; phrases past the shorter list count as differing. Nothing when
// every phrase reads alike.
std::optional<std::uint32_t> FirstDifferingPhrase(ByteView before, ByteView after);

}  // namespace orvane
