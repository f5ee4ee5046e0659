/*
 * Compares the BRF mapping with liblouis's own table and checks how pages are joined in each
 * format.
 */
#include "docgen/braille_text.h"

#include <liblouis/liblouis.h>
#include <gtest/gtest.h>

namespace pavodin {
namespace {

TEST(BrailleTextTest, BrfIsLiblouisNorthAmericanBrailleAscii) {
  // Every 6-dot cell, against liblouis's own BRF display table.
  for (int cell = 0; cell < 64; ++cell) {
    // The 0x8000 bit is how liblouis marks a widechar as dots; the low bits are the dots, as in a
    // cell.
    widechar dots[1] = {static_cast<widechar>(0x8000 | cell)};
    widechar ch[1] = {0};
    ASSERT_TRUE(lou_dotsToChar("en-us-brf.dis", dots, ch, 1, 0)) << cell;
    EXPECT_EQ(static_cast<widechar>(BrfCharOfCell(static_cast<uint8_t>(cell))), ch[0]) << cell;
    // 0xFF is no 6-dot cell, so a call that left `back` untouched would fail the check.
    uint8_t back = 0xFF;
    ASSERT_TRUE(CellOfBrfChar(static_cast<char>(ch[0]), &back));
    EXPECT_EQ(back, cell);
  }
  uint8_t cell = 0;
  EXPECT_TRUE(CellOfBrfChar('a', &cell));
  EXPECT_EQ(cell, 1);
  EXPECT_FALSE(CellOfBrfChar('{', &cell));
  EXPECT_FALSE(CellOfBrfChar('\n', &cell));
}

TEST(BrailleTextTest, PagesAreSeparatedByAFormFeedAndLinesEndAsTheFormatWants) {
  // Page one has a blank middle cell and an empty line; page two has one cell with all eight dots.
  const std::vector<BraillePage> pages = {{std::string("\x01\x00\x03", 3), ""}, {std::string("\xFF", 1)}};
  EXPECT_EQ(BrailleFileText(pages, BrailleFormat::kBrf), "A B\r\n\r\n\f=\r\n");  // dots 7 and 8 dropped
  EXPECT_EQ(BrailleFileText(pages, BrailleFormat::kUnicode),
            "\xE2\xA0\x81\xE2\xA0\x80\xE2\xA0\x83\n\n\f\xE2\xA3\xBF\n");
  EXPECT_EQ(BrailleFileText({}, BrailleFormat::kBrf), "");
}

}  // namespace
}  // namespace pavodin
