/*
 * Turns a DocumentModel into printed pages. Each paragraph's runs are split into word, blank, tab,
 * line-break and page-break tokens. Layouter places these left to right on a line, wrapping before
 * a word or tab that would pass the right edge. FinishLine then aligns the line, sizes it by its
 * tallest font and stacks it down the page, emitting the page first when the line would cross the
 * bottom margin. Widths and font extents are cached per style, so the TextMeasurer is asked once
 * per distinct word and style. The page being filled goes to on_page at every page break and once
 * more at the end.
 */
#include "docgen/page_layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "docgen/word_operations.h"

namespace pavodin {
namespace {

// Word's colour indexes 1 to 16; index 0, the automatic colour, prints black.
constexpr uint32_t kIndexedRgb[17] = {0x000000, 0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF,
                                      0xFF0000, 0xFFFF00, 0xFFFFFF, 0x000080, 0x008080, 0x008000,
                                      0x800080, 0x800000, 0x808000, 0x808080, 0xC0C0C0};

// However far an indent pushes the text, a narrow column is left to hold it.
constexpr double kMinLineWidth = 18;
// Words are measured in slices of at most this many bytes, so that a file
// holding one enormous "word" costs time in proportion to its length.
constexpr size_t kMaxSliceBytes = 200;
// Rounding room when comparing widths.
constexpr double kEpsilon = 1e-6;

enum class TokenKind { kWord, kSpace, kTab, kLineBreak, kPageBreak };

struct Token {
  TokenKind kind;
  uint32_t style;
  std::string_view text;
};

// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the continuation bytes after `at` instead of decoding the lead byte, so malformed input
// still advances by at least one byte.
size_t Utf8CharLength(std::string_view s, size_t at) {
  size_t n = 1;
  while (at + n < s.size() && IsContinuationByte(s[at + n])) ++n;
  return n;
}

// Appends tokens that view into `text`. A run of spaces becomes one kSpace token. Each tab,
// vertical tab (line break) and form feed (page break) becomes a token of its own. Everything else
// becomes kWord slices of at most kMaxSliceBytes. Appending lets the runs of one paragraph
// accumulate in a single vector.
void Tokenize(std::string_view text, uint32_t style, std::vector<Token>* out) {
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ') {
      size_t j = i;
      while (j < text.size() && text[j] == ' ') ++j;
      out->push_back({TokenKind::kSpace, style, text.substr(i, j - i)});
      i = j;
    } else if (c == '\t' || c == '\v' || c == '\f') {
      const TokenKind kind = c == '\t' ? TokenKind::kTab
                             : c == '\v' ? TokenKind::kLineBreak
                                         : TokenKind::kPageBreak;
      out->push_back({kind, style, text.substr(i, 1)});
      ++i;
    } else {
      size_t j = i;
      while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\v' &&
             text[j] != '\f' && j - i < kMaxSliceBytes)
        ++j;
      // A slice never ends inside a character.
      while (j < text.size() && j > i + 1 && IsContinuationByte(text[j])) --j;
      out->push_back({TokenKind::kWord, style, text.substr(i, j - i)});
      i = j;
    }
  }
}

// Holds one layout pass: the current paragraph's settings, the line and page being filled, and
// per-style caches indexed by character format number.
class Layouter {
 public:
  // on_page_ is kept by reference, which holds because LayOutDocument's Layouter is a temporary
  // that dies within the call.
  Layouter(const DocumentModel& doc, const PageGeometry& page, const LayoutDefaults& defaults,
           TextMeasurer* measurer, const std::function<void(const LaidOutPage&)>& on_page)
      : doc_(doc),
        page_(page),
        defaults_(defaults),
        measurer_(measurer),
        on_page_(on_page),
        styles_(ResolveStyles(doc, defaults)),
        widths_(styles_.size()),
        extents_(styles_.size()),
        extent_known_(styles_.size(), false),
        y_(page.margin_top) {}

  // The final EmitPage runs unconditionally, which is why an empty document still yields one blank
  // page.
  size_t LayOutAll() {
    for (size_t p = 0; p < doc_.paragraphs().size(); ++p) LayParagraph(p);
    EmitPage();
    return pages_;
  }

