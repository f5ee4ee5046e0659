/*
 * Runs SynthesizedRuns over a table of lines. A hyphen, an apostrophe, a digit or a carriage
 * return splits or ends a run, and a high byte counts as a letter. Empty lines and lines of blanks
 * and signs give no runs.
 */
#include "tools/voicebuild/word_runs.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

using Runs = std::vector<std::string>;

TEST(WordRunsTest, SplitsWhereTheSpeakingOperationsSayCharacters) {
  const std::pair<std::string, Runs> cases[] = {
      {"casa", {"casa"}},
      {"guarda-chuva", {"guarda", "chuva"}},
      {"d'\xE1gua", {"d", "\xE1gua"}},  // d'água: the apostrophe is said apart
      {"S\xE3o Paulo", {"S\xE3o Paulo"}},
      {"1\xBA", {"\xBA"}},
      {"", {}},
      {" - ", {}},
      {"abc\r", {"abc"}},
  };
  for (const auto& [line, runs] : cases) EXPECT_EQ(SynthesizedRuns(line), runs) << line;
}

}  // namespace
}  // namespace pavodin
