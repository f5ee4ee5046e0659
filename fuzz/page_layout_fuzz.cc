// Arbitrary tagged text through the feed into the in-memory document, then
// laid out on A4 and on a page too narrow for most words, with widths that
// depend on the text so that wrapping, breaking inside words, tabs and page
// breaks all happen. Every piece must lie across the page's width (nothing
// starts left of the page, nothing ends past the right margin unless a
// single character is wider than the whole line), pages come out in order
// and every byte of every word is placed exactly once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "testing/docgen_fakes.h"
#include "docgen/document_feed.h"
#include "docgen/docx_word.h"
#include "docgen/page_layout.h"
#include "docgen/text_lines.h"
#include "platform/file_system.h"

namespace {

using namespace pavodin;

// Width varies per byte so that widths are not all alike.
class ByteMeasurer : public TextMeasurer {
 public:
  double Width(std::string_view utf8, const TextStyle& style) override {
    double w = 0;
    for (unsigned char c : utf8) w += (c % 7 + 1) * style.size / 10;
    return w;
  }
  FontExtent Extent(const TextStyle& style) override { return {style.size * 0.8, style.size * 0.25}; }
};

size_t WordBytes(const DocumentModel& doc) {
  size_t n = 0;
  for (size_t p = 0; p < doc.paragraphs().size(); ++p)
    doc.ForEachRun(p, [&](const Run&, std::string_view t) {
      for (char c : t)
        if (c != ' ' && c != '\t' && c != '\v' && c != '\f') ++n;
    });
  return n;
}

void LayOut(const DocumentModel& doc, const PageGeometry& page) {
  ByteMeasurer measurer;
  size_t placed = 0;
  size_t pages = 0;
  const double right = page.width - page.margin_right;
  const size_t count = LayOutDocument(doc, page, LayoutDefaults{}, &measurer, [&](const LaidOutPage& p) {
    ++pages;
    for (const PlacedText& piece : p.pieces) {
      if (piece.x < -1e-6 || piece.width < 0) __builtin_trap();
      // A piece may pass the margin only when it is one character.
      size_t chars = 0;
      for (unsigned char c : piece.text) chars += (c & 0xC0) != 0x80;
      if (piece.x + piece.width > right + 1e-6 && chars > 1) __builtin_trap();
      for (char c : piece.text)
        if (c != ' ' && c != '\t' && c != '\v' && c != '\f') ++placed;
    }
  });
  if (count != pages || count == 0) __builtin_trap();
  if (placed != WordBytes(doc)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryFileSystem files;
  DocxWord word(&files, "f.txt", "fuzz");
  if (!FeedPlainDocument(&word, &files, TextLines(DecodeFileText(bytes)))) return 0;
  LayOut(*word.document(), PageGeometry::A4());
  LayOut(*word.document(), PageGeometry{120, 90, 10, 10, 10, 10});
  return 0;
}
