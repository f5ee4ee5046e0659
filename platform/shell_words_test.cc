/*
 * Checks the splitter against a table of inputs, expected words and well-formedness, and checks
 * that quoting any word, including empty, blank-holding and non-ASCII ones, reads back as that one
 * word.
 */
#include "platform/shell_words.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

TEST(SplitShellWords, SplitsAsAShellDoesWithoutExpanding) {
  struct Case {
    const char* text;
    std::vector<std::string> want;
    bool well_formed;
  } cases[] = {
      {"", {}, true},
      {"  \t ", {}, true},
      {"-n  /tmp/f.ini", {"-n", "/tmp/f.ini"}, true},
      {"'/a b/c' d", {"/a b/c", "d"}, true},
      {"\"/a b/$HOME\" x", {"/a b/$HOME", "x"}, true},
      {"\"a \\\"q\\\" \\n\"", {"a \"q\" \\n"}, true},
      {"a\\ b c", {"a b", "c"}, true},
      {"'' x", {"", "x"}, true},
      {"pre'mid dle'post", {"premid dlepost"}, true},
      {"'it'\\''s'", {"it's"}, true},
      {"'open quote", {"open quote"}, false},
      {"\"open quote", {"open quote"}, false},
      {"ends\\", {"ends\\"}, false},
  };
  for (const Case& c : cases) {
    // Starting non-empty shows that each call clears what words held before.
    std::vector<std::string> words{"left over"};
    EXPECT_EQ(SplitShellWords(c.text, &words), c.well_formed) << c.text;
    EXPECT_EQ(words, c.want) << c.text;
  }
}

TEST(ShellQuote, EveryWordReadsBackAsItself) {
  const std::string words[] = {"/home/ana/.config/pavodin/fenditra.ini",
                               "/home/ana/meus documentos/f.ini",
                               "it's",
                               "",
                               "a\"b\\c$d`e",
                               "tab\there\nline",
                               "caf\xE9"};
  for (const std::string& w : words) {
    std::vector<std::string> back;
    // The quoted text must also count as well formed.
    EXPECT_TRUE(SplitShellWords(ShellQuote(w), &back)) << w;
    EXPECT_EQ(back, std::vector<std::string>{w}) << w;
  }
  // A word of safe characters only comes back unquoted.
  EXPECT_EQ(ShellQuote("/home/ana/fenditra.ini"), "/home/ana/fenditra.ini");
}

}  // namespace
}  // namespace pavodin
