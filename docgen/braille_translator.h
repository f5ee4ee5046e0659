#ifndef PAVODIN_DOCGEN_BRAILLE_TRANSLATOR_H_
#define PAVODIN_DOCGEN_BRAILLE_TRANSLATOR_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Turning text into braille cells. The braille page layout asks for it; the
// real one is liblouis (docgen/louis_translator.h), the tests also use a
// fake (testing/docgen_fakes.h) so that the layout is seen on its own.

namespace pavodin {

// A braille cell is one byte: bit n-1 raised for dot n (dots 7 and 8 are
// bits 6 and 7), 0 the blank cell.
inline constexpr uint8_t kBlankCell = 0;
// Dots 3 and 6: the braille hyphen, put where a word too long for a line is cut.
inline constexpr uint8_t kHyphenCell = 0x24;

// Character emphasis, as bits; each is marked with the indicators the braille
// table defines for it, or left out when the table has none.
enum BrailleEmphasis : uint8_t {
  kEmphasisBold = 1,
  kEmphasisItalic = 2,
  kEmphasisUnderline = 4,
};

class BrailleTranslator {
 public:
  virtual ~BrailleTranslator() = default;
  // Appends the cells of `text` to `cells`. `emphasis` holds the
  // BrailleEmphasis bits of each character of `text` (the same length). A
  // blank (U+0020) of the text gives a blank cell, and a line of braille may
  // be broken at any blank cell. False, with `err`
  // set, when the text cannot be translated (a table that cannot be read);
  // `cells` may then hold part of it.
  virtual bool Translate(std::u32string_view text, std::span<const uint8_t> emphasis, std::string* cells,
                         std::string* err) = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_BRAILLE_TRANSLATOR_H_
