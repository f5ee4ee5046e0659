/*
 * Checks the layout with FixedMeasurer, whose widths and extents are simple fractions of the font
 * size, on a small 200 × 100 page with 10 pt text and no paragraph spacing. This makes every
 * expected position a hand-workable number. Lay collects the pages passed to the callback and
 * checks that their count matches the returned one.
 */
#include "docgen/page_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "docgen/word_operations.h"

namespace pavodin {
namespace {

// Every character is half its size wide; fonts rise 0.8 and fall 0.2 of it.
class FixedMeasurer : public TextMeasurer {
 public:
  // Counts non-continuation bytes as characters, so a multibyte character is as wide as one
  // letter; at 10 pt each is 5 wide. `calls` records how often the layout measures.
  double Width(std::string_view utf8, const TextStyle& style) override {
    ++calls;
    double chars = 0;
    for (char c : utf8)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    return chars * style.size / 2;
  }
  // At 10 pt: ascent 8 and descent 2, so a line is 10 high.
  FontExtent Extent(const TextStyle& style) override { return {style.size * 0.8, style.size * 0.2}; }
  int calls = 0;
};

// A small page: lines 160 wide from x = 20, text from y = 10 down to 90.
PageGeometry SmallPage() { return {200, 100, 10, 10, 20, 20}; }

// 10 pt, one line is 10 high, no spacing after paragraphs: round numbers.
LayoutDefaults Plain() {
  LayoutDefaults d;
  d.font = "F";
  d.size = 10;
  d.space_after = 0;
  d.line_factor = 1;
  d.tab_interval = 36;
  return d;
}

std::vector<LaidOutPage> Lay(const DocumentModel& doc, const LayoutDefaults& defaults = Plain(),
                             const PageGeometry& page = SmallPage()) {
  FixedMeasurer measurer;
  std::vector<LaidOutPage> pages;
  const size_t count = LayOutDocument(doc, page, defaults, &measurer,
                                      [&](const LaidOutPage& p) { pages.push_back(p); });
  EXPECT_EQ(count, pages.size());
  return pages;
}

// Underlined blanks show up here as empty strings.
std::vector<std::string> Texts(const LaidOutPage& page) {
  std::vector<std::string> t;
  for (const PlacedText& p : page.pieces) t.push_back(p.text);
  return t;
}

TEST(PageLayoutTest, AnEmptyDocumentIsOneBlankPage) {
  DocumentModel doc;
  const auto pages = Lay(doc);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].pieces.empty());
}

TEST(PageLayoutTest, WordsWrapAtTheRightMarginAndAreNeverSplit) {
  DocumentModel doc;
  // Words of 5 characters (25 wide) and blanks (5): five fit in 160, six would take 175.
  doc.TypeText("aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh");
  const auto pages = Lay(doc);
  ASSERT_EQ(pages.size(), 1u);
  const auto& pieces = pages[0].pieces;
  ASSERT_EQ(pieces.size(), 8u);
  for (const PlacedText& p : pieces) EXPECT_LE(p.x + p.width, 180 + 1e-9) << p.text;
  EXPECT_DOUBLE_EQ(pieces[0].x, 20);
  // 20 + 25 for "aaaaa" + 5 for the blank.
  EXPECT_DOUBLE_EQ(pieces[1].x, 50);
  EXPECT_DOUBLE_EQ(pieces[4].baseline, pieces[0].baseline);
  EXPECT_EQ(pieces[5].text, "fffff");
  EXPECT_DOUBLE_EQ(pieces[5].x, 20);
  EXPECT_DOUBLE_EQ(pieces[5].baseline, pieces[0].baseline + 10);
  // Third word of the second line: 20 + 2 × (25 + 5).
  EXPECT_DOUBLE_EQ(pieces[7].x, 80);
  EXPECT_DOUBLE_EQ(pieces[0].baseline, 10 + 8);  // top margin plus the ascent
}

TEST(PageLayoutTest, AlignmentPlacesEachLine) {
  // Six words of 25 and blanks of 5 do not fit in 160 (175): the first line
  // holds five (145), the second "ggggg".
  struct {
    int alignment;
    double first_x;       // first word of the wrapped line
    double last_right;    // right end of its last word
    double short_line_x;  // the paragraph's last line
  } cases[] = {
      {kAlignLeft, 20, 165, 20},
      {kAlignCentre, 27.5, 172.5, 87.5},
      {kAlignRight, 35, 180, 155},
      {kAlignJustified, 20, 180, 20},  // the last line is not stretched
  };
  // Worked: the first line has 15 to spare, so centring starts it at 27.5 and right alignment at
  // 35. The lone "ggggg" has 135 to spare, giving 87.5 or 155.
  for (const auto& c : cases) {
    DocumentModel doc;
    doc.TypeText("aaaaa bbbbb ccccc ddddd eeeee ggggg");
    doc.SetAlignment(c.alignment);
    const auto pages = Lay(doc);
    const auto& p = pages.at(0).pieces;
    ASSERT_EQ(p.size(), 6u) << c.alignment;
    EXPECT_DOUBLE_EQ(p[0].x, c.first_x) << c.alignment;
    EXPECT_DOUBLE_EQ(p[4].x + p[4].width, c.last_right) << c.alignment;
    EXPECT_DOUBLE_EQ(p[5].x, c.short_line_x) << c.alignment;
  }
}

