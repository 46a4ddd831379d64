#pragma once

#include "CliRunner.h"

#include <sstream>
#include <string>
#include <vector>

namespace orvane::test {

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The commands "orvane-cli --help" lists: the first word of each line of its
// "Commands:" block that is indented by two blanks (their summaries are
// indented further).
inline std::vector<std::string> ListedCommands(const std::string& help = RunCli("--help").out)
{
    std::vector<std::string> names;
    bool inBlock = false;
    for (const std::string& line : Lines(help)) {
        if (line == "Commands:") {
            inBlock = true;
        } else if (inBlock && line.empty()) {
            break;
        } else if (inBlock && line.rfind("  ", 0) == 0 && line[2] != ' ') {
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return names;
}

}  // namespace orvane::test
