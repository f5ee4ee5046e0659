// Every fortune of Debian's Brazilian fortunes (package fortunes-br)
// through the front end with the shipped br4 data: every line fits
// MBROLA's line buffer and every pair of neighbouring phonemes, pauses
// included, is in the database. A missing pair stops MBROLA, and the whole
// utterance is lost.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/text_encoding.h"
#include "tts/front_end.h"
#include "tts/pho_lines.h"
#include "tts/recording_tts_messages.h"
#include "build_paths.h"

namespace pavodin {
namespace {

constexpr char kFortunes[] = "/usr/share/games/fortunes/brasil";

// The fortunes of a fortune file: texts between lines of "%".
std::vector<std::string> ReadFortunes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> fortunes;
  std::string line, fortune;
  while (std::getline(in, line)) {
    if (line == "%") {
      fortunes.push_back(fortune);
      fortune.clear();
    } else {
      fortune += line + "\n";
    }
  }
  if (!fortune.empty()) fortunes.push_back(fortune);
  return fortunes;
}

TEST(PhoCorpus, EveryFortuneReachesMbrolaWhole) {
  const std::vector<std::string> fortunes = ReadFortunes(kFortunes);
  ASSERT_GT(fortunes.size(), 2000u) << kFortunes << ": install fortunes-br";
  TtsFrontEnd engine;
  DiskFileSystem fs;
  RecordingTtsMessages messages;
  std::string err;
  ASSERT_TRUE(engine.Load(fs, TtsDataFilesIn(std::string(PAVODIN_SOURCE_DATA_DIR) + "/tts/br4"),
                          messages, &err))
      << err;
  int faulty = 0;
  for (const std::string& fortune : fortunes) {
    const TtsLines pho = engine.Run(Utf8ToCp1252(fortune), 1.0, 0.8).pho;
    std::string missing = FirstMissingPair(engine.diphones(), pho);
    size_t longest = 0;
    for (const std::string& line : pho) longest = std::max(longest, line.size());
    if (missing.empty() && longest <= kMaxPhoLineLength) continue;
    // A few examples are enough to find the cause; the count shows the size.
    if (++faulty <= 5) {
      ADD_FAILURE() << "pair " << (missing.empty() ? "none" : missing) << ", longest line "
                    << longest << " bytes, in:\n" << fortune;
    }
  }
  EXPECT_EQ(faulty, 0) << "of " << fortunes.size() << " fortunes";
}

}  // namespace
}  // namespace pavodin
