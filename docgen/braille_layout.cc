/*
 * Lays a DocumentModel out as pages of braille cell lines. LayOutBraille feeds each paragraph to a
 * Layout object, which splits it into segments at vertical tabs and form feeds. Each segment is
 * translated into cells by the BrailleTranslator and wrapped word by word into lines of width_
 * cells. Lines gather in lines_ until text_lines_ of them fill a page. FinishPage then pads the
 * page and adds a line with the page number at its right. A failure while translating a page
 * number is stored in err_ and reported after the paragraph.
 */
#include "docgen/braille_layout.h"

#include <algorithm>
#include <utility>

#include "docgen/word_operations.h"
#include "platform/text_encoding.h"

namespace pavodin {
namespace {

// Two cells for each 36 points of indent, a default tab stop.
int IndentCells(const ParaFormat& format) {
  // Indents of zero or less, and formats without a left indent, give no cells.
  if (!format.has_left_indent || format.left_indent_twips <= 0) return 0;
  const int points = format.left_indent_twips / 20;
  // Points are rounded to the nearest 36. Example: 720 twips = 36 pt gives (36 + 18) / 36 = 1, so
  // 2 cells, while 17 pt gives 0.
  return 2 * ((points + 18) / 36);
}

uint8_t EmphasisOf(const CharFormat& format) {
  // A flag counts only when it is exactly 1.
  return static_cast<uint8_t>((format.bold == 1 ? kEmphasisBold : 0) | (format.italic == 1 ? kEmphasisItalic : 0) |
                              (format.underline == 1 ? kEmphasisUnderline : 0));
}

// A stretch of a paragraph between line and page breaks, as the translator takes it.
struct Segment {
  std::u32string text;
  // One entry per code point of `text`, in the same order.
  std::vector<uint8_t> emphasis;
  int leading_tabs = 0;
  char ended_by = 0;  // '\v', '\f', or 0 at the paragraph's end
};

class Layout {
 public:
  Layout(BrailleTranslator* translator, const BrailleLayoutOptions& options, std::vector<BraillePage>* pages)
      : translator_(translator),
        width_(std::max(options.cells_per_line, kMinBrailleCells)),
        text_lines_(std::max(options.lines_per_page, kMinBrailleLines) - 1),
        pages_(pages),
        first_page_(pages->size()) {}

  bool Paragraph(const DocumentModel& doc, size_t p, std::string* err) {
    const ParaFormat& format = doc.paragraphs()[p].format;
    align_ = format.alignment;
    const bool placed = align_ == kAlignCentre || align_ == kAlignRight;
    // Centred and right-aligned lines get no indent. Other indents are capped at half a line.
    const int indent = placed ? 0 : std::min(IndentCells(format), width_ / 2);
    bool first = true;
    for (const Segment& segment : Segments(doc, p)) {
      int first_indent = indent;
      // Each leading tab adds two cells, and a paragraph's first segment adds two more. Example:
      // indent 2 and one tab give 2 + 2 + 2 = 6, capped at width_ / 2 below.
      if (!placed) first_indent += 2 * segment.leading_tabs + (first ? 2 : 0);
      std::string cells;
      if (!translator_->Translate(segment.text, segment.emphasis, &cells, err)) return false;
      LayOutCells(cells, std::min(first_indent, width_ / 2), indent);
      // A page break ends the page only when it has lines, so a page already closed by filling up
      // is not followed by an empty one.
      if (segment.ended_by == '\f' && !lines_.empty()) FinishPage();
      first = false;
    }
    return true;
  }

  // The page not yet full, if any, and at least one page.
  bool Finish(std::string* err) {
    // An empty document still gets one page, carrying only its number.
    if (!lines_.empty() || pages_->size() == first_page_) return FinishPage(err);
    return true;
  }

  bool ok() const { return err_.empty(); }
  const std::string& error() const { return err_; }

 private:
  static std::vector<Segment> Segments(const DocumentModel& doc, size_t p) {
    // Starts with one segment, so text before any break has somewhere to go.
    std::vector<Segment> segments(1);
    doc.ForEachRun(p, [&](const Run& run, std::string_view text) {
      const uint8_t emphasis = EmphasisOf(doc.formats()[run.format]);
      while (!text.empty()) {
        char32_t cp = 0;
        size_t n = DecodeUtf8(text, &cp);
        // A byte that does not decode is consumed alone and stands in as U+FFFD.
        if (n == 0) {
          n = 1;
          cp = U'\uFFFD';
        }
        text.remove_prefix(n);
        Segment& s = segments.back();
        if (cp == U'\v' || cp == U'\f') {
          s.ended_by = static_cast<char>(cp);
          segments.emplace_back();
        } else if (cp == U'\t' && s.text.empty()) {
          ++s.leading_tabs;
        } else {
          s.text.push_back(cp == U'\t' ? U' ' : cp);
          s.emphasis.push_back(emphasis);
        }
      }
    });
    return segments;
  }

