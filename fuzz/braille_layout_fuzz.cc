// Arbitrary tagged text through the feed into the in-memory document, then
// laid out as braille pages of a size taken from the first two bytes, with
// a translator that gives one cell per character (so that every cell can be
// counted) and, when the first byte is odd, with liblouis and the Portuguese
// table. Every page has exactly its lines, the last holding the page number
// at its right; no line is longer than the line or ends in a blank cell;
// with the counting translator every cell of the text is placed exactly
// once, and a braille hyphen ends a line only where a word was cut.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "docgen/braille_layout.h"
#include "docgen/document_feed.h"
#include "docgen/docx_word.h"
#include "docgen/louis_translator.h"
#include "docgen/text_lines.h"
#include "platform/file_system.h"
#include "testing/docgen_fakes.h"

namespace {

using namespace pavodin;

// One cell per character: blank for a blank, never the hyphen's cell, so the
// hyphens the layout adds can be told apart. Counts the cells it makes, the
// page numbers' included.
class CountingTranslator : public BrailleTranslator {
 public:
  bool Translate(std::u32string_view text, std::span<const uint8_t>, std::string* cells, std::string*) override {
    for (const char32_t c : text) {
      uint8_t cell = c == U' ' ? kBlankCell : static_cast<uint8_t>(1 + c % 62);
      if (cell == kHyphenCell) cell = 0x3F;
      cells->push_back(static_cast<char>(cell));
      if (cell != kBlankCell) ++made;
    }
    return true;
  }
  size_t made = 0;
};

// Counts the cells that are not blank (the numbers' included) and the
// hyphens; with `hyphens_only_at_ends`, a hyphen elsewhere than at the end
// of a line is a fault.
void Check(const std::vector<BraillePage>& pages, const BrailleLayoutOptions& options, bool hyphens_only_at_ends,
           size_t* hyphens, size_t* cells) {
  if (pages.empty()) __builtin_trap();
  for (const BraillePage& page : pages) {
    if (page.size() != static_cast<size_t>(options.lines_per_page)) __builtin_trap();
    for (size_t i = 0; i < page.size(); ++i) {
      const BrailleLine& line = page[i];
      if (line.size() > static_cast<size_t>(options.cells_per_line)) __builtin_trap();
      if (!line.empty() && line.back() == static_cast<char>(kBlankCell)) __builtin_trap();
      // The number, at the right.
      if (i + 1 == page.size() && line.size() != static_cast<size_t>(options.cells_per_line)) __builtin_trap();
      for (size_t k = 0; k < line.size(); ++k) {
        if (line[k] != static_cast<char>(kBlankCell)) ++*cells;
        if (line[k] != static_cast<char>(kHyphenCell) || i + 1 == page.size()) continue;
        ++*hyphens;
        if (hyphens_only_at_ends && k + 1 != line.size()) __builtin_trap();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  BrailleLayoutOptions options;
  options.cells_per_line = kMinBrailleCells + data[0] % 40;
  options.lines_per_page = kMinBrailleLines + data[1] % 30;
  const bool with_liblouis = data[0] & 1;
  const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  MemoryFileSystem files;
  DocxWord word(&files, "f.txt", "fuzz");
  if (!FeedPlainDocument(&word, &files, TextLines(DecodeFileText(bytes)))) return 0;

  CountingTranslator counting;
  std::vector<BraillePage> pages;
  std::string err;
  if (!LayOutBraille(*word.document(), &counting, options, &pages, &err)) __builtin_trap();
  size_t hyphens = 0, cells = 0;
  Check(pages, options, true, &hyphens, &cells);
  if (cells - hyphens != counting.made) __builtin_trap();

  if (with_liblouis) {
    static LouisTranslator louis(kDefaultBrailleTable);
    pages.clear();
    if (!LayOutBraille(*word.document(), &louis, options, &pages, &err)) __builtin_trap();
    hyphens = cells = 0;
    Check(pages, options, false, &hyphens, &cells);
  }
  return 0;
}
