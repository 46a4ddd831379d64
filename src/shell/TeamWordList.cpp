/*
 * Reads the word list into words and appends a new one. The addition runs as one folder change:
 * check the word, open the change, read the list, stage the longer list, commit. Errors raised on
 * the way go to the shell and come back as false.
 */
#include "shell/TeamWordList.h"

#include "base/Errors.h"
#include "shell/FolderChange.h"

#include <algorithm>
#include <optional>

namespace orvane {

namespace {

bool FitsOnALine(const std::string& word)
{
    // The cast matters where char is signed: bytes of UTF-8 letters from 0x80 up would be negative
    // there and count as control characters.
    return !word.empty() && std::none_of(word.begin(), word.end(), [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value <= 0x20 || value == 0x7F;
    });
}

}  // namespace

std::vector<std::string> TeamWordsOf(ByteView bytes)
{
    std::vector<std::string> words;
    std::string line;
    const auto finish = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) words.push_back(line);
        line.clear();
    };
    for (const std::uint8_t byte : bytes) {
        if (byte == '\n') {
            finish();
        } else {
            line += static_cast<char>(byte);
        }
    }
    // The last line may lack its LF; after a final LF the line is empty and adds nothing.
    finish();
    return words;
}

bool AddToTeamWordList(AppState& state, Shell& shell, const std::string& word)
{
    const std::filesystem::path file = state.InWorkDir(kTeamWordListName);
    try {
        if (!FitsOnALine(word)) {
            throw InputError(file, "\"" + word +
                                       "\" is not one word: a word of the list holds no blank, "
                                       "line break or other control character");
        }
        // Opened before the list is read, so that the duplicate check and the write work on the
        // same contents.
        FolderChange change(state, shell, {"spelling", "add " + word + " to " + kTeamWordListName});
        Bytes bytes;
        if (std::filesystem::exists(file)) bytes = state.Files().Read(file);
        const std::vector<std::string> words = TeamWordsOf(bytes);
        // Leaves without Commit, as nothing was staged.
        if (std::find(words.begin(), words.end(), word) != words.end()) return false;
        // Without this LF the new word would join an unfinished last line: "foo" and "bar" would
        // become "foobar".
        if (!bytes.empty() && bytes.back() != '\n') bytes.push_back('\n');
        bytes.insert(bytes.end(), word.begin(), word.end());
        bytes.push_back('\n');
        state.Files().Write(file, bytes);
        change.Commit();
        return true;
    } catch (const Error& error) {
        shell.ReportError(error);
        return false;
    }
}

}  // namespace orvane
