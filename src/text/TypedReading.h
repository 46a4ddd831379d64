#pragma once

#include "base/Bytes.h"
#include "base/Utf8.h"
#include "text/Fit.h"
#include "text/Speller.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvane {

// The typed reading of run text: the text a translator would have typed to
// store these bytes, in UTF-8. It undoes the two ways typed text is stored:
//
//  - Fit (text/Fit.h): the bytes read as Fit when the page's reading, with
//    the forms Fit stores alike put back in one form (text/StandIns.h,
//    ReadBackForm), laid out by Fit again gives exactly these bytes. Russian
//    typography thus reads back as typed: « » — ', ASCII, ё, Latin words.
//  - the phrase editor's encoding (text/TypedText.h): Windows-1251 bytes,
//    Shift-JIS pairs for the characters Windows-1251 lacks, the blank the
//    lead-byte rule puts before a unit-leading "я", the blank that pads the
//    last unit. The decoding follows the neighbouring characters: kana,
//    Japanese punctuation and the kanji beside them read as Japanese, the
//    letters beside Russian ones as Russian (so "97 C4" is "—Д" in Russian
//    text and a kanji in Japanese text). The padding blank is dropped. The
//    blank before "я" cannot be told from a typed one by the bytes ("моя"
//    and "мо я" store alike); with a speller it is dropped when the joined
//    word is a word and the part before the blank is not, else kept; without
//    one it is dropped only where no letter stands before it.
//
// Half-width katakana read as the Windows-1251 signs and letters of the same
// bytes (0xA1..0xDF: « » № ...), as translated text holds them.
//
// Bytes both ways store alike read as Fit: "В2 часа" (Fit) and "В 2 часа"
// (the editor) both read "В2 часа". A blank ending the run behind an ASCII
// sign is the editor's padding in either reading ("Да. " reads "Да.").
//
// A byte no character stands for reads "\xNN" (two upper-case hex digits); a
// backslash typed before "x" and two hex digits reads "\\x", any other
// backslash as typed (text/TypedNotation.h reads the notation back).
//
// Units are counted from the run's first byte, speaker tag included: the
// text after a tag of odd length starts in the second byte of a unit.
//
// A reader keeps the speller's answers; it is not shared between threads.
class TypedReader {
public:
    explicit TypedReader(Speller* speller = nullptr);
    ~TypedReader();
    TypedReader(TypedReader&&) noexcept;
    TypedReader& operator=(TypedReader&&) noexcept;

    // The reading of the text after `tag`.
    std::string Text(ByteView tag, ByteView text);

    // A speaker tag read by itself: the full-width form (led by 0x81 0x6D)
    // as code page 932, the name editor's "[ NAME] : " as the editor's
    // encoding.
    std::string Tag(ByteView tag);

    // A name as the name editor stored it (its encoding, without Fit), the
    // blank that pads an odd name dropped.
    std::string Name(ByteView name);

private:
    struct Piece {
        char32_t character = 0;  // or the byte, when escaped
        std::uint32_t at = 0;    // its first byte in the text
        bool escaped = false;
    };

    bool ReadAsFit(ByteView tag, ByteView text);
    void ReadAsEditor(ByteView text);
    bool ReadAsPlainRussian(ByteView text);
    void DropBlanksBeforeYa(ByteView text, std::size_t runOffset);
    bool DropsBlankBefore(std::size_t blank);
    bool IsKnown(const std::string& word);
    std::string Written() const;

    Speller* speller_;
    std::unordered_map<std::string, bool> known_;
    std::vector<Piece> pieces_;
    std::vector<Utf8Character> characters_;
    std::string candidate_;
    std::u32string shown_;
    Bytes page_;
    FitLayoutCheck fitCheck_;
    std::vector<std::int32_t> cost_;
    std::vector<std::uint8_t> step_;
};

// The same with a reader of its own, for a single text.
std::string TypedReading(ByteView tag, ByteView text, Speller* speller = nullptr);

// True when the text's typed reading holds two Cyrillic letters or more and nothing
// Japanese (kana, kanji, Japanese punctuation, full-width forms): an
// original that already holds a translation.
bool ReadsAsRussian(ByteView tag, ByteView text);

// The reading of a run's text beside the same run of the original game:
// code page 932 while the text is an original's that does not read as
// Russian (text/RunStatus.h gives it as untranslated or neutral), else the
// typed reading. Without an original, an untranslated run reads as code
// page 932.
struct RunBeside {
    ByteView tag;
    ByteView text;
    const ByteView* originalText = nullptr;  // nullptr: no original kept
    bool originalIsRussian = false;
};
std::string ReadRunText(TypedReader& reader, const RunBeside& run);

}  // namespace orvane
