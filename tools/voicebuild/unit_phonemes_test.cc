/*
 * Table-driven checks of SpellUnit. Each accepted name is listed with the espeak-ng mnemonics and
 * consonant-alone flag it must give. The table covers multi-letter consonants, the nasal mark,
 * glides before and after the vowel, open vowels written as Windows-1252 bytes, and lone
 * consonants. A second test lists names SpellUnit must refuse, each with a message.
 */
#include "tools/voicebuild/unit_phonemes.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

struct SpellCase {
  const char* name;
  const char* phonemes;
  bool consonant_alone;
};

TEST(UnitPhonemesTest, SpellsEveryKindOfUnit) {
  const SpellCase cases[] = {
      {"$KA", "k'a", false},          {"$A", "'a", false},
      {"$RRA", "x'a", false},         {"$TCHI", "tS'i", false},
      {"$DJI", "dZ'i", false},        {"$NHU", "n^'u", false},
      {"$LHE", "L'e", false},         {"$KWA", "kw'a", false},
      {"$XA", "S'a", false},          {"$JO", "Z'o", false},
      {"$KACIRC", "k'&~", false},     {"$ACIRC", "'&~", false},
      {"$AWCIRC", "'&~U~", false},    {"$AYCIRC", "'&~I~", false},
      {"$AY", "'aI", false},          {"$OW", "'oU", false},
      {"$AR", "'a*", false},          {"$IS", "'is", false},
      {"$Y", "'i", false},            {"$WY", "'uI", false},
      {"$P", "p@", true},             {"$R", "*@", true},
      {"$TCH", "tS@", true},          {"$NHACIRC", "n^'&~", false},
      {"$URW", "'u*U", false},
      {"$V\xD3", "v'O", false},      {"$F\xC9", "f'E", false},
      {"$\xC9W", "'EU", false},      {"$P\xD3S", "p'Os", false},
  };
  for (const SpellCase& c : cases) {
    UnitSpelling spelling;
    std::string err;
    ASSERT_TRUE(SpellUnit(c.name, &spelling, &err)) << c.name << ": " << err;
    EXPECT_EQ(spelling.phonemes, c.phonemes) << c.name;
    EXPECT_EQ(spelling.consonant_alone, c.consonant_alone) << c.name;
  }
}

TEST(UnitPhonemesTest, RefusesNamesTheRulesCannotMake) {
  // Refused for: no leading "$", nothing after "$", a digit, a nasal mark with no vowel before it
  // (with or without a consonant), and a trailing "!".
  for (const char* name : {"", "$", "KA", "_65", "$K1", "$CIRC", "$PCIRC", "$KA!"}) {
    UnitSpelling spelling;
    std::string err;
    EXPECT_FALSE(SpellUnit(name, &spelling, &err)) << name;
    EXPECT_FALSE(err.empty()) << name;
  }
}

}  // namespace
}  // namespace pavodin
