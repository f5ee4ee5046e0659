#include "engines/diphone/lts_rule_match.h"

#include <gtest/gtest.h>

#include <string>

namespace pavodin {
namespace {

struct Case {
  const char* rule;  // a rule-file line
  const char* word;  // as stored: lower case, stressed vowels upper case
  size_t pos;
  bool applies;
};

void Check(const Case* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.rule) + " on " + c.word + " at " + std::to_string(c.pos));
    EXPECT_EQ(LtsRuleApplies(LtsParseRuleLine(c.rule, nullptr), c.word, c.pos), c.applies);
  }
}

TEST(LtsRuleMatchTest, Match) {
  const Case cases[] = {
      {"(S)=", "s", 0, true},
      {"(SS)=", "ass", 1, true},
      {"(SS)=", "as", 1, false},  // would run past the word
      {"(A~O)=", "ca~o", 1, true},
      {"(A)=", "cAsa", 1, true},  // a stressed vowel matches its letter
      {"(S)=", "s", 1, false},    // past the end
      {"(s)=", "s", 0, false},    // rules are written in upper case
  };
  Check(cases, std::size(cases));
}

TEST(LtsRuleMatchTest, LeftContext) {
  const Case cases[] = {
      // # a run of vowels, with their accent marks, holding a vowel
      {"#(S)=", "casa", 2, true},
      {"#(S)=", "ps", 1, false},
      {"#(S)=", "a's", 2, true},
      {"#(S)=", "n's", 2, false},
      {"#(S)=", "s", 0, false},
      {"%#(S)=", "eAs", 2, true},  // the whole run is taken
      {"%#(S)=", "bas", 2, false},
      // % the word boundary
      {"%(C)=", "casa", 0, true},
      {"%(C)=", "acasa", 1, false},
      {"%%(C)=", "casa", 0, true},
      // ] a or o in either case, or an accent mark after one
      {"](S)=", "casa", 2, true},
      {"](S)=", "cOs", 2, true},
      {"](S)=", "cesa", 2, false},
      {"](S)=", "ca~s", 3, true},
      {"](S)=", "ce~s", 3, false},
      {"](S)=", "s", 0, false},
      {"](S)=", "~s", 1, false},
      {"%](S)=", "a~s", 2, true},  // the mark and its letter are taken together
      // _ the word start, a vowel, or an accent mark after a vowel
      {"_(S)=", "s", 0, true},
      {"_(S)=", "as", 1, true},
      {"_(S)=", "Es", 1, true},
      {"_(S)=", "e's", 2, true},
      {"_(S)=", "ns", 1, false},
      {"_(S)=", "'s", 1, false},
      {"%_(S)=", "as", 1, true},
      // | n, r or s
      {"|(S)=", "ns", 1, true},
      {"|(S)=", "rs", 1, true},
      {"|(S)=", "ss", 1, true},
      {"|(S)=", "ls", 1, false},
      {"|(S)=", "s", 0, false},
      // literals, read right to left from the match
      {"AN(S)=", "ans", 2, true},
      {"AN(S)=", "nas", 2, false},
      {"AN(S)=", "ns", 1, false},  // fails at the boundary
      {"E(S)=", "Es", 1, true},
      {"&(S)=", "ls", 1, false},  // & * + [ \ are literals on the left
      {"&(S)=", "&s", 1, true},
      {"*(S)=", "ts", 1, false},
      {"+(S)=", "es", 1, false},
      {"[(S)=", "s", 0, false},
      {"\\(S)=", "s", 0, false},
  };
  Check(cases, std::size(cases));
}

