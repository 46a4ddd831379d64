#pragma once

#include "text/TranslationRun.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The checks of one translated line that read its readable text (UTF-8).
// Each returns the message of what it found, or nothing.

// Brackets and quotes that do not pair up: 「」 『』 （） () «» „“ “” and the
// straight double quote, which opens when none is open and closes otherwise.
// The first fault is named: an opening never closed, a closing with nothing
// open, or a closing of another kind than the innermost opening.
std::optional<std::string> BracketProblem(std::string_view readable);

// The original ends a sentence (。 ！ ？ … ‥ ． and their ASCII forms, or a
// closing 」 』) and the translation does not, or the other way round. The
// translation ends a sentence with . ! ? … (or 。 ． ！ ？ ‥), possibly
// followed by closing quotes and brackets (» ” “ " ’ ' 」 』 ） )). Blanks at
// the end do not count.
std::optional<std::string> SentenceEndProblem(std::string_view originalReadable, std::string_view readable);

// `punctuation`: the sentence end above, and a question or an exclamation in
// only one of them: the original's last sentence mark (behind its closing
// brackets) is or holds ？ (or ！), and the translation's does not, or the
// other way round ("?!" both asks and exclaims).
std::vector<std::string> PunctuationProblems(std::string_view originalReadable, std::string_view readable);

// `numbers`: the numbers written in digits (ASCII or full-width) in the
// original and in the translation differ, taken in any order:
// "numbers differ: the original has 3, 10; the translation 3" (or "none").
std::optional<std::string> NumbersProblem(std::string_view originalReadable, std::string_view readable);

// A translation longer than `maxCharacters` readable characters (when a limit
// is given), and, `againstOriginal`, one of more than twice its original's
// length in units.
std::vector<std::string> LengthProblems(const TranslationRun& run, std::optional<std::size_t> maxCharacters,
                                        bool againstOriginal = true);

}  // namespace orvane