 private:
  // A token placed on the current line: x is from the line start, and width is the measured width
  // (for a tab, the distance to its stop).
  struct Item {
    TokenKind kind;
    uint32_t style;
    std::string_view text;
    double x;
    double width;
  };

  void LayParagraph(size_t index) {
    const Paragraph& p = doc_.paragraphs()[index];
    // Twips are twentieths of a point, so 720 twips indent by 36 points.
    const double indent = p.format.has_left_indent ? p.format.left_indent_twips / 20.0 : 0;
    const double right = page_.width - page_.margin_right;
    // Keeps at least kMinLineWidth of line and never starts left of the page edge. With text
    // running from 20 to 180, an indent that would start at 1604 starts at 162, and one reaching
    // -480 starts at 0.
    left_ = std::min(std::max(0.0, page_.margin_left + indent), right - kMinLineWidth);
    avail_ = right - left_;
    // A negative alignment means unset, which lays out as left.
    alignment_ = p.format.alignment < 0 ? static_cast<int>(kAlignLeft) : p.format.alignment;
    // This style gives a line with no text its height; the last paragraph uses the document's
    // current format instead of its mark format.
    mark_style_ = index + 1 == doc_.paragraphs().size() ? doc_.current_format() : p.mark_format;

    tokens_.clear();
    doc_.ForEachRun(index, [&](const Run& run, std::string_view text) {
      Tokenize(text, run.format, &tokens_);
    });
    size_t t = 0;
    while (t < tokens_.size()) {
      const Token& token = tokens_[t];
      switch (token.kind) {
        case TokenKind::kSpace: {
          // Blanks never wrap a line: they may run past the right edge, and trailing ones are
          // dropped in FinishLine.
          const double w = Width(token.text, token.style);
          line_.push_back({token.kind, token.style, token.text, x_, w});
          x_ += w;
          ++t;
          break;
        }
        case TokenKind::kTab: {
          double stop = NextTabStop();
          // Past the line's end, a line with content is finished and the stop recomputed from the
          // new line's start. For example, a pen at 150 on a 160 line has its next stop at 180, so
          // the tab moves to the next line and lands at 36.
          if (stop > avail_ + kEpsilon && !line_.empty()) {
            FinishLine(/*justify=*/true);
            stop = NextTabStop();
          }
          // A tab is never negative in width and never reaches past the line's end, including on
          // an empty line too narrow for its stop.
          stop = std::max(x_, std::min(stop, avail_));
          line_.push_back({token.kind, token.style, token.text, x_, stop - x_});
          x_ = stop;
          ++t;
          break;
        }
        case TokenKind::kLineBreak:
          FinishLine(/*justify=*/false);
          ++t;
          break;
        case TokenKind::kPageBreak:
          FinishLine(/*justify=*/false);
          EmitPage();
          ++t;
          break;
        case TokenKind::kWord:
          // PlaceWord consumes every consecutive kWord token and returns the index after them.
          t = PlaceWord(t);
          break;
      }
    }
    // An empty paragraph still ends here with one empty line as tall as its mark's font.
    FinishLine(/*justify=*/false);
    y_ += defaults_.space_after;
  }

  // Places the word that starts at token `t` (a word may span several runs)
  // and returns the index after it.
  size_t PlaceWord(size_t t) {
    // Adjacent kWord tokens (a word spread over runs of different styles, or cut into slices) are
    // measured together, so the word wraps as one unit.
    size_t end = t;
    double total = 0;
    while (end < tokens_.size() && tokens_[end].kind == TokenKind::kWord) {
      total += Width(tokens_[end].text, tokens_[end].style);
      ++end;
    }
    // Wraps only when the line already holds something; a word that still does not fit on an empty
    // line falls through to character breaking.
    if (x_ + total > avail_ + kEpsilon && !line_.empty()) FinishLine(/*justify=*/true);
    if (x_ + total <= avail_ + kEpsilon) {
      for (size_t k = t; k < end; ++k) {
        const double w = Width(tokens_[k].text, tokens_[k].style);
        line_.push_back({TokenKind::kWord, tokens_[k].style, tokens_[k].text, x_, w});
        x_ += w;
      }
      return end;
    }
    // Wider than a whole line: it is broken between characters.
    for (size_t k = t; k < end; ++k) {
      const std::string_view text = tokens_[k].text;
      const uint32_t style = tokens_[k].style;
      size_t piece_start = 0;
      double piece_width = 0;
      size_t at = 0;
      while (at < text.size()) {
        const size_t n = Utf8CharLength(text, at);
        const double w = Width(text.substr(at, n), style);
        // Breaks before a character that would pass the edge, except when nothing is on the line,
        // so each line takes at least one character. For example, with 5-wide characters on a 160
        // line, the 33rd character breaks: 32 stay, and the rest start the next line.
        if (x_ + piece_width + w > avail_ + kEpsilon && (piece_width > 0 || !line_.empty())) {
          // On a later slice whose first character does not fit, nothing of it is on the line yet,
          // so the line is just finished.
          if (piece_width > 0)
            line_.push_back({TokenKind::kWord, style, text.substr(piece_start, at - piece_start),
                             x_, piece_width});
          x_ += piece_width;
          FinishLine(/*justify=*/false);
          piece_start = at;
          piece_width = 0;
        }
        piece_width += w;
        at += n;
      }
      // The remainder stays on the open line, so the blanks and words that follow can continue it.
      if (at > piece_start) {
        line_.push_back({TokenKind::kWord, style, text.substr(piece_start), x_, piece_width});
        x_ += piece_width;
      }
    }
    return end;
  }