TEST(LtsRuleMatchTest, RightContext) {
  const Case cases[] = {
      // # rightwards
      {"(S)#=", "sa", 0, true},
      {"(S)#=", "st", 0, false},
      {"(S)#=", "s", 0, false},
      {"(S)#%=", "sa'e", 0, true},
      {"(S)#%=", "sat", 0, false},
      // % the word end
      {"(S)%=", "as", 1, true},
      {"(S)%=", "sa", 0, false},
      // & l n m r z
      {"(S)&=", "sl", 0, true},
      {"(S)&=", "sz", 0, true},
      {"(S)&=", "sm", 0, true},
      {"(S)&=", "st", 0, false},
      {"(S)&=", "s", 0, false},
      // * a consonant other than r and l, not consumed
      {"(S)*=", "st", 0, true},
      {"(S)*T=", "st", 0, true},
      {"(S)*=", "sr", 0, false},
      {"(S)*=", "sl", 0, false},
      {"(S)*=", "sa", 0, false},
      {"(S)*=", "s", 0, false},
      // + e or i in either case, with its accent mark
      {"(C)+=", "ce", 0, true},
      {"(C)+=", "cI", 0, true},
      {"(C)+=", "ca", 0, false},
      {"(C)+=", "c", 0, false},
      {"(C)+A=", "ce'a", 0, true},
      {"(C)+A=", "cea", 0, true},
      // [ the word end or a consonant other than h, not consumed
      {"(S)[=", "s", 0, true},
      {"(S)[=", "st", 0, true},
      {"(S)[T=", "st", 0, true},
      {"(S)[=", "sh", 0, false},
      {"(S)[=", "sa", 0, false},
      // \ an optional s
      {"(A)\\%=", "as", 0, true},
      {"(A)\\%=", "a", 0, true},
      {"(A)\\%=", "ast", 0, false},
      {"(A)\\=", "at", 0, true},
      // literals
      {"(S)T=", "st", 0, true},
      {"(S)T=", "sa", 0, false},
      {"(S)T=", "s", 0, false},
      {"(S)A=", "sA", 0, true},
      {"(S)]=", "s]", 0, true},  // ] _ | are literals on the right
      {"(S)]=", "sa", 0, false},
      {"(S)_=", "s_", 0, true},
      {"(S)_=", "s", 0, false},
      {"(S)|=", "s|", 0, true},
      {"(S)|=", "sn", 0, false},
  };
  Check(cases, std::size(cases));
}

std::string Transcribe(const char* rule_file, const char* word) {
  LtsRuleSet rules;
  rules.Parse(rule_file, nullptr);
  std::string out;
  LtsTranscribeWord(rules, word, &out);
  return out;
}

TEST(LtsRuleMatchTest, TranscribesAWordPieceByPiece) {
  struct {
    const char* rules;
    const char* word;
    const char* out;
  } cases[] = {
      {"", "ab", "[ /_A/ /_B]"},  // no rule: the character to be said
      {"", "a'", "[ /_A/ /_']"},
      {"", "\xA7", "[ /_\xA7]"},
      {"(CH)=x\n(C)=k\n(A)=a\n", "chaca", "[x/a/k/a]"},
      {"(A)=1\n(A)E=2\n(E)=e\n", "ae", "[1/e]"},  // the first rule that applies
      {"(A)E=2\n(A)=1\n(E)=e\n", "ae", "[2/e]"},
      {"(H)=\n(A)=a\n", "ha", "[/a]"},                 // empty output
      {"(A)=ah\n", "Aa", "[Ah/ah]"},                   // stress on the piece's first vowel
      {"(A)=xy\n", "A", "[xy]"},                       // a piece without a vowel
      {"(E')=E\n(E)=e\n(F)=f\n", "fe'", "[f/E]"},
      {"(O)=u\n(O)#=o\n", "Oa", "[U/ /_A]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rules) + " | " + c.word);
    EXPECT_EQ(Transcribe(c.rules, c.word), c.out);
  }
}

TEST(LtsRuleMatchTest, StressedGlideBecomesAVowelOfItsOwn) {
  const char* rules = "_(I)=y\n_(U)=w\n(A)=a\n(K)= k\n";
  struct {
    const char* word;
    const char* out;
  } cases[] = {
      {"kaI", "[ k/a/ I]"},   // a stressed i after a vowel: hiatus
      {"kaU", "[ k/a/ U]"},
      {"kAi", "[ k/A/y]"},    // unstressed: still a glide
      {"kAu", "[ k/A/w]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Transcribe(rules, c.word), c.out) << c.word;
  }
}

TEST(LtsRuleMatchTest, OpenVowelOnlyWhereStressedOrAcute) {
  const char* rules = "(E')=\xC9\n(E)L%=\xC9\n(E)=e\n(O)LA=\xD3\n(O)=o\n(L)= l\n(A)=a\n(P)= p\n";
  struct {
    const char* word;
    const char* out;
  } cases[] = {
      {"pe'", "[ p/\xC9]"},          // acute: open, stressed by the accent
      {"pEl", "[ p/\xC9/ l]"},       // a stressed e before a final l
      {"pel", "[ p/e/ l]"},          // the same rule on an unstressed e: closed
      {"pOla", "[ p/\xD3/ l/a]"},
      {"pe'pola", "[ p/\xC9/ p/o/ l/a]"},  // the accent is elsewhere: closed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Transcribe(rules, c.word), c.out) << c.word;
  }
}

TEST(LtsRuleMatchTest, AStrayRuleNeverApplies) {
  // The third line stands after the B rules and is chained to them.
  EXPECT_EQ(Transcribe("(A)=1\n(B)=2\n(A)E=3\n(E)=e\n", "ae"), "[1/e]");
  EXPECT_EQ(Transcribe("(A)=1\n(B)=2\n(A)E=3\n(E)=e\n", "bae"), "[2/1/e]");
}

}  // namespace
}  // namespace pavodin
