#include "engines/diphone/lts_normalize.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "speech/char_names.h"

namespace pavodin {
namespace {

TEST(LtsNormalizeTest, Cases) {
  struct {
    std::string_view in;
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
      {"\xE9\x82\x90", "e'  "},  // not the accented letters of code page 850
      {"ping\xFCim", "pinguim"},
      {"\x81", " "},
      {"\xDF", "ss"},
      {"\xDD\xFE\xD0\x9B\xB0", "i'td  graus "},
      {"a\tb", "a \t b"},
      {"a\x01" "b", "a \x01 b"},
      {std::string_view("a\0b", 3), "a b"},
      {"\x7F", "\x7F"},
      {"\xA7\xAB\xBB", " para'grafo   "},
      {"\xA8\xBF\xAD\xAE\xAF", " trema   Marca registrada  ma'cron "},
      {"\x98\x92\x91", " til   "},
      {"\xD7\xF7\xF8", " vezes  dividido por o"},
      {"\xC4\xC5\xC6\xD6", "a~aaeo`"},
      {"\xF1\xA4", "nh si'mbolo de moeda "},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.in));
    EXPECT_EQ(LtsNormalize(c.in), c.out);
  }
}

TEST(LtsNormalizeTest, BothHalvesOfTheLetterRangeReadAlike) {
  for (int c = 192; c < 224; ++c) {
    SCOPED_TRACE(c);
    // × and ÷, ß and ÿ share their places but are no capital and small.
    if (c == 0xD7 || c == 0xDF) continue;
    EXPECT_EQ(LtsNormalize(std::string(1, static_cast<char>(c))),
              LtsNormalize(std::string(1, static_cast<char>(c + 32))));
  }
}

TEST(LtsNormalizeTest, HighLettersBecomeAtMostTwoCharacters) {
  for (int c = 128; c < 256; ++c) {
    SCOPED_TRACE(c);
    const std::string out = LtsNormalize(std::string(1, static_cast<char>(c)));
    if (ReadSign(static_cast<unsigned char>(c)).role != SignRole::kNone || out == " ") continue;
    EXPECT_GE(out.size(), 1u);
    EXPECT_LE(out.size(), 2u);
  }
}

// The signs of Windows-1252 as they are, not as the letters an older code
// page had in their places: quotes were read as o^ and o~, the ellipsis as
// a grave a, the dash as u^, the euro sign as "ss".
TEST(LtsNormalizeTest, SignsReadAsWhatTheyAre) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\x93Ol\xE1\x94", " Ola' "},
      {"\x91sim\x92 \x84n\xE3o\x93 \xAB" "bom\xBB \x8Bx\x9B", " sim   na~o   bom   x "},
      {"d\x92\xE1gua", "da'gua"},     // the typographic apostrophe of d'água
      {"fim\x85", "fim . "},           // a pause, not a vowel
      {"sim \x96 n\xE3o", "sim  ,  na~o"},
      {"sim\x97n\xE3o", "sim , na~o"},
      {"25\xB0", "25 graus "},
      {"\x80 5", " euros  5"},
      {"\xA3\xA5\xA2", " libras  ienes  centavos "},
      {"\x95item", " marcador item"},
      {"\xA7" "1", " para'grafo 1"},
      {"1\xBA 2\xAA", "1 ordinal masculino  2 ordinal feminino "},
      {"\xA9\xAE\x99", " copiright  Marca registrada  marca comercial "},
      {"\xBD\xBC\xBE", " um meio  um quarto  tre^s quartos "},
      {"2\xD7" "3\xF7" "6", "2 vezes 3 dividido por 6"},
      {"\x89\xB1", " por mil  mais ou menos "},
      {"ca\xADsa", "casa"},             // the soft hyphen joins
      {"sim\xA0n\xE3o", "sim na~o"},
      {"Stra\xDF" "e \x8A" "ampo \x8C" "uvre", "Strasse xampo oeuvre"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(LtsNormalize(c.in), c.out);
  }
}

// Every byte of a text reaches the rules as ASCII: no byte above 127 is left
// for a rule to miss.
TEST(LtsNormalizeTest, EveryByteBecomesASCII) {
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    for (unsigned char out : LtsNormalize(std::string(1, static_cast<char>(c))))
      EXPECT_LT(out, 128);
  }
}

}  // namespace
}  // namespace pavodin