TEST(PageLayoutTest, JustifiedLinesSpreadTheBlanksEvenly) {
  DocumentModel doc;
  doc.SetAlignment(kAlignJustified);
  doc.TypeText("aaaaa bbbbb ccccc ddddd eeeee ggggg");
  const auto pages = Lay(doc);
  const auto& p = pages.at(0).pieces;
  // 15 points to spread over four blanks.
  for (int k = 1; k < 5; ++k) EXPECT_DOUBLE_EQ(p[k].x - (p[k - 1].x + 25), 5 + 15.0 / 4) << k;
}

TEST(PageLayoutTest, ALineBreakEndsALineWithoutJustifyingIt) {
  DocumentModel doc;
  doc.SetAlignment(kAlignJustified);
  doc.TypeText("aa bb\vcc");
  const auto pages = Lay(doc);
  const auto& p = pages.at(0).pieces;
  ASSERT_EQ(p.size(), 3u);
  // Not stretched: "bb" sits at 20 + 10 + 5.
  EXPECT_DOUBLE_EQ(p[1].x, 20 + 15);
  EXPECT_DOUBLE_EQ(p[2].x, 20);
  EXPECT_DOUBLE_EQ(p[2].baseline, p[0].baseline + 10);
}

TEST(PageLayoutTest, TheLeftIndentMovesEveryLineAndStaysOnThePage) {
  struct {
    int32_t indent;
    double x;
  } cases[] = {{36, 56}, {0, 20}, {-10, 10}, {-500, 0}, {1584, 162}};
  // 36 lands at 56, -10 at 10, -500 is held at the page edge 0, and 1584 at 180 - 18 = 162, where
  // the 18-wide line forces character breaking.
  for (const auto& c : cases) {
    DocumentModel doc;
    doc.SetLeftIndent(c.indent);
    doc.TypeText("aaaaa bbbbb ccccc ddddd eeeee ggggg");
    const auto pages = Lay(doc);
    const auto& p = pages.at(0).pieces;
    ASSERT_FALSE(p.empty());
    for (const PlacedText& piece : p) {
      EXPECT_GE(piece.x, c.x - 1e-9) << c.indent;
      EXPECT_LE(piece.x + piece.width, 180 + 1e-9) << c.indent << " " << piece.text;
    }
    EXPECT_DOUBLE_EQ(p[0].x, c.x) << c.indent;
  }
}

TEST(PageLayoutTest, TabsGoToTheDefaultStopsFromTheMargin) {
  struct {
    int32_t indent;
    const char* text;
    double b_x;
  } cases[] = {
      {0, "\tb", 20 + 36},
      {0, "a\tb", 20 + 36},
      {0, "\t\tb", 20 + 72},
      {0, "aaaaaaaa\tb", 20 + 72},  // 40 wide: past the first stop
      {10, "\tb", 20 + 36},         // stops count from the margin, not the indent
      {36, "\tb", 20 + 72},
  };
  // Eight letters reach 40, past the stop at 36, so "b" goes to 72. With indent 10, the stop at 36
  // from the margin is 26 from the line start.
  for (const auto& c : cases) {
    DocumentModel doc;
    doc.SetLeftIndent(c.indent);
    doc.TypeText(c.text);
    const auto pages = Lay(doc);
    const auto& p = pages.at(0).pieces;
    ASSERT_FALSE(p.empty()) << c.text;
    EXPECT_EQ(p.back().text, "b") << c.text;
    EXPECT_DOUBLE_EQ(p.back().x, c.b_x) << c.text;
  }
}

TEST(PageLayoutTest, ATabPastTheRightMarginStartsANewLine) {
  DocumentModel doc;
  doc.TypeText("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\tb");  // 150 wide: next stop 180 > 160
  const auto pages = Lay(doc);
  const auto& p = pages.at(0).pieces;
  ASSERT_EQ(p.size(), 2u);
  // The stop is recomputed from the new line's start.
  EXPECT_DOUBLE_EQ(p[1].x, 20 + 36);
  EXPECT_DOUBLE_EQ(p[1].baseline, p[0].baseline + 10);
}

TEST(PageLayoutTest, ALongParagraphContinuesOnTheNextPages) {
  DocumentModel doc;
  std::string text;
  for (int i = 0; i < 100; ++i) text += "aaaaa bbbbb ccccc ";
  doc.TypeText(text);  // 300 words, 5 a line: 60 lines, 8 a page
  const auto pages = Lay(doc);
  // Lines from 10 to 90 hold 8 of 10 each; 60 lines fill 7 pages with 4 lines left, and those 20
  // words make page 8.
  ASSERT_EQ(pages.size(), 8u);
  size_t words = 0;
  for (const auto& page : pages) {
    words += page.pieces.size();
    for (const PlacedText& p : page.pieces) {
      // Each line's top (baseline − 8) and bottom (baseline + 2) stay within the margins.
      EXPECT_GE(p.baseline - 8, 10 - 1e-9);
      EXPECT_LE(p.baseline + 2, 90 + 1e-9);
    }
  }
  EXPECT_EQ(words, 300u);
  EXPECT_DOUBLE_EQ(pages[1].pieces[0].baseline, 18);  // a new page starts at its top
  EXPECT_EQ(pages[7].pieces.size(), 300u - 7 * 40);
}

