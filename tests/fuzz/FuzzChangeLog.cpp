// A change log from another translator: reading it must end, report records
// it cannot read, and give back every record it reads as the writer would
// write it again.
#include "base/Errors.h"
#include "text/ChangeLog.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvane;
    ChangeLogReader reader("update.log", Bytes(data, data + size));
    std::size_t records = 0;
    for (;;) {
        std::optional<ChangeRecord> record;
        try {
            record = reader.ReadChangeRecord();
        } catch (const InputError&) {
            if (++records > size + 1) std::abort();
            continue;
        }
        if (!record) break;
        if (++records > size + 1) std::abort();  // every record uses up input

        // A record whose text holds no line break reads back as written.
        const Bytes& text = record->newText;
        const auto isBreak = [](std::uint8_t b) { return b == 0x0D || b == 0x0A || b == 0x1A; };
        if (record->phraseNumber < 1 || std::any_of(text.begin(), text.end(), isBreak) ||
            record->fileName.find_first_of(std::string("\r\n\x1a", 3)) != std::string::npos) {
            continue;
        }
        const bool only = record->onlyThisPhrase;
        ChangeLogReader again("again.log",
                              FormatChangeRecord(record->fileName, text, std::size_t(record->phraseNumber) - 1, only));
        const std::optional<ChangeRecord> back = again.ReadChangeRecord();
        if (!back || back->fileName != record->fileName || back->newText != text ||
            back->phraseNumber != record->phraseNumber || back->onlyThisPhrase != only) {
            std::abort();
        }
    }
    return 0;
}
