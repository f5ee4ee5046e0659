/*
 * Tests the rule file reader. They check how single lines split into parts, how lines are grouped
 * into per-character lists, and how unusable lines are skipped. They also check the range of
 * characters that get lists and that parsing again replaces the rules.
 */
#include "engines/diphone/lts_rule_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pavodin {
namespace {

// Each case gives a line, the four parts expected back and whether any part should be reported as
// cut. "no parenthesis" is all left context, cut to five characters.
TEST(LtsRuleFileTest, SplitsALineIntoItsParts) {
  struct Case {
    const char* line;
    const char* left;
    const char* match;
    const char* right;
    const char* output;
    bool cut;
  } cases[] = {
      {"AB(CDE)FG=xyz|comment", "AB", "CDE", "FG", "xyz", false},
      {"(A)=", "", "A", "", "", false},
      {"|(S)#=z", "|", "S", "#", "z", false},  // a bar before "(" is context
      {"(S)=a=b|c|d", "", "S", "", "a=b", false},
      {"(S)|=x", "", "S", "|", "x", false},
      {"no parenthesis", "no pa", "", "", "", true},
      {"(A", "", "A", "", "", false},
      {"(A)B", "", "A", "B", "", false},
      {"ABCDEFG(A)=x", "ABCDE", "A", "", "x", true},
      {"(ABCDEFG)=x", "", "ABCDE", "", "x", true},
      {"(A)BCDEFG=x", "", "A", "BCDEF", "x", true},
      {"(A)=123456789012345", "", "A", "", "12345678901", true},
      {"", "", "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The flag starts opposite to the expected value, so each case passes only if LtsParseRuleLine
    // writes it, whether true or false.
    bool cut = !c.cut;
    LtsRule r = LtsParseRuleLine(c.line, &cut);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.match, c.match);
    EXPECT_EQ(r.right, c.right);
    EXPECT_EQ(r.output, c.output);
    EXPECT_EQ(cut, c.cut);
  }
}

std::vector<std::string> Outputs(const LtsRuleSet& set, char c) {
  std::vector<std::string> out;
  for (const LtsRule& r : set.RulesFor(static_cast<uint8_t>(c))) out.push_back(r.output);
  return out;
}

TEST(LtsRuleFileTest, ConsecutiveLinesFormOneListInFileOrder) {
  LtsRuleSet set;
  std::vector<std::string> notes;
  // The text mixes CR LF, LF and a lone CR as line ends; the expected lists show each of them
  // ending a line.
  set.Parse("(A)E=1\r\n(A)=2\r\n(B)=3\n(C)=4\r(C)H=5\n", &notes);
  EXPECT_EQ(Outputs(set, 'A'), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Outputs(set, 'B'), (std::vector<std::string>{"3"}));
  EXPECT_EQ(Outputs(set, 'C'), (std::vector<std::string>{"4", "5"}));
  EXPECT_EQ(set.size(), 5u);
  EXPECT_TRUE(notes.empty());
}

TEST(LtsRuleFileTest, AStrayLineIsChainedAfterThePreviousLinesRule) {
  LtsRuleSet set;
  std::vector<std::string> notes;
  // The third and fourth rules find the A list already started while the previous accepted rule
  // was a B rule. Both go to the B list, one note each.
  set.Parse("(A)=1\n(B)=2\n(A)E=3\n(A)O=4\n", &notes);
  EXPECT_EQ(Outputs(set, 'A'), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Outputs(set, 'B'), (std::vector<std::string>{"2", "3", "4"}));
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].rfind("line 3: ", 0), 0u) << notes[0];
  EXPECT_EQ(notes[1].rfind("line 4: ", 0), 0u) << notes[1];
}

TEST(LtsRuleFileTest, SkipsLinesThatCannotBeRules) {
  LtsRuleSet set;
  std::vector<std::string> notes;
  set.Parse(
      "\n"          // blank: silently
      "   \n"       // blank: silently
      "| note\n"    // no match
      "()=x\n"      // empty match would never advance
      "(a)=x\n"     // lower case: no list
      "(`A)=x\n"    // grave: no list
      "(~)=x\n"     // tilde: no list
      "(\x01)=x\n"  // control byte
      "(\xE1)=x\n"  // above 95
      "(A)=ok\n",
      &notes);
  EXPECT_EQ(set.size(), 1u);
  EXPECT_EQ(Outputs(set, 'A'), (std::vector<std::string>{"ok"}));
  // The two blank lines add no note, so seven notes come from the third through ninth lines of the
  // text.
  ASSERT_EQ(notes.size(), 7u);
  EXPECT_EQ(notes[0].rfind("line 3: ", 0), 0u) << notes[0];
  EXPECT_EQ(notes[6].rfind("line 9: ", 0), 0u) << notes[6];
}

// Quote and apostrophe lie inside 32 to 95 and get lists; 'a', 0 and 0xFF lie outside, so RulesFor
// returns its empty list.
TEST(LtsRuleFileTest, ListsCoverBlankToUnderscore) {
  LtsRuleSet set;
  set.Parse("( )=b\n(_)=u\n(^)=c\n('A)=a\n(\"U)=u\n", nullptr);
  EXPECT_EQ(Outputs(set, ' ').size(), 1u);
  EXPECT_EQ(Outputs(set, '_').size(), 1u);
  EXPECT_EQ(Outputs(set, '^').size(), 1u);
  EXPECT_EQ(Outputs(set, '\'').size(), 1u);
  EXPECT_EQ(Outputs(set, '"').size(), 1u);
  EXPECT_TRUE(set.RulesFor('a').empty());
  EXPECT_TRUE(set.RulesFor(0xFF).empty());
  EXPECT_TRUE(set.RulesFor(0).empty());
}

TEST(LtsRuleFileTest, ParsingAgainReplacesTheRules) {
  LtsRuleSet set;
  set.Parse("(A)=1\n(B)=2\n", nullptr);
  // Parse starts with Clear, so the A rule from the first call does not survive beside the new B
  // rule.
  set.Parse("(B)=3\n", nullptr);
  EXPECT_TRUE(set.RulesFor('A').empty());
  EXPECT_EQ(Outputs(set, 'B'), (std::vector<std::string>{"3"}));
  set.Clear();
  EXPECT_TRUE(set.empty());
  EXPECT_TRUE(set.RulesFor('B').empty());
}

}  // namespace
}  // namespace pavodin