  // Breaks the cells of one stretch into lines: the first `first_indent`
  // cells in, the others `indent`.
  void LayOutCells(const std::string& cells, int first_indent, int indent) {
    std::string line(first_indent, static_cast<char>(kBlankCell));
    bool has_words = false;
    size_t at = 0;
    while (at < cells.size()) {
      // Runs of blank cells are skipped, so a wrapped line separates its words with a single
      // blank.
      if (cells[at] == static_cast<char>(kBlankCell)) {
        ++at;
        continue;
      }
      size_t end = cells.find(static_cast<char>(kBlankCell), at);
      if (end == std::string::npos) end = cells.size();
      std::string_view word = std::string_view(cells).substr(at, end - at);
      at = end;
      const size_t width = static_cast<size_t>(width_);
      // The word joins the line when one blank and the word still fit within width_ cells.
      if (has_words && line.size() + 1 + word.size() <= width) {
        line.push_back(static_cast<char>(kBlankCell));
        line.append(word);
        continue;
      }
      if (has_words) {
        EmitLine(std::move(line));
        line.assign(indent, static_cast<char>(kBlankCell));
      }
      // A word longer than a line fills whole lines, each ended by a hyphen.
      while (line.size() + word.size() > width) {
        // One cell is left for the hyphen. Example: width 12 and indent 0 split a 20-cell word
        // into 11 cells plus a hyphen, then 9 cells.
        const size_t take = width - line.size() - 1;
        line.append(word.substr(0, take));
        line.push_back(static_cast<char>(kHyphenCell));
        EmitLine(std::move(line));
        line.assign(indent, static_cast<char>(kBlankCell));
        word.remove_prefix(take);
      }
      line.append(word);
      has_words = true;
    }
    // A segment with no words still emits an empty line, so a blank paragraph keeps its place.
    EmitLine(has_words ? std::move(line) : std::string());
  }

  void EmitLine(std::string line) {
    while (!line.empty() && line.back() == static_cast<char>(kBlankCell)) line.pop_back();
    const int room = width_ - static_cast<int>(line.size());
    if (!line.empty() && room > 0 && (align_ == kAlignCentre || align_ == kAlignRight)) {
      line.insert(0, align_ == kAlignCentre ? room / 2 : room, static_cast<char>(kBlankCell));
    }
    lines_.push_back(std::move(line));
    // The page is closed as soon as it holds text_lines_ lines, so lines_ never grows past that
    // count.
    if (static_cast<int>(lines_.size()) == text_lines_) FinishPage();
  }

  // A page is finished as it fills, where a translation failure has nowhere
  // to go: it is kept for Finish to report.
  void FinishPage() {
    std::string err;
    // Only the first failure is kept.
    if (!FinishPage(&err) && err_.empty()) err_ = err;
  }

  bool FinishPage(std::string* err) {
    // Example: the third page of this call is numbered "3".
    const std::string number = std::to_string(pages_->size() - first_page_ + 1);
    const std::u32string text(number.begin(), number.end());
    // Page numbers are translated with no emphasis.
    const std::vector<uint8_t> plain(text.size(), 0);
    std::string cells;
    const bool translated = translator_->Translate(text, plain, &cells, err);
    // A number wider than a line keeps only its last width_ cells.
    if (cells.size() > static_cast<size_t>(width_)) cells.erase(0, cells.size() - width_);
    BraillePage page = std::move(lines_);
    lines_.clear();
    // A page closed early is padded with empty lines, so the number line always comes last.
    page.resize(text_lines_);
    page.push_back(std::string(width_ - cells.size(), static_cast<char>(kBlankCell)) + cells);
    pages_->push_back(std::move(page));
    // The page is stored even when its number failed to translate.
    return translated;
  }

  BrailleTranslator* translator_;
  const int width_;
  const int text_lines_;
  std::vector<BraillePage>* pages_;
  const size_t first_page_;
  std::vector<BrailleLine> lines_;  // of the page being filled
  int32_t align_ = -1;
  std::string err_;
};

}  // namespace

bool LayOutBraille(const DocumentModel& doc, BrailleTranslator* translator, const BrailleLayoutOptions& options,
                   std::vector<BraillePage>* pages, std::string* err) {
  std::string ignored;
  // A null `err` is allowed. Messages then go to a local string.
  if (!err) err = &ignored;
  Layout layout(translator, options, pages);
  for (size_t p = 0; p < doc.paragraphs().size(); ++p) {
    // A false result means a segment failed to translate and has already set `err`. A failed page
    // number only clears ok(), and it is reported after the loop.
    if (!layout.Paragraph(doc, p, err)) return false;
    if (!layout.ok()) break;
  }
  if (!layout.ok()) {
    *err = layout.error();
    return false;
  }
  // The last page is closed here, and any failure to translate its number is returned.
  return layout.Finish(err);
}

}  // namespace pavodin
