#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One translation unit of a TMX file: a Japanese segment and its Russian
// translation, as plain text (inline markup dropped).
struct TmxUnit {
    std::string source;
    std::string target;
    std::size_t line = 0;  // where its <tu> starts, in a file read

    bool operator==(const TmxUnit& other) const { return source == other.source && target == other.target; }
};

// TMX 1.4b, the translation-memory exchange format of CAT tools:
//   <tmx version="1.4"><header srclang="ja" .../>
//     <body><tu><tuv xml:lang="ja"><seg>…</seg></tuv><tuv xml:lang="ru"><seg>…</seg></tuv></tu>…</body></tmx>
// Only Japanese to Russian is read: every <tuv>'s xml:lang (lang in TMX 1.1)
// must be "ja" or "ja-JP", or "ru" or "ru-RU" for the translations, in any
// case; another language is refused with its line
// (an ExchangeInputError "FILE:LINE: why"), as is XML that is not well
// formed, a root other than <tmx>, and a document that declares entities.
// A unit without both a Japanese and a Russian segment, or with an empty one,
// is passed over. The segments' languages decide, not the header's srclang,
// which tools do not keep true (translate-toolkit's po2tmx writes "en"
// whatever the source). Inside <seg> the text is kept and the inline codes of the
// original format (<bpt>, <ept>, <it>, <ph>, <ut>) are dropped; <hi> and
// <sub> keep their text.
std::vector<TmxUnit> ReadTmx(const std::string& fileName, std::string_view text);

// The units as a TMX 1.4b document (UTF-8, LF), source language "ja-JP",
// target "ru-RU", plain text. A text with a character XML cannot hold (a
// control character other than tab, LF and CR) raises an InputError naming
// the unit's source and its place (the units are numbered from 1).
struct TmxHeader {
    std::string creationTool = "Orvane";
    std::string creationToolVersion;
};
std::string WriteTmx(std::span<const TmxUnit> units, const TmxHeader& header = {});

}  // namespace orvane
