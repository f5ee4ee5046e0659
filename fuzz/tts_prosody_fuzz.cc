#include <string>

#include "tts/diphones.h"
#include "fuzz/tts_fuzz_input.h"
#include "tts/pho_lines.h"
#include "tts/prosody.h"
#include "tts/recording_tts_messages.h"
#include "tts/tokens.h"

// The file is what is fuzzed here; a few sentences of text are enough to
// carry its patterns, durations and pitch levels into the lines.
constexpr size_t kMostText = 400;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pavodin;
  FuzzInput in = SplitFuzzInput(data, size);
  ProsodyConfig config;
  RecordingTtsMessages messages;
  ParseProsody(in.file, messages, &config);
  TtsLines patterns = AssignPatterns(config, SplitTokens(config, in.text.substr(0, kMostText)));
  TtsLines phonemes;
  phonemes.reserve(patterns.size() * 5);
  for (const std::string& p : patterns) {
    phonemes.push_back(";" + p);
    phonemes.push_back("a");
    phonemes.push_back(">e");
    phonemes.push_back("_ 20");
    phonemes.push_back("");
  }
  // The pairs of the phonemes above, so that every one is written with the
  // durations and pitch targets the file gives it.
  static const DiphoneList diphones = [] {
    DiphoneList list;
    ParseDiphones("_ a\na e\ne _\n_ _\n", &list);
    return list;
  }();
  std::string current;
  BuildPhoLines(config, diphones, phonemes, 1.0, 1.0, &current);
  return 0;
}
