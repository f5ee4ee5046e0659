/*
 * Checks the braille page layout on a 12-cell, 4-line page, so every expected page is three text
 * lines and the number line. A table of typed documents runs as one parameterised test each,
 * typing into a DocumentModel, laying it out with the fake translator and comparing the BRF text.
 * Two further tests check the indent cap and a translator failure.
 */
#include "docgen/braille_layout.h"

#include <gtest/gtest.h>

#include <functional>

#include "docgen/braille_text.h"
#include "docgen/word_operations.h"
#include "testing/docgen_fakes.h"

namespace pavodin {
namespace {

// The pages as BRF with LF line ends: with the fake translator a line reads
// as the text it came from, in capitals.
std::string Pages(const DocumentModel& doc, BrailleTranslator* translator, int cells, int lines) {
  std::vector<BraillePage> pages;
  std::string err;
  EXPECT_TRUE(LayOutBraille(doc, translator, {cells, lines}, &pages, &err)) << err;
  // Every page must come back exactly `lines` long, its blank lines included.
  for (const BraillePage& page : pages) EXPECT_EQ(page.size(), static_cast<size_t>(lines));
  std::string text = BrailleFileText(pages, BrailleFormat::kBrf);
  std::string out;
  // Dropping CR turns BRF's CR LF line ends into LF, so expected strings read one line per \n,
  // with a form feed between pages.
  for (char c : text)
    if (c != '\r') out.push_back(c);
  return out;
}

struct LayoutCase {
  const char* name;
  std::function<void(DocumentModel*)> type;
  const char* expected;  // 12 cells, 4 lines: three lines of text and the page number
};

// The number line is eleven blanks and the digit, ending in cell 12. In the cut-word case AB fills
// the first line, then 11 letters and the hyphen fill each of the next two lines, so WXYZ spills
// onto page 2 with no hyphen.
const LayoutCase kCases[] = {
    {"WordsBreakAtBlanksAndTheParagraphStartsTwoCellsIn",
     [](DocumentModel* d) { d->TypeText("um dois tres quatro"); },
     "  UM DOIS\nTRES QUATRO\n\n           1\n"},
    {"AWordLongerThanALineIsCutWithTheBrailleHyphen",
     [](DocumentModel* d) { d->TypeText("ab abcdefghijklmnopqrstuvwxyz"); },
     "  AB\nABCDEFGHIJK-\nLMNOPQRSTUV-\n           1\n\fWXYZ\n\n\n           2\n"},
    {"PagesFillAndAreNumbered",
     [](DocumentModel* d) { d->TypeText("a\rb\rc\rd"); },
     "  A\n  B\n  C\n           1\n\f  D\n\n\n           2\n"},
    {"TheCentredTitleIsCentredWithoutTheParagraphCells",
     [](DocumentModel* d) {
       // TITULO has 6 cells, so (12 - 6) / 2 = 3 blanks go before it, with no paragraph cells
       // added.
       d->SetAlignment(kAlignCentre);
       d->TypeText("titulo\r");
       d->SetAlignment(kAlignLeft);
       d->TypeText("texto");
     },
     "   TITULO\n  TEXTO\n\n           1\n"},
    {"ARightAlignedLineEndsAtTheRight",
     [](DocumentModel* d) {
       // The 3 cells of FIM end at cell 12, after 9 blanks.
       d->SetAlignment(kAlignRight);
       d->TypeText("fim");
     },
     "         FIM\n\n\n           1\n"},
    {"TheLeftIndentMovesEveryLineTwoCellsPer36Points",
     [](DocumentModel* d) {
       // 36 points is two cells on every line: the first line has 2 + 2 = 4 blanks, the second
       // only the 2.
       d->SetLeftIndent(36);
       d->TypeText("um dois tres");
     },
     "    UM DOIS\n  TRES\n\n           1\n"},
    {"ALeadingTabIsTwoCellsMoreOnTheFirstLine",
     [](DocumentModel* d) { d->TypeText("\tum dois tres"); },
     "    UM DOIS\nTRES\n\n           1\n"},
    {"ALineBreakStartsALineAndAnEmptyParagraphIsABlankLine",
     [](DocumentModel* d) { d->TypeText("um\vdois\r\rtres"); },
     "  UM\nDOIS\n\n           1\n\f  TRES\n\n\n           2\n"},
    {"APageBreakStartsAPage",
     [](DocumentModel* d) { d->TypeText("um\fdois"); },
     "  UM\n\n\n           1\n\fDOIS\n\n\n           2\n"},
    {"EmphasisGoesToTheTranslator",
     [](DocumentModel* d) {
       // The emphasised run comes to exactly 12 cells, so it cannot follow "  A" and takes a line
       // of its own.
       d->TypeText("a ");
       d->SetBold(true);
       d->TypeText("b");
       d->SetItalic(true);
       d->TypeText("c");
       d->SetBold(false);
       d->SetItalic(false);
       d->SetUnderline(true);
       d->TypeText(" d");
     },
     "  A\n^B^^.C^._ D_\n\n           1\n"},
    {"AnEmptyDocumentIsOneNumberedPage", [](DocumentModel*) {}, "\n\n\n           1\n"},
};

// Makes gtest messages name the case instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class BrailleLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BrailleLayoutTest, LaysOutThePage) {
  DocumentModel doc;
  GetParam().type(&doc);
  FakeBrailleTranslator translator;
  EXPECT_EQ(Pages(doc, &translator, 12, 4), GetParam().expected);
}

// The case names become the test names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, BrailleLayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BrailleLayoutLimitsTest, AnIndentNeverTakesMoreThanHalfALine) {
  DocumentModel doc;
  // 1584 / 36 = 44 tab stops, 88 cells, plus 10 for the five tabs: far past the line, so the cap
  // also swallows the paragraph's two cells.
  doc.SetLeftIndent(1584);
  doc.TypeText("\t\t\t\t\tabcdefghijkl");
  FakeBrailleTranslator translator;
  // Six cells of twelve, then the long word cut as usual.
  EXPECT_EQ(Pages(doc, &translator, 12, 4), "      ABCDE-\n      FGHIJ-\n      KL\n           1\n");
}

TEST(BrailleLayoutLimitsTest, ATranslatorFailureIsReported) {
  DocumentModel doc;
  doc.TypeText("um");
  FakeBrailleTranslator translator;
  // The call must return false with the fake's message; `{}` gives the default 40 by 25 page.
  translator.succeeds = false;
  std::vector<BraillePage> pages;
  std::string err;
  EXPECT_FALSE(LayOutBraille(doc, &translator, {}, &pages, &err));
  EXPECT_EQ(err, "no table");
}

}  // namespace
}  // namespace pavodin