  // Where a tab at the pen goes, relative to the line start: the next default
  // stop, counted from the left margin.
  double NextTabStop() const {
    const double from_margin = left_ + x_ - page_.margin_left;
    // The epsilon treats a pen sitting on a stop (up to rounding) as on it, so the tab moves a
    // whole interval. Example: with indent 36 and the pen at 0, the distance from the margin is
    // 36, the stop is 72, and the result is 36 from the line start.
    const double stop =
        (std::floor(from_margin / defaults_.tab_interval + kEpsilon) + 1) * defaults_.tab_interval;
    return page_.margin_left + stop - left_;
  }

  // Closes the line: sizes it, moves to a new page if needed, then positions its items by
  // alignment and justification as pieces of the current page, and resets the pen.
  void FinishLine(bool justify) {
    size_t end = line_.size();
    while (end > 0 && line_[end - 1].kind == TokenKind::kSpace) --end;
    const double content = end > 0 ? line_[end - 1].x + line_[end - 1].width : 0;

    // Only a line with no items takes the mark's extent; a line holding only blanks takes their
    // styles.
    FontExtent extent = line_.empty() ? Extent(mark_style_) : FontExtent{};
    for (const Item& item : line_) {
      const FontExtent e = Extent(item.style);
      extent.ascent = std::max(extent.ascent, e.ascent);
      extent.descent = std::max(extent.descent, e.descent);
    }
    const double height = (extent.ascent + extent.descent) * defaults_.line_factor;
    // Requiring lines on the page first lets a line taller than the page overflow a fresh page
    // instead of emitting blank pages endlessly.
    if (page_has_lines_ && y_ + height > page_.height - page_.margin_bottom + kEpsilon) EmitPage();
    // Extra line spacing goes above the text, as in Word.
    const double baseline = y_ + height - extent.descent;

    // Never negative, so an overfull line is not pushed left.
    const double room = std::max(0.0, avail_ - content);
    double offset = 0;
    double stretch = 0;  // added to each blank that justification widens
    size_t stretch_from = 0;
    if (alignment_ == kAlignCentre) {
      offset = room / 2;
    } else if (alignment_ == kAlignRight) {
      offset = room;
    } else if (alignment_ == kAlignJustified && justify) {
      // Only the blanks after the last tab are widened, as in Word.
      for (size_t k = 0; k < end; ++k)
        if (line_[k].kind == TokenKind::kTab) stretch_from = k + 1;
      size_t blanks = 0;
      for (size_t k = stretch_from; k < end; ++k)
        if (line_[k].kind == TokenKind::kSpace) ++blanks;
      // For example, content of 145 on a 160 line leaves 15 over four blanks, so each blank widens
      // by 3.75.
      if (blanks > 0) stretch = room / static_cast<double>(blanks);
    }

    // Each item moves right by the extra width of the stretched blanks before it.
    double shift = 0;
    for (size_t k = 0; k < end; ++k) {
      const Item& item = line_[k];
      double width = item.width;
      if (item.kind == TokenKind::kSpace && k >= stretch_from) width += stretch;
      const double x = left_ + offset + item.x + shift;
      shift += width - item.width;
      // Blanks and tabs become pieces only when underlined and of nonzero width, with empty text
      // for drawing the line.
      if (item.kind == TokenKind::kWord) {
        current_.pieces.push_back({x, baseline, width, item.style, std::string(item.text)});
      } else if (styles_[item.style].underline && width > 0) {
        current_.pieces.push_back({x, baseline, width, item.style, std::string()});
      }
    }
    y_ += height;
    page_has_lines_ = true;
    line_.clear();
    x_ = 0;
  }

