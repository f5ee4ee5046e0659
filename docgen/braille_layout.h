#ifndef PAVODIN_DOCGEN_BRAILLE_LAYOUT_H_
#define PAVODIN_DOCGEN_BRAILLE_LAYOUT_H_

#include <string>
#include <vector>

#include "docgen/braille_translator.h"
#include "docgen/document_model.h"

// Lays the in-memory document out as braille pages, the way a braille
// reader's pages are made rather than a print page's:
// - every paragraph starts on a new line, two blank cells in; its left
//   indent moves all its lines two cells for every 36 points (a default tab
//   stop), and each tab it starts with two cells more;
// - lines break at blank cells; a word longer than a whole line is cut and
//   ends each full line with the braille hyphen;
// - a centred paragraph (the title) has each line centred, a right-aligned
//   one each line at the right, without the paragraph's two cells;
// - a line break starts a new line, a page break a new page;
// - the last line of each page holds only the page number, at its right.
// Bold, italic and underline go to the translator as emphasis; colours,
// fonts and sizes have no braille form.

namespace pavodin {

struct BrailleLayoutOptions {
  int cells_per_line = 40;
  int lines_per_page = 25;
};

// A line: one byte a cell (see braille_translator.h), no blank cells at its end.
using BrailleLine = std::string;
// A page: exactly lines_per_page lines, the page number on the last.
using BraillePage = std::vector<BrailleLine>;

// The smallest page the layout makes: anything smaller is taken as this.
inline constexpr int kMinBrailleCells = 8;
inline constexpr int kMinBrailleLines = 2;

// Appends the pages of `doc` to `pages`; an empty document is one page.
// False, with `err` set, when the translator fails.
bool LayOutBraille(const DocumentModel& doc, BrailleTranslator* translator, const BrailleLayoutOptions& options,
                   std::vector<BraillePage>* pages, std::string* err);

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_BRAILLE_LAYOUT_H_
