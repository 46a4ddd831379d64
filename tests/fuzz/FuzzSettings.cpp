// The settings reader takes a hand-edited file: any bytes must give a status
// and, when read, values that the writer can write back and read again.
#include "shell/Settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvane;
    const SettingsReadResult read = ParseSettings(ByteView(data, size));
    if (read.status != SettingsStatus::Read) return 0;
    // The height limit is a whole line: a line end or 0x1A in it cannot round-trip.
    const std::string& limit = read.settings.pageOptions.heightLimit;
    if (limit.find_first_of(std::string("\r\n\x1a", 3)) != std::string::npos) std::abort();
    const SettingsReadResult again = ParseSettings(FormatSettings(read.settings));
    if (again.status != SettingsStatus::Read || !(again.settings.pageOptions == read.settings.pageOptions))
        std::abort();
    return 0;
}