TEST(PageLayoutTest, AFormFeedStartsANewPage) {
  DocumentModel doc;
  doc.TypeText("um\fdois\rtr\xC3\xAAs");
  const auto pages = Lay(doc);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_THAT(Texts(pages[0]), ::testing::ElementsAre("um"));
  EXPECT_THAT(Texts(pages[1]), ::testing::ElementsAre("dois", "tr\xC3\xAAs"));
  // The form feed emits page one mid-paragraph, and the text after it starts at the top of page
  // two.
  EXPECT_DOUBLE_EQ(pages[1].pieces[0].baseline, 18);
}

TEST(PageLayoutTest, AWordWiderThanALineIsBrokenBetweenCharacters) {
  DocumentModel doc;
  std::string word;
  // Each character is two bytes but 5 wide, so 32 of them fill a 160-wide line.
  for (int i = 0; i < 40; ++i) word += "\xC3\xA9";  // 40 characters, 200 wide
  doc.TypeText("x " + word);
  const auto pages = Lay(doc);
  const auto& p = pages.at(0).pieces;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].text, "x");
  EXPECT_EQ(p[1].text, word.substr(0, 2 * 32));  // the rest of the first line holds none
  EXPECT_DOUBLE_EQ(p[1].x, 20);
  EXPECT_EQ(p[2].text, word.substr(2 * 32));
  EXPECT_DOUBLE_EQ(p[2].baseline, p[1].baseline + 10);
}

TEST(PageLayoutTest, LineHeightFollowsTheTallestTextAndEmptyParagraphsTheirMark) {
  LayoutDefaults d = Plain();
  d.space_after = 4;
  d.line_factor = 1.5;
  DocumentModel doc;
  doc.TypeText("a ");
  doc.SetFontSize(20);
  doc.TypeText("B\r\r");  // the empty paragraph's mark is 20 pt too
  doc.SetFontSize(10);
  doc.TypeText("c");
  const auto pages = Lay(doc, d, PageGeometry{200, 200, 10, 10, 20, 20});
  ASSERT_EQ(pages.size(), 1u);
  const auto& p = pages[0].pieces;
  ASSERT_EQ(p.size(), 3u);
  // 20 pt line: 30 high with its extra space above the text.
  EXPECT_DOUBLE_EQ(p[0].baseline, 10 + 30 - 4);
  EXPECT_DOUBLE_EQ(p[1].baseline, p[0].baseline);
  // Then 4 after, an empty 30-high line, 4 after, a 15-high line.
  EXPECT_DOUBLE_EQ(p[2].baseline, 10 + 30 + 4 + 30 + 4 + 15 - 2);
}

TEST(PageLayoutTest, UnderlinedBlanksArePlacedSoTheirLineCanBeDrawn) {
  DocumentModel doc;
  doc.TypeText("a ");
  doc.SetUnderline(true);
  doc.TypeText("b c");
  doc.SetUnderline(false);
  doc.TypeText(" d");
  const auto pages = Lay(doc);
  const auto& p = pages.at(0).pieces;
  // The blank between "b" and "c" is underlined, so it is placed; the plain blanks are not.
  EXPECT_THAT(Texts(pages[0]), ::testing::ElementsAre("a", "b", "", "c", "d"));
  EXPECT_DOUBLE_EQ(p[2].x, p[1].x + p[1].width);
  EXPECT_DOUBLE_EQ(p[2].width, 5);
}

TEST(PageLayoutTest, EachWordIsMeasuredOncePerStyle) {
  DocumentModel doc;
  std::string text;
  // 100 words and their blanks share three cached widths.
  for (int i = 0; i < 50; ++i) text += "ola mundo ";
  doc.TypeText(text);
  FixedMeasurer measurer;
  LayOutDocument(doc, SmallPage(), Plain(), &measurer, [](const LaidOutPage&) {});
  EXPECT_EQ(measurer.calls, 3);  // "ola", "mundo", " "
}

TEST(PageLayoutTest, StylesResolveUnsetValuesToTheDefaults) {
  DocumentModel doc;
  doc.SetFontName("Arial");
  doc.SetFontSize(16);
  doc.SetBold(true);
  doc.SetItalic(true);
  doc.SetUnderline(true);
  doc.SetColourIndex(6);
  doc.TypeText("x");
  const std::vector<TextStyle> styles = ResolveStyles(doc, LayoutDefaults{});
  // Format 0 is unformatted, so every value comes from the defaults.
  EXPECT_EQ(styles[0], (TextStyle{"Calibri", 11, false, false, false, 0}));
  EXPECT_EQ(styles[doc.current_format()], (TextStyle{"Arial", 16, true, true, true, 0xFF0000}));
}

}  // namespace
}  // namespace pavodin
