/*
 * Tests reading words from normalized text, with their vowel counts and accent flags, and deciding
 * which words are spelled and how.
 */
#include "engines/diphone/lts_word.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pavodin {
namespace {

// Reads every word of `text` and checks that the position ends at its end, trailing blanks
// included.
std::vector<LtsWord> Words(const std::string& text) {
  std::vector<LtsWord> words;
  size_t pos = 0;
  LtsWord w;
  while (LtsNextWord(text, &pos, &w)) words.push_back(w);
  EXPECT_EQ(pos, text.size());
  return words;
}

TEST(LtsWordTest, ReadsRunsOfLettersAndSingleOtherCharacters) {
  const std::vector<LtsWord> w = Words("  Casa, RJ 12 a'gua pingu\"im ~a \x01 ");
  std::vector<std::string> texts;
  for (const LtsWord& x : w) texts.push_back(x.text);
  // Accent marks stay inside a word only after a letter, so "~a" reads as "~" then "a"; digits,
  // punctuation and control bytes stand alone.
  EXPECT_EQ(texts, (std::vector<std::string>{"casa", ",", "rj", "1", "2", "a'gua", "pingu\"im",
                                             "~", "a", "\x01"}));
  EXPECT_EQ(w[0].vowels, 2);
  EXPECT_FALSE(w[0].accented);
  EXPECT_EQ(w[2].vowels, 0);
  EXPECT_EQ(w[5].vowels, 3);
  EXPECT_TRUE(w[5].accented);
  EXPECT_FALSE(w[6].accented);  // a diaeresis is no written stress
}

TEST(LtsWordTest, OnlyBlanksGiveNoWord) {
  EXPECT_TRUE(Words("").empty());
  EXPECT_TRUE(Words("    ").empty());
}

TEST(LtsWordTest, AnOverlongRunIsReadAsSeveralWords) {
  const std::vector<LtsWord> w = Words(std::string(300, 'a') + " b");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].text, std::string(256, 'a'));
  // The cap is on length alone: all 256 letters of the first word count as vowels.
  EXPECT_EQ(w[0].vowels, 256);
  EXPECT_EQ(w[1].text, std::string(44, 'a'));
  EXPECT_EQ(w[2].text, "b");
}

TEST(LtsWordTest, SpellsWordsWithoutVowels) {
  struct {
    const char* text;
    bool spelled;
  } cases[] = {
      {"rj", true}, {"\x01", true}, {",", true}, {"?", true}, {"w", true},
      {"casa", false}, {"1", false}, {"'", false}, {"\xA7", false}, {"r'", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LtsWord w;
    w.text = c.text;
    EXPECT_EQ(LtsIsSpelled(w), c.spelled);
  }
  LtsWord rj;
  rj.text = "rj";
  std::string out = "x";
  LtsSpellWord(rj, &out);
  // Spelling appends to what `out` already holds, one "[ /_c]" per character.
  EXPECT_EQ(out, "x[ /_r][ /_j]");
}

}  // namespace
}  // namespace pavodin
