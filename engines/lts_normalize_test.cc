/*
 * Tests LtsNormalize against a table of inputs and expected outputs: the w/y rules, the dropped
 * apostrophe, code-page bytes and foreign or control bytes. Two sweeps over single bytes follow,
 * one checking that bytes 192 to 223 read the same as the bytes 32 higher, the other checking the
 * length of each high byte's replacement.
 */
#include "engines/lts_normalize.h"

#include <gtest/gtest.h>

#include <string>

namespace pavodin {
namespace {

TEST(LtsNormalizeTest, Cases) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Wagner", "uagner"},
      {"Darwin", "Daruin"},
      {"w", "w"},
      {" w ", " w "},
      {"W.", "W."},
      {"Yara", "iara"},
      {"y", "y"},
      {"ww", "uu"},
      {"d'\xE1gua", "da'gua"},
      {"D'\xC1vila", "Da'vila"},
      {"o'", "o'"},
      {"'d", "'d"},
      {"\xE7", "ss"},
      {"a\xE7\xE3o", "assa~o"},
      {"\xC7", "ss"},
      {"\x87\x80", "ssss"},  // code page 850
      {"\xE9\x82\x90", "e'e'e'"},
      {"ping\xFCim", "pinguim"},
      {"\x81", "u\""},
      {"\xDF", " \x01 "},
      {"\xDD\xFE\xD0\x9B\xB0", " \x01  \x01  \x01  \x01  \x01 "},
      {"a\tb", "a \x01 b"},
      {"\x7F", "\x7F"},
      {"\xA7\xAB\xBB", "\xA7\xAA\xBA"},
      {"\xA8\xBF\xAD\xAE\xAF", "?" "?!\"\""},
      {"\x98\x92\x91", "y--ae"},
      {"\xD7\xF7\xF8", "xx0"},
      {"\xC4\xC5\xC6\xD6", "a~aaeo`"},
      {"\xF1\xA4", "nhnh"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // Names the failing input in the test output.
    SCOPED_TRACE(c.in);
    EXPECT_EQ(LtsNormalize(c.in), c.out);
  }
}

// A byte c from 192 to 223 must give the same output as c + 32.
TEST(LtsNormalizeTest, BothHalvesOfTheLetterRangeReadAlike) {
  for (int c = 192; c < 224; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(LtsNormalize(std::string(1, static_cast<char>(c))),
              LtsNormalize(std::string(1, static_cast<char>(c + 32))));
  }
}

TEST(LtsNormalizeTest, HighBytesBecomeAtMostTwoCharacters) {
  for (int c = 128; c < 256; ++c) {
    SCOPED_TRACE(c);
    const std::string out = LtsNormalize(std::string(1, static_cast<char>(c)));
    // The foreign marker is three bytes, so it is skipped; every other high byte must become one
    // or two characters.
    if (out == " \x01 ") continue;
    EXPECT_GE(out.size(), 1u);
    EXPECT_LE(out.size(), 2u);
  }
}

}  // namespace
}  // namespace pavodin
