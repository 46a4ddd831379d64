/*
 * Previews a phrase change by running the rewrite on a copy of the script buffer and rendering the
 * result.
 */
#include "shell/LivePage.h"

#include "render/PageWriter.h"
#include "script/Rewrite.h"
#include "text/PhraseLookup.h"
#include "text/RunText.h"

namespace orvane {

Bytes PageAfterChange(const AppState& state, const PhraseEntry& phrase, ByteView oldPhrase, ByteView newPhrase,
                      bool onlyThisPhrase)
{
    if (!HoldsRunAt(state.script, phrase.address, oldPhrase)) return RenderPage(state.script, state.pageOptions);
    Bytes padded(newPhrase.begin(), newPhrase.end());
    PadToWholeUnits(padded);
    // Measured after padding, because the padded bytes are the ones stored and the size correction
    // has to match them.
    const SizeChange size = SizeChangeBetween(oldPhrase.size(), padded.size());
    Bytes script = state.script;
    try {
        if (onlyThisPhrase) {
            ReplacePhrase(script, PhraseChange{phrase.address, padded, size.delta, size.grow});
        } else {
            ReplaceEverywhere(script, oldPhrase, padded, size.delta, size.grow, MatchKind::Exact);
        }
    } catch (const ScriptChangeRefused&) {
        // Renders the untouched buffer, not `script`, which a refused rewrite may have left partly
        // changed.
        return RenderPage(state.script, state.pageOptions);
    }
    return RenderPage(script, state.pageOptions);
}

}  // namespace orvane
