// The lines the shipped br4 data give for inputs that once stopped MBROLA:
// pairs the database lacks, and lines longer than MBROLA reads.

#include <gtest/gtest.h>

#include <memory>

#include "platform/text_encoding.h"
#include "tts/front_end.h"
#include "tts/pho_lines.h"
#include "tts/recording_tts_messages.h"
#include "build_paths.h"

namespace pavodin {
namespace {

class Br4PhoLinesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = std::make_unique<TtsFrontEnd>();
    DiskFileSystem fs;
    RecordingTtsMessages messages;
    std::string err;
    ASSERT_TRUE(engine_->Load(fs, TtsDataFilesIn(std::string(PAVODIN_SOURCE_DATA_DIR) + "/tts/br4"),
                              messages, &err))
        << err;
  }
  static void TearDownTestSuite() { engine_.reset(); }

  // The phonemes MBROLA would be given, blank-separated.
  static std::string Phonemes(const TtsLines& pho) {
    std::string out;
    for (const std::string& line : pho) {
      if (line.empty() || line[0] == ';') continue;
      if (!out.empty()) out += ' ';
      out += line.substr(0, line.find(' '));
    }
    return out;
  }

  static std::unique_ptr<TtsFrontEnd> engine_;
};

std::unique_ptr<TtsFrontEnd> Br4PhoLinesTest::engine_;

TEST_F(Br4PhoLinesTest, MissingPairsGetABridgeThatJoins) {
  struct Case {
    const char* text;  // UTF-8
    const char* phonemes;
  };
  const Case cases[] = {
      // "r2-s2" and "_-s2" are missing: "y" joins both.
      {"superstição", "_ s u p e r2 y s2 t i s @ _"},
      {"perspectiva", "_ p e r2 y s2 p e k t i v a _"},
      {"Peters", "_ p e t e r2 y s2 _"},
      // "j-r2", "y-r2" and "_-r2" are missing: the variant "r", which ends
      // through "y" as "r-_" is missing too.
      {"Jr.", "_ j y r y _ _ _"},
      // The usual bridge where it joins: "y" after "b", "_" after "r2".
      {"Bob Dylan", "_ b o b y d y i l an _"},
      {"mar uma", "_ m a r2 _ u m a _"},
  };
  for (const Case& c : cases) {
    TtsLines pho = engine_->Run(Utf8ToCp1252(c.text)).pho;
    EXPECT_EQ(Phonemes(pho), c.phonemes) << c.text;
    EXPECT_EQ(FirstMissingPair(engine_->diphones(), pho), "") << c.text;
  }
}

TEST_F(Br4PhoLinesTest, HugeWordsKeepEveryLineShort) {
  std::string word;
  while (word.size() < 2000) word += "abacaxi";
  std::string consonants;
  while (consonants.size() < 400) consonants += "bcdfghjklmnpqrstvwxz";
  for (const std::string& text : {word, consonants, "Ele disse " + word + " e " + consonants + "."}) {
    TtsLines pho = engine_->Run(text).pho;
    size_t longest = 0;
    for (const std::string& line : pho) longest = std::max(longest, line.size());
    EXPECT_LE(longest, kMaxPhoLineLength) << text.substr(0, 20);
    EXPECT_LT(longest + 2, 1024u) << "with its CR LF, under MBROLA's line buffer";
    EXPECT_EQ(FirstMissingPair(engine_->diphones(), pho), "") << text.substr(0, 20);
    EXPECT_GT(pho.size(), 400u) << "the word is still read";
  }
}

}  // namespace
}  // namespace pavodin
