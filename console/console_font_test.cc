/*
 * Checks ConsoleFont against the fonts installed on the machine. Each fixture test opens a 16 by
 * 32 pixel cell, sized against a 1280 by 1024 usable area, and then asks for glyphs. The tests
 * check that a glyph is rendered on first request and the same surface is handed back afterwards,
 * that blanks and controls give null, and that an unopened font gives null.
 */
#include "console/console_font.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

// Runs against the fonts installed here (fonts-dejavu-core at least).

namespace pavodin {
namespace {

class ConsoleFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.font_width = 16;
    settings.font_height = 32;
    std::string error;
    ASSERT_TRUE(font.Open(settings, PixelSize{1280, 1024}, &error)) << error;
  }
  VideoSettings settings;
  ConsoleFont font;
};

TEST_F(ConsoleFontTest, AGlyphIsRenderedWhenFirstAskedForAndThenKept) {
  SDL_Surface* a = font.Glyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(font.Glyph('A'), a);
  EXPECT_LE(a->h, font.cell().height + 1);
  SDL_Surface* c_cedilla = font.Glyph(0xE7);  // Windows-1252 c cedilla
  ASSERT_NE(c_cedilla, nullptr);
  EXPECT_NE(c_cedilla, a);
}

TEST_F(ConsoleFontTest, BlanksAndControlsShowNothing) {
  for (int c : {0, 9, 31, 32, 0x7F, 0x81, 0x8D, 0xA0}) EXPECT_EQ(font.Glyph(static_cast<uint8_t>(c)), nullptr) << c;
  EXPECT_NE(font.Glyph('~'), nullptr);
}

TEST(ConsoleFontUnopened, HasNoGlyphs) {
  ConsoleFont font;
  EXPECT_EQ(font.Glyph('A'), nullptr);
}

}  // namespace
}  // namespace pavodin
