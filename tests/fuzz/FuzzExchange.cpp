// An exchange file from a translation tool: the first byte picks the format
// (PO, XLIFF, CSV), the rest is the file. Reading must end with entries or an
// InputError; the entries it gives without a problem, each the first of its
// name (what an import would take), must be written again without a
// refusal, and what is written must read back to the same entries and write
// the same bytes again.
#include "base/Errors.h"
#include "exchange/Formats.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

using namespace orvane;

bool SameEntries(const std::vector<ExchangeEntry>& a, const std::vector<ExchangeEntry>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].context != b[i].context || a[i].location != b[i].location || a[i].speaker != b[i].speaker ||
            a[i].address != b[i].address || a[i].length != b[i].length || a[i].source != b[i].source ||
            a[i].target != b[i].target || a[i].fuzzy != b[i].fuzzy) {
            return false;
        }
    }
    return true;
}

// The entries an import would judge: no problem, the first of each name.
std::vector<ExchangeEntry> Importable(std::vector<ExchangeEntry> entries)
{
    std::set<std::string> seen;
    std::erase_if(entries, [&](const ExchangeEntry& entry) {
        const std::string name = entry.context == kSpeakerContext ? entry.context + "\n" + entry.source : entry.context;
        return !entry.problem.empty() || !seen.insert(name).second;
    });
    return entries;
}

}  // namespace

// libgettextpo keeps some of what it allocates while reading after
// po_file_free; those leaks are not ours to report.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgettextpo\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const ExchangeFormat& format = ExchangeFormats()[data[0] % ExchangeFormats().size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<ExchangeEntry> read;
    try {
        read = Importable(format.read("fuzz.file", text));
    } catch (const InputError&) {
        return 0;
    }
    // XLIFF gathers a script's entries in one <file>, so only the second
    // reading must give the first one back in its order.
    const std::string written = format.write(read);
    const std::vector<ExchangeEntry> again = format.read("again.file", written);
    if (std::string_view(format.name) != "XLIFF" && !SameEntries(again, read)) std::abort();
    const std::string rewritten = format.write(again);
    if (!SameEntries(format.read("third.file", rewritten), again) || format.write(again) != rewritten) std::abort();
    return 0;
}
