/*
 * Checks CardinalWords with the written and the recorded tables, and OrdinalWords in both genders.
 * Written results are converted from Windows-1252 to UTF-8, so expected words can be typed with
 * their accents. Recorded results are compared as raw bytes, with the tildes escaped.
 */
#include "speech/number_words.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace pavodin {
namespace {

// Includes the trailing blank after a scale word (1000 "mil ") and the largest value below 10^15.
TEST(CardinalWordsTest, WrittenWordsOfValues) {
  struct Case {
    uint64_t v;
    const char* words;
  } cases[] = {
      {0, "zero"},
      {1, "um"},
      {15, "quinze"},
      {21, "vinte e um"},
      {55, "cinqüenta e cinco"},
      {100, "cem"},
      {101, "cento e um"},
      {120, "cento e vinte"},
      {121, "cento e vinte e um"},
      {1000, "mil "},
      {1001, "mil e um"},
      {1100, "mil e cem"},
      {1120, "mil cento e vinte"},
      {1200, "mil e duzentos"},
      {2500, "dois mil e quinhentos"},
      {1000000, "um milhão "},
      {1000001, "um milhão e um"},
      {2000000, "dois milhões "},
      {1001000, "um milhão e mil "},
      {1200300, "um milhão duzentos mil e trezentos"},
      {1000000000, "um bilhão "},
      {1000000000000, "um trilhão "},
      {999999999999999,
       "novecentos e noventa e nove trilhões novecentos e noventa e nove bilhões novecentos e "
       "noventa e nove milhões novecentos e noventa e nove mil novecentos e noventa e nove"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1252ToUtf8(CardinalWords(c.v)), c.words) << c.v;
}

TEST(OrdinalWordsTest, BothGendersUpTo1999ThenCardinals) {
  struct Case {
    Gender g;
    uint64_t v;
    const char* words;
  } cases[] = {
      {Gender::kMasculine, 1, "primeiro"},
      {Gender::kFeminine, 2, "segunda"},
      {Gender::kMasculine, 10, "décimo"},
      {Gender::kMasculine, 21, "vigésimo primeiro"},
      {Gender::kFeminine, 21, "vigésima primeira"},
      {Gender::kMasculine, 100, "centésimo"},
      {Gender::kMasculine, 1000, "milésimo"},
      {Gender::kMasculine, 1999, "milésimo nongentésimo nonagésimo nono"},
      {Gender::kFeminine, 1999, "milésima nongentésima nonagésima nona"},
      {Gender::kMasculine, 0, "zero"},
      {Gender::kMasculine, 2000, "dois mil "},
  };
  // At 2000 the ordinal tables are left: the written cardinal comes back, trailing blank and all,
  // for either gender.
  for (const Case& c : cases) EXPECT_EQ(Cp1252ToUtf8(OrdinalWords(c.g, c.v)), c.words) << c.v;
}

// Values within the 32-bit range, up to 4294967295.
TEST(CardinalWordsTest, RecordedWordsOfValues) {
  const struct {
    uint32_t value;
    const char* words;
  } cases[] = {
      {0, "zero"},
      {1, "um"},
      {10, "dez"},
      {16, "dezesseis"},
      {17, "dezessete"},
      {21, "vinte e um"},
      {100, "cem"},
      {101, "cento e um"},
      {110, "cento e dez"},
      {200, "duzentos"},
      {999, "novecentos e noventa e nove"},
      {1000, "mil "},
      {1001, "mil e um"},
      {1120, "mil cento e vinte"},  // no second "e" before a group that has its own
      {1200, "mil e duzentos"},
      {1500, "mil e quinhentos"},
      {2000, "dois mil "},
      {2005, "dois mil e cinco"},
      {100000, "cem mil "},
      {1000000, "um milh\xE3o "},
      {1000100, "um milh\xE3o e cem"},
      {1001000, "um milh\xE3o e mil "},
      {2001000, "dois milh\xF5" "es e mil "},
      {1001001, "um milh\xE3o mil e um"},
      {1002003, "um milh\xE3o dois mil e tres"},
      {2000000, "dois milh\xF5" "es "},
      {1000000000, "um bilh\xE3o "},
      {4294967295u,
       "quatro bilh\xF5" "es duzentos e noventa e quatro milh\xF5" "es novecentos e sessenta e "
       "sete mil duzentos e noventa e cinco"},
  };
  // The recorded table spells "tres" without its accent but keeps "\xE3"/"\xF5" in scale words;
  // 1001001 shows a middle group of 1 as a bare "mil" with no "e" before it.
  for (const auto& c : cases) EXPECT_EQ(CardinalWords(c.value, kRecordedNumberWords), c.words) << c.value;
}

// The last group takes the joining word only when it has none of its own;
// groups of every size keep their scale word.
TEST(CardinalWordsTest, TheLastGroupIsJoinedOnlyWithoutAnInnerE) {
  const struct {
    uint64_t value;
    const char* words;
  } cases[] = {
      {1005, "mil e cinco"},
      {1017, "mil e dezessete"},
      {1021, "mil vinte e um"},
      {1100, "mil e cem"},
      {1101, "mil cento e um"},
      {1110, "mil cento e dez"},
      {1990, "mil novecentos e noventa"},
      {3001002021, "tres bilh\xF5" "es um milh\xE3o dois mil vinte e um"},
  };
  // 3001002021 splits into 3, 1, 2 and 21: the first three carry scale words, and the last, "vinte
  // e um", has its own "e", so none is added.
  for (const auto& c : cases) EXPECT_EQ(CardinalWords(c.value, kRecordedNumberWords), c.words) << c.value;
}

}  // namespace
}  // namespace pavodin
