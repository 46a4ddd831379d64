// The rules the editors apply to typed and stored text: the speaker's name
// prefix, the name between its brackets, the new prefix, the lead-byte rule
// and the byte-pair preview.
#include "text/NamePrefix.h"
#include "text/RunText.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvane;
    const ByteView text(data, size);

    // A prefix is a leading part of the phrase.
    const Bytes prefix = FindNamePrefix(text);
    if (prefix.size() > size || !std::equal(prefix.begin(), prefix.end(), text.begin())) std::abort();
    if (!prefix.empty()) NameOfPrefix(prefix);

    // The lead-byte rule leaves no 0xFF first in a unit and only adds blanks.
    const Bytes ruled = ApplyLeadByteRule(text);
    for (std::size_t at = 0; at < ruled.size(); at += 2) {
        if (ruled[at] == 0xFF) std::abort();
    }
    if (ruled.size() < size) std::abort();

    // A new prefix always fills whole units.
    const Bytes built = BuildNamePrefix(text);
    if (built.size() % 2 != 0) std::abort();
    BytePairPreview(text);
    return 0;
}