  // Hands over the page, even an empty one, and restarts at the top margin.
  void EmitPage() {
    on_page_(current_);
    current_.pieces.clear();
    ++pages_;
    y_ = page_.margin_top;
    page_has_lines_ = false;
  }

  // One map per style, keyed by a copy of the text, so each distinct word and style reaches the
  // measurer once.
  double Width(std::string_view text, uint32_t style) {
    auto& cache = widths_[style];
    auto it = cache.find(std::string(text));
    if (it != cache.end()) return it->second;
    const double w = measurer_->Width(text, styles_[style]);
    cache.emplace(std::string(text), w);
    return w;
  }

  // Measured lazily on first use of each style.
  FontExtent Extent(uint32_t style) {
    if (!extent_known_[style]) {
      extents_[style] = measurer_->Extent(styles_[style]);
      extent_known_[style] = true;
    }
    return extents_[style];
  }

  const DocumentModel& doc_;
  const PageGeometry page_;
  const LayoutDefaults defaults_;
  TextMeasurer* measurer_;
  const std::function<void(const LaidOutPage&)>& on_page_;
  const std::vector<TextStyle> styles_;
  std::vector<std::unordered_map<std::string, double>> widths_;
  std::vector<FontExtent> extents_;
  std::vector<bool> extent_known_;

  // The paragraph being laid out.
  std::vector<Token> tokens_;
  double left_ = 0;   // where its lines start on the page
  double avail_ = 0;  // how wide they may be
  int alignment_ = kAlignLeft;
  uint32_t mark_style_ = 0;

  // The line being filled, and the page.
  std::vector<Item> line_;
  double x_ = 0;  // pen, from the line start
  LaidOutPage current_;
  double y_;  // top of the next line
  bool page_has_lines_ = false;
  size_t pages_ = 0;
};

}  // namespace

// Points are twips divided by 20: 11906 / 20 = 595.3. The fields run width, height, top, bottom,
// left, right.
PageGeometry PageGeometry::A4() {
  // 11906 × 16838 twips; margins 1417 twips (2.5 cm) and 1701 twips (3 cm).
  return {595.3, 841.9, 70.85, 70.85, 85.05, 85.05};
}

// 8.5 × 11 inches at 72 points to the inch.
PageGeometry PageGeometry::Letter() { return {612, 792, 70.85, 70.85, 85.05, 85.05}; }

// Index i of the result is format i. A negative font index or a non-positive size falls back to
// the defaults. Half-points are halved, so 32 becomes 16 pt. Flags count only when exactly 1, and
// colour indexes outside 0 to 16 become 0.
std::vector<TextStyle> ResolveStyles(const DocumentModel& doc, const LayoutDefaults& defaults) {
  std::vector<TextStyle> styles;
  styles.reserve(doc.formats().size());
  for (const CharFormat& f : doc.formats()) {
    TextStyle s;
    s.font = f.font >= 0 ? doc.fonts()[static_cast<size_t>(f.font)] : defaults.font;
    s.size = f.size_half_points > 0 ? f.size_half_points / 2.0 : defaults.size;
    s.bold = f.bold == 1;
    s.italic = f.italic == 1;
    s.underline = f.underline == 1;
    s.rgb = f.colour_index >= 0 && f.colour_index <= 16 ? kIndexedRgb[f.colour_index] : 0;
    styles.push_back(std::move(s));
  }
  return styles;
}

size_t LayOutDocument(const DocumentModel& doc, const PageGeometry& page,
                      const LayoutDefaults& defaults, TextMeasurer* measurer,
                      const std::function<void(const LaidOutPage&)>& on_page) {
  return Layouter(doc, page, defaults, measurer, on_page).LayOutAll();
}

}  // namespace pavodin
