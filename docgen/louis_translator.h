#ifndef PAVODIN_DOCGEN_LOUIS_TRANSLATOR_H_
#define PAVODIN_DOCGEN_LOUIS_TRANSLATOR_H_

#include <string>

#include "docgen/braille_translator.h"

// The braille translator on liblouis, with one of its tables (by default
// Portuguese grade 1, pt-pt-g1.utb, the braille of Brazil and Portugal).
// Tables are looked for where liblouis looks (LOUIS_TABLEPATH, its data
// folder); a table's emphasis classes "bold", "italic" and "underline" mark
// the emphasis, and a table without one leaves that emphasis out.
//
// liblouis keeps its tables in process-wide state and is not thread-safe:
// use translators from one thread at a time.

namespace pavodin {

inline constexpr char kDefaultBrailleTable[] = "pt-pt-g1.utb";

class LouisTranslator : public BrailleTranslator {
 public:
  // `table`: a liblouis table list ("pt-pt-g1.utb", or a path). It is read on
  // the first translation.
  explicit LouisTranslator(std::string table);

  bool Translate(std::u32string_view text, std::span<const uint8_t> emphasis, std::string* cells,
                 std::string* err) override;

 private:
  bool Prepare(std::string* err);
  bool TranslatePiece(std::u32string_view text, std::span<const uint8_t> emphasis, std::string* cells,
                      std::string* err);

  std::string table_;
  bool prepared_ = false;
  // The table's typeform bit for each BrailleEmphasis bit; 0 when it has no
  // such emphasis class.
  uint16_t bold_ = 0;
  uint16_t italic_ = 0;
  uint16_t underline_ = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_LOUIS_TRANSLATOR_H_
