#include "tools/voicebuild/phoneme_agreement.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

TEST(PhonemeAgreementTest, BothTranscriptionsMeetInOneSet) {
  // Our phonetic text and espeak-ng's pt-br mnemonics of the same word.
  const struct {
    const char* ours;
    const char* espeak;
    const char* common;
  } cases[] = {
      {"[ k/A/ z/a]", "k'az&", "k a z a"},
      {"[ a/ v/\xD3]", "av'O", "a v O"},
      {"[ a/ v/O]", "av'o", "a v o"},
      {"[ p/A^w]", "p'&U~", "p a~ w"},
      {"[ b/E^y]", "b'eIN", "b e~ j"},
      {"[ t/E^/ p/u]", "t'eImpU", "t e~ p u"},       // m closing a syllable: nasality
      {"[ k/a/ I/w]", "ka'iU", "k a i u"},            // a glide ends the word after i
      {"[ s/a/ I/ d/a]", "s,a'id&", "s a i d a"},     // hiatus: a vowel after the stress mark
      {"[ p/A/y/s]", "p'aIs", "p a j s"},             // diphthong: a glide
      {"[ f/i/ lh/u]", "f'iljU", "f i l i u"},
      {"[ k/A/ rr/u]", "k'axU", "k a R u"},
      {"[ p/\xD3/r/ t/a]", "p'O*@-t&", "p O r t a"},
      {"[ tch/I/ a]", "tS'i;&", "tS i a"},
      {"[ i/s/ k/\xD3/ l/a]", "esk'Ol&", "e s k O l a"},
      {"[ kw/A^/ d/u]", "kw'&~NdU", "k u a~ d u"},
      {"[ k/A/ m/a]", "k'&~m&", "k a m a"},           // nasal or not before m
      {"[ v/\xD3/w/ t/a]", "v'Olt&", "v O w t a"},     // l closing a syllable
      {"[ s/\xD3/w]", "s'Ol", "s O u"},
      {"[ f/a/ l/O]", "fal'oU", "f a l o"},             // ou is o
      {"[ a/ b/ r/a^/ d/O]", "abr&~Nd'ow", "a b r a~ d o"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinPhonemes(OurCommonPhonemes(c.ours)), c.common) << c.ours;
    EXPECT_EQ(JoinPhonemes(EspeakCommonPhonemes(c.espeak)), c.common) << c.espeak;
  }
}

TEST(PhonemeAgreementTest, WhatCannotBeSaidNeverMatches) {
  EXPECT_EQ(JoinPhonemes(OurCommonPhonemes("[ /_R/ /_J]")), "?R ?J");
  AgreementTally tally;
  tally.Add(OurCommonPhonemes("[ /_R]"), EspeakCommonPhonemes("'Ex&"));
  EXPECT_EQ(tally.words_right, 0u);
}

TEST(PhonemeAgreementTest, CountsWordsAndPhonemesRight) {
  AgreementTally tally;
  tally.Add(OurCommonPhonemes("[ a/ v/O]"), EspeakCommonPhonemes("av'O"));   // one substitution
  tally.Add(OurCommonPhonemes("[ k/a/ f/\xC9]"), EspeakCommonPhonemes("kaf'E"));
  tally.Add(OurCommonPhonemes("[ k/A/ z/a/s]"), EspeakCommonPhonemes("k'az&"));  // one insertion
  EXPECT_EQ(tally.words, 3u);
  EXPECT_EQ(tally.words_right, 1u);
  EXPECT_EQ(tally.phonemes, 3u + 4u + 4u);
  EXPECT_EQ(tally.phoneme_errors, 2u);
  EXPECT_NEAR(tally.PhonemeShare(), 100.0 * 9 / 11, 1e-9);
}

TEST(PhonemeAgreementTest, HeldOutLinesAreEveryTenth) {
  EXPECT_FALSE(IsHeldOutLine(0));
  EXPECT_FALSE(IsHeldOutLine(8));
  EXPECT_TRUE(IsHeldOutLine(9));
  EXPECT_TRUE(IsHeldOutLine(19));
  EXPECT_FALSE(IsHeldOutLine(20));
}

}  // namespace
}  // namespace pavodin
