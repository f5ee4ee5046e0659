#ifndef PAVODIN_DOCGEN_BRAILLE_TEXT_H_
#define PAVODIN_DOCGEN_BRAILLE_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "docgen/braille_layout.h"

// The braille pages as a file: BRF, the braille ASCII embossers and braille
// notetakers take (the North American mapping, letters in capitals, CR LF
// line ends), or Unicode braille (U+2800 to U+28FF in UTF-8, LF line ends),
// which braille displays and editors show. Pages are separated by a form
// feed; blank cells at the ends of lines are left out.

namespace pavodin {

enum class BrailleFormat { kBrf, kUnicode };

// The braille ASCII character of a cell; dots 7 and 8 have none and are dropped.
char BrfCharOfCell(uint8_t cell);
// The cell of a braille ASCII character (either letter case); false for a
// character that is none.
bool CellOfBrfChar(char c, uint8_t* cell);

std::string BrailleFileText(const std::vector<BraillePage>& pages, BrailleFormat format);

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_BRAILLE_TEXT_H_
