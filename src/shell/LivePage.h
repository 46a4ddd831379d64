#pragma once

#include "script/PhraseList.h"
#include "shell/AppState.h"

namespace orvane {

// The page of the loaded script as it would read once the phrase editor's
// Apply had replaced phrase `phrase` (whose text was `oldPhrase`) by
// `newPhrase`: the change is made on a copy of the script buffer and the page
// writer renders that copy, in memory; nothing is written. With "Only this
// phrase" unticked every run of the script with the same text changes too,
// as Apply would change them. The page of the buffer as it stands when the
// buffer no longer holds the phrase there or the change would be refused.
Bytes PageAfterChange(const AppState& state, const PhraseEntry& phrase, ByteView oldPhrase, ByteView newPhrase,
                      bool onlyThisPhrase);

}  // namespace orvane
