// The translation memory's files from outside: the first byte picks the
// reader (TMX, glossary.csv, TBX), the rest is the file. Reading must end
// with its units or an InputError. TMX units written again must read back
// the same, and a memory of them must offer each unit's translation for its
// own original at 100; a glossary written again must read back the same and
// write the same bytes.
#include "base/Errors.h"
#include "exchange/glossary/GlossaryFiles.h"
#include "exchange/tmx/Tmx.h"
#include "text/TranslationMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace orvane;

void CheckTmx(std::string_view text)
{
    const std::vector<TmxUnit> units = ReadTmx("fuzz.tmx", text);
    std::string written;
    try {
        written = WriteTmx(units);
    } catch (const InputError&) {
        return;  // a character reference to a control character XML 1.0 cannot hold
    }
    if (ReadTmx("again.tmx", written) != units) std::abort();
    TranslationMemory memory;
    std::vector<MemoryUnit> memoryUnits;
    for (const TmxUnit& unit : units) memoryUnits.push_back({unit.source, unit.target, "fuzz.tmx"});
    memory.SetGroup("fuzz", memoryUnits);
    for (const TmxUnit& unit : units) {
        SuggestOptions options;
        options.limit = units.size();
        const std::vector<Suggestion> found = memory.Suggest(unit.source, options);
        const bool offered = std::any_of(found.begin(), found.end(), [&](const Suggestion& suggestion) {
            return suggestion.score == 100 && suggestion.translation == unit.target;
        });
        if (!offered) std::abort();
    }
}

void CheckGlossary(std::string_view text)
{
    const Glossary glossary = ReadGlossaryCsv("glossary.csv", text);
    const std::string written = WriteGlossaryCsv(glossary);
    // Lines without a term are passed over, so only those with one come back.
    Glossary kept;
    for (const GlossaryEntry& entry : glossary) {
        if (!entry.term.empty()) kept.push_back(entry);
    }
    const Glossary again = ReadGlossaryCsv("again.csv", written);
    if (again != kept || WriteGlossaryCsv(again) != WriteGlossaryCsv(kept)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 3) {
        case 0: CheckTmx(text); break;
        case 1: CheckGlossary(text); break;
        default: ReadTbx("fuzz.tbx", text); break;
        }
    } catch (const InputError&) {
    }
    return 0;
}
