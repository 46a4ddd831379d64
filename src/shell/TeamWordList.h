#pragma once

#include "shell/AppState.h"
#include "shell/Shell.h"

#include <string>
#include <vector>

namespace orvane {

// The team's word list: the words the game uses that the dictionary lacks
// (names, places, made-up words), one file in the game folder shared by
// everyone who translates it, and read by the spelling check and the
// editors' underlining alike. UTF-8, one word a line, lines ending in LF
// (a CR before it is allowed); blank lines are passed over.
inline constexpr const char* kTeamWordListName = "spelling.dic";

// The words of a word list's bytes, in their order.
std::vector<std::string> TeamWordsOf(ByteView bytes);

// "Add to dictionary": `word` is appended to the folder's word list as one
// change of the folder (so Edit > Undo takes it back), the file created when
// there is none. A word the list already holds changes nothing. A word with
// a blank, a line break or another control character is refused as an input
// error, as a folder held by another process is; false when nothing was added.
bool AddToTeamWordList(AppState& state, Shell& shell, const std::string& word);

}  // namespace orvane
