/*
 * Parses fuzzed letter-to-sound rules and transcribes up to 64 token lines built from the text
 * with them, using an empty exception table so that only the rules decide.
 */
#include <string>

#include "fuzz/tts_fuzz_input.h"
#include "tts/rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pavodin::FuzzInput in = pavodin::SplitFuzzInput(data, size);
  pavodin::RuleTable rules;
  pavodin::ParseRules(in.file, &rules);
  pavodin::ExceptionTable none;
  pavodin::TtsLines patterns{"555|"};
  size_t start = 0;
  // The "555|" line plus at most 63 pieces of text, each given the prefix "574|"; two adjacent
  // spaces give an empty piece.
  while (start < in.text.size() && patterns.size() < 64) {
    size_t end = in.text.find(' ', start);
    if (end == std::string_view::npos) end = in.text.size();
    patterns.push_back("574|" + std::string(in.text.substr(start, end - start)));
    start = end + 1;
  }
  pavodin::TranscribeTokens(rules, none, patterns);
  return 0;
}
