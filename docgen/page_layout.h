#ifndef PAVODIN_DOCGEN_PAGE_LAYOUT_H_
#define PAVODIN_DOCGEN_PAGE_LAYOUT_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "docgen/document_model.h"

// Lays the in-memory document out as printed pages: paragraphs are broken
// into lines and lines stacked onto pages, the way the .docx writer's
// document looks in a word processor (its defaults, margins, alignments,
// indents, default tab stops, line spacing and spacing after paragraphs).
//
// Pure logic: text is measured through TextMeasurer, so the same layout runs
// on real fonts (docgen/pango_measurer.h) and on fixed widths in tests.
// All lengths are points (1/72 inch); y grows downwards from the page top.

namespace pavodin {

// A character format with every unset value replaced by the document default.
struct TextStyle {
  std::string font;  // family name as the document gives it (UTF-8)
  double size = 11;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  uint32_t rgb = 0;  // 0xRRGGBB; the automatic colour is black

  bool operator==(const TextStyle&) const = default;
};

// Vertical extent of a style's font above and below the baseline.
struct FontExtent {
  double ascent = 0;
  double descent = 0;
};

// Measures text. Implementations may be slow: the layout asks once per
// distinct word and style.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width of `utf8` (no line breaks in it) set in `style`.
  virtual double Width(std::string_view utf8, const TextStyle& style) = 0;
  virtual FontExtent Extent(const TextStyle& style) = 0;
};

struct PageGeometry {
  double width = 0;
  double height = 0;
  double margin_top = 0;
  double margin_bottom = 0;
  double margin_left = 0;
  double margin_right = 0;

  // The .docx writer's page: A4 with 2.5 cm top and bottom, 3 cm left and right.
  static PageGeometry A4();
  // US Letter with the same margins.
  static PageGeometry Letter();
};

// What a document without any formatting of its own looks like (Word's defaults,
// which the .docx writer writes into its styles).
struct LayoutDefaults {
  std::string font = "Calibri";
  double size = 11;
  double space_after = 8;              // after every paragraph
  double line_factor = 259.0 / 240.0;  // "multiple" line spacing
  double tab_interval = 36;            // default tab stops, from the left margin
};

// A piece of text placed on a page. Blank stretches appear only where they
// are underlined (with empty text), so that the underline can be drawn.
struct PlacedText {
  double x = 0;         // left end
  double baseline = 0;  // from the page top
  double width = 0;
  uint32_t style = 0;  // index into the document's styles
  std::string text;    // UTF-8
};

struct LaidOutPage {
  std::vector<PlacedText> pieces;  // in reading order
};

// The style of every character format of `doc`, by the same index.
std::vector<TextStyle> ResolveStyles(const DocumentModel& doc, const LayoutDefaults& defaults);

// Lays out the whole document and hands each finished page to `on_page` in
// order; a document always has at least one page. `measurer` is used during
// the call only. Returns the number of pages.
size_t LayOutDocument(const DocumentModel& doc, const PageGeometry& page,
                      const LayoutDefaults& defaults, TextMeasurer* measurer,
                      const std::function<void(const LaidOutPage&)>& on_page);

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_PAGE_LAYOUT_H_
