/*
 * Tests ReadVideoSettings on INI text read through FindIniValue, and tests the number,
 * colour-table and rounding helpers directly. FromIni captures the INI text by value, so the
 * lookup stays usable after the temporary argument is gone.
 */
#include "console/video_settings.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/ini_file.h"

namespace pavodin {
namespace {

SettingLookup FromIni(std::string ini) {
  return [ini](std::string_view section, std::string_view key, size_t room) {
    return FindIniValue(ini, section, key, room);
  };
}

// Empty INI text has no sections, so every field must keep its declared default.
TEST(VideoSettingsTest, DefaultsWithoutAFile) {
  const VideoSettings s = ReadVideoSettings(FromIni(""));
  EXPECT_EQ(s.colour_map, (ColourMap{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_FALSE(s.colours_fixed);
  EXPECT_FALSE(s.slow_scrolling);
  EXPECT_EQ(s.initial_attr, 0x0F);
  EXPECT_EQ(s.magnify_factor, 2);
  EXPECT_EQ(s.font_face, "Lucida Console");
  EXPECT_FALSE(s.font_width.has_value());
  EXPECT_FALSE(s.font_height.has_value());
  EXPECT_EQ(s.font_weight, 700);
  EXPECT_TRUE(s.maximized);
  EXPECT_EQ(s.braille_mode, 0);
}

// CORFUNDO 1 and CORLETRA 14 combine to 0x1E. ALTURALETRA "40x" keeps 40 because the number stops
// at the x. CANTOTELA "NS" has S as its second letter, so the window is not maximized.
TEST(VideoSettingsTest, ReadsEveryKey) {
  const VideoSettings s = ReadVideoSettings(FromIni(
      "[VIDEO]\nCORESFIXAS=sim\nLENTO=S\nCORFUNDO=1\nCORLETRA=14\nAMPLIF=4\nFONTE=DejaVu Sans Mono\n"
      "LARGURALETRA=20\nALTURALETRA=40x\nPESOLETRA=400\nCANTOTELA=NS\n[BRAILLE]\nMODO=2\n"));
  EXPECT_TRUE(s.colours_fixed);
  EXPECT_TRUE(s.slow_scrolling);
  EXPECT_EQ(s.initial_attr, 0x1E);
  EXPECT_EQ(s.magnify_factor, 4);
  EXPECT_EQ(s.font_face, "DejaVu Sans Mono");
  EXPECT_EQ(s.font_width, 20);
  EXPECT_EQ(s.font_height, 40);  // digits before the fault
  EXPECT_EQ(s.font_weight, 400);
  EXPECT_FALSE(s.maximized);
  EXPECT_EQ(s.braille_mode, 2);
}

// Each case starts from no file, so fields its INI text does not touch must show their defaults.
TEST(VideoSettingsTest, OddValuesFollowTheReadingRules) {
  struct Case {
    const char* ini;
    uint8_t attr;
    int magnify;
    bool maximized;
    int braille;
  } cases[] = {
      {"[VIDEO]\nCORFUNDO=\nCORLETRA=\n", 0x07, 2, true, 0},        // present but empty
      {"[VIDEO]\nCORFUNDO=x\nCORLETRA=abc\n", 0x00, 2, true, 0},    // no digits: 0
      {"[VIDEO]\nCORFUNDO=17\nCORLETRA=300\n", 0x3C, 2, true, 0},   // low 8 bits of 17*16 | 300
      {"[VIDEO]\nAMPLIF=8\n", 0x0F, 0, true, 0},                    // "8" AND 7 = 0
      {"[VIDEO]\nAMPLIF=15\n", 0x0F, 1, true, 0},                   // one character of room
      {"[VIDEO]\nCANTOTELA=S\n", 0x0F, 2, true, 0},                 // one letter: maximized
      {"[VIDEO]\nCANTOTELA=ns\n", 0x0F, 2, false, 0},
      {"[BRAILLE]\nMODO=7\n", 0x0F, 2, true, 3 & '7'},
      {"[BRAILLE]\nMODO=\n", 0x0F, 2, true, 0},
      // "N" (não) and "n" are off, not their code's low bits (mode 2).
      {"[BRAILLE]\nMODO=N\n", 0x0F, 2, true, 0},
      {"[BRAILLE]\nMODO=nao\n", 0x0F, 2, true, 0},
      {"[BRAILLE]\nMODO=S\n", 0x0F, 2, true, 3 & 'S'},
      {"[BRAILLE]\nMODO=1\n", 0x0F, 2, true, 1},
  };
  // The INI text is streamed with each expectation so a failure names its case.
  for (const Case& c : cases) {
    const VideoSettings s = ReadVideoSettings(FromIni(c.ini));
    EXPECT_EQ(s.initial_attr, c.attr) << c.ini;
    EXPECT_EQ(s.magnify_factor, c.magnify) << c.ini;
    EXPECT_EQ(s.maximized, c.maximized) << c.ini;
    EXPECT_EQ(s.braille_mode, c.braille) << c.ini;
  }
}

// Each case starts from the identity map. This shows which entries an item overwrote, and that
// reading stops after the first item that is not entirely a number. In "1,x,5" the x stores 0 into
// entry 1, and the 5 is never read.
TEST(VideoSettingsTest, ParsesColourTables) {
  struct Case {
    const char* value;
    ColourMap expected;
  } cases[] = {
      {"15,14,13", {15, 14, 13, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {" 1 , 2 ,3", {1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"1,x,5", {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},   // stops after the bad item
      {"4z,5", {4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"256,-1", {0, 255, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},  // low 8 bits
      {"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},         // empty item: 0, stop
      {"garbage!!,,", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,1,2", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
  };
  // With more than 16 items, the loop ends at the map's size, so the trailing 1 and 2 are ignored.
  for (const Case& c : cases) {
    ColourMap map{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    ParseColourTable(c.value, &map);
    EXPECT_EQ(map, c.expected) << c.value;
  }
}

// Twenty digits saturate at the int32 maximum yet still count as a whole number. A lone sign has
// no digits, so it gives 0 and is not whole.
TEST(VideoSettingsTest, NumbersSaturateInsteadOfOverflowing) {
  bool whole = false;
  EXPECT_EQ(ParseConfigNumber("99999999999999999999", &whole), 2147483647);
  EXPECT_TRUE(whole);
  EXPECT_EQ(ParseConfigNumber("-", &whole), 0);
  EXPECT_FALSE(whole);
}

// 1040 × 28 = 29120, and 29120 ÷ 734 is 39 remainder 494. Since 988 exceeds 734, the result rounds
// up to 40.
TEST(VideoSettingsTest, DefaultFontFromTheWorkAreaRoundsHalvesToEven) {
  EXPECT_EQ(DefaultFontWidth(1024), 13);
  EXPECT_EQ(DefaultFontHeight(734), 28);
  EXPECT_EQ(DefaultFontWidth(1920), 24);   // 24.375
  EXPECT_EQ(DefaultFontHeight(1040), 40);  // 39.67
  EXPECT_EQ(ScaleRoundHalfEven(5, 1, 2), 2);   // 2.5 -> 2
  EXPECT_EQ(ScaleRoundHalfEven(7, 1, 2), 4);   // 3.5 -> 4
}

}  // namespace
}  // namespace pavodin
