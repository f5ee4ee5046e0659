/*
 * Tests TtsEngine against an MBROLA double, reached once as a loaded library and once as a
 * separate program. The fixture records the lines the double received, the sound written to the
 * device and the block sizes. The parameterized tests check line order, skipped empty lines, block
 * sizes and padding, and that sound is never reshaped. RecordingBackend then checks the exact call
 * sequence for start, speaking, closing and failure, which the doubles cannot show.
 */
#include "tts/tts_engine.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tts/mbrola_program.h"
#include "platform/shared_library.h"
#include "testing/tts_engine_fixture.h"
#include "tts/mbrola_binding.h"
#include "mbrola_doubles.h"

namespace pavodin {
namespace {

enum class Double { kLibrary, kProgram };

std::string DoubleName(const ::testing::TestParamInfo<Double>& info) {
  return info.param == Double::kLibrary ? "Library" : "Program";
}

// The fixture's loader builds the backend from the test parameter each time the engine starts.
class TtsEngineTest : public ::testing::TestWithParam<Double> {
 protected:
  TtsEngineTest()
      : fixture(::testing::TempDir(), [this]() -> std::unique_ptr<MbrolaBackend> {
          if (GetParam() == Double::kLibrary) return LoadMbrolaLibrary(&libraries, PAVODIN_MBROLA_DOUBLE_LIBRARY);
          return std::make_unique<MbrolaProgram>(PAVODIN_MBROLA_DOUBLE_PROGRAM);
        }) {}

  // Every parameterized test begins with an engine that started successfully.
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(fixture.Start(&err)) << err;
  }

  bool program() const { return GetParam() == Double::kProgram; }

  // The records the stand-in keeps for `lines` sent as one utterance: the
  // library is given CR LF endings, the program plain lines and "#".
  std::vector<std::string> Records(const std::vector<std::string>& lines) const {
    std::vector<std::string> out;
    // The "\\r" is a literal backslash and r, the form in which the double records the CR LF it
    // received.
    for (const std::string& l : lines) out.push_back(program() ? l : l + "\\r");
    if (program()) out.push_back("#");
    return out;
  }

  // The double's sample count for each line is summed, with negative counts taken as zero.
  static long SamplesOf(const std::vector<std::string>& lines) {
    long n = 0;
    for (const std::string& l : lines) n += std::max(0L, MbrolaDoubleLineSamples(l));
    return n;
  }

  // The sound is the stand-in's first `samples` samples, then at most the
  // silence that brings a short last block to 256 bytes (where the last block
  // ends depends on how the program's output came through its pipe).
  static void ExpectDoubleSound(const std::vector<uint8_t>& sound, long samples, const std::string& what) {
    const std::vector<uint8_t> expected = TtsEngineFixture::DoubleSound(samples);
    ASSERT_GE(sound.size(), expected.size()) << what;
    EXPECT_LT(sound.size() - expected.size(), 256u) << what;
    const auto diff = std::mismatch(expected.begin(), expected.end(), sound.begin());
    EXPECT_EQ(diff.first, expected.end()) << what << ": differs from byte " << (diff.first - expected.begin());
    EXPECT_TRUE(std::all_of(sound.begin() + static_cast<long>(expected.size()), sound.end(),
                            [](uint8_t b) { return b == 0; }))
        << what;
  }

  // This checks the engine's block rules: every block is under 16000 bytes, and the last is at
  // least 256 bytes.
  void ExpectBlocksOfHalfASecond() {
    const std::vector<size_t> sizes = fixture.BlockSizes();
    ASSERT_FALSE(sizes.empty());
    for (size_t s : sizes) EXPECT_LT(s, 16000u);
    EXPECT_GE(sizes.back(), 256u);
  }

  DlSharedLibraries libraries;
  TtsEngineFixture fixture;
};

// The expected lines come from running the same front end separately and applying SpeakLines'
// rule: empty lines are dropped except the last. Only the first 2 * samples bytes are compared,
// because padding may follow.
TEST_P(TtsEngineTest, SentenceGoesLineByLineWithAFlushAfterTheLast) {
  TtsFrontEnd front_end;
  std::string err;
  RecordingTtsMessages messages;
  ASSERT_TRUE(front_end.Load(fixture.disk, TtsEngineFixture::DataFiles(), messages, &err)) << err;
  const std::string text = "Bom dia, Maria. O documento est\xE1 pronto.";
  TtsLines lines = front_end.Run(text).pho;
  ASSERT_GT(lines.size(), 5u);

  EXPECT_TRUE(fixture.engine->TtsSpeak(text));

  TtsLines sent;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty() || i + 1 == lines.size()) sent.push_back(lines[i]);
  EXPECT_EQ(fixture.Lines(), Records(sent));
  const long samples = SamplesOf(sent);
  const std::vector<uint8_t> sound = fixture.Sound();
  ASSERT_GE(sound.size(), 2 * static_cast<size_t>(samples));
  EXPECT_TRUE(std::equal(sound.begin(), sound.begin() + 2 * samples, TtsEngineFixture::DoubleSound(samples).begin()));
  ExpectBlocksOfHalfASecond();
}

// Trace: the sent lines are "_ 50", "a 100" and the final "". That is 150 ms at 16 samples per ms,
// so 2400 samples. The final block is already over 256 bytes, so no padding is added.
TEST_P(TtsEngineTest, EmptyLinesAreSkippedExceptTheLast) {
  EXPECT_TRUE(fixture.engine->SpeakLines({"", "_ 50", "", "a 100", "", ""}));
  EXPECT_EQ(fixture.Lines(), Records({"_ 50", "a 100", ""}));
  EXPECT_EQ(fixture.Sound(), TtsEngineFixture::DoubleSound(150 * 16));
}

// Each case must span several blocks. "a 3000" yields 48000 samples, 96000 bytes from a single
// phoneme, more than one block holds, which exercises the splitting in Deliver.
TEST_P(TtsEngineTest, LongUtteranceReachesThePlayerInBlocksUnderHalfASecond) {
  struct Case {
    const char* name;
    TtsLines lines;
  };
  const Case cases[] = {
      {"many phonemes", TtsLines(40, "a 100 50 120")},
      {"one phoneme of three seconds", {"a 3000", "_ 30"}},
      {"odd lengths", {"a 333", "e 517", "i 1001", "o 7", "_ 2"}},
  };
  for (const Case& c : cases) {
    fixture.MarkSound();
    EXPECT_TRUE(fixture.engine->SpeakLines(c.lines)) << c.name;
    const long samples = SamplesOf(c.lines);
    ExpectDoubleSound(fixture.Sound(), samples, c.name);
    ExpectBlocksOfHalfASecond();
    EXPECT_GT(fixture.BlockSizes().size(), 1u) << c.name;
  }
}

// "a 5" is 5 ms, so 80 samples or 160 bytes. That is under kMinLastBlock, so the block is
// zero-filled to 256 bytes.
TEST_P(TtsEngineTest, ShortUtteranceIsPlayedAs256BytesEndingInSilence) {
  EXPECT_TRUE(fixture.engine->SpeakLines({"a 5"}));
  ASSERT_EQ(fixture.BlockSizes(), std::vector<size_t>{256});
  std::vector<uint8_t> expected = TtsEngineFixture::DoubleSound(80);
  expected.resize(256, 0);
  EXPECT_EQ(fixture.Sound(), expected);
}

// HandOver always passes Shaping::kAsMade, so the speech shaping setting must not change the 16000
// Hz 16-bit mono format.
TEST_P(TtsEngineTest, SpeechShapingLeavesTheSoundAsMade) {
  for (bool on : {true, false}) {
    fixture.sound.SetSpeechShaping(on, on);
    fixture.MarkSound();
    EXPECT_TRUE(fixture.engine->TtsSpeak("Sim."));
    ASSERT_FALSE(fixture.host.device.written.empty());
    // Neither sped up (24000 Hz) nor cut (8-bit).
    for (const auto& block : fixture.host.device.written) EXPECT_EQ(block.format, (SoundFormat{16000, 16, 1}));
  }
}

// TrimControls leaves each of these texts empty, so TtsSpeak returns true before touching MBROLA
// or the device.
TEST_P(TtsEngineTest, BlankTextCallsNothing) {
  for (const char* text : {"", "   ", " \t\r\n\x01 "}) EXPECT_TRUE(fixture.engine->TtsSpeak(text));
  EXPECT_TRUE(fixture.Lines().empty());
  EXPECT_TRUE(fixture.host.device.written.empty());
}

INSTANTIATE_TEST_SUITE_P(Doubles, TtsEngineTest, ::testing::Values(Double::kLibrary, Double::kProgram), DoubleName);

// This test is library only. The double reports an error after the "ERRO" line, so SpeakLines
// returns false. The reset then discards "a 100", and the later lines still sound.
TEST(TtsEngineLibraryTest, ErrorAfterALineResetsAndTheRestIsStillSent) {
  DlSharedLibraries libraries;
  TtsEngineFixture fixture(::testing::TempDir(),
                           [&] { return LoadMbrolaLibrary(&libraries, PAVODIN_MBROLA_DOUBLE_LIBRARY); });
  ASSERT_TRUE(fixture.Start());
  EXPECT_FALSE(fixture.engine->SpeakLines({"a 100", "ERRO 50", "b 100", "_ 50"}));
  EXPECT_EQ(fixture.Lines(), (std::vector<std::string>{"a 100\\r", "ERRO 50\\r", "b 100\\r", "_ 50\\r"}));
  // The reset dropped what came before the error; the rest sounds.
  EXPECT_EQ(fixture.Sound(), TtsEngineFixture::DoubleSound(150 * 16));
  // The next utterance succeeds because each SpeakLines call resets MBROLA and starts with a fresh
  // result.
  EXPECT_TRUE(fixture.engine->SpeakLines({"a 10"}));
}

// A back end that records its calls, for what the doubles cannot show.
class RecordingBackend : public MbrolaBackend {
 public:
  // `init_result` lets a test make Init fail. The destructor records "unloaded" to show when the
  // engine releases the backend.
  explicit RecordingBackend(std::vector<std::string>* calls, int init_result = 0)
      : calls_(calls), init_result_(init_result) {}
  ~RecordingBackend() override { calls_->push_back("unloaded"); }
  int Init(const std::string& database) override {
    calls_->push_back("init " + database);
    return init_result_;
  }
  void SetNoError(int n) override { calls_->push_back("noerror " + std::to_string(n)); }
  void Reset() override { calls_->push_back("reset"); }
  void Write(const std::string& line) override { calls_->push_back("write " + line); }
  int LastError() override { return 0; }
  void Flush() override { calls_->push_back("flush"); }
  // Returning 0 ends the read loop of each line after a single read.
  int Read(int16_t*, int capacity) override {
    calls_->push_back("read " + std::to_string(capacity));
    return 0;
  }
  void Close() override { calls_->push_back("close"); }

 private:
  std::vector<std::string>* calls_;
  int init_result_;
};

// With no registry path found, the database path becomes the mapped morentts/br4 folder under the
// fixture's data directory. The trailing empty line is still written, and it is followed by a
// flush. Closing calls Close before the backend is destroyed.
TEST(TtsEngineStartTest, WithoutARegisteredDatabaseTheSuiteFolderIsUsed) {
  std::vector<std::string> calls;
  TtsEngineFixture fixture("/nonexistent-dir", [&] { return std::make_unique<RecordingBackend>(&calls); });
  ASSERT_TRUE(fixture.Start());
  EXPECT_EQ(calls, (std::vector<std::string>{"init /nonexistent-dir/morentts/br4", "noerror 1"}));
  calls.clear();
  EXPECT_TRUE(fixture.engine->SpeakLines({"a 10", ""}));
  EXPECT_EQ(calls, (std::vector<std::string>{"reset", "write a 10\r\n", "read 16000", "write \r\n", "flush",
                                             "read 16000"}));
  calls.clear();
  fixture.engine->TtsClose();
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "unloaded"}));
  EXPECT_FALSE(fixture.engine->started());
}

// Starting again first closes the running backend. The new one then fails Init and is released at
// once, so the engine is left unstarted and TtsSpeak answers false.
TEST(TtsEngineStartTest, RegisteredDatabaseIsOpenedAndFailuresReleaseMbrola) {
  std::vector<std::string> calls;
  int init_result = 0;
  TtsEngineFixture fixture(::testing::TempDir(),
                           [&] { return std::make_unique<RecordingBackend>(&calls, init_result); });
  ASSERT_TRUE(fixture.Start());
  EXPECT_EQ(calls.front(), "init " + fixture.database);

  calls.clear();
  init_result = -1;
  EXPECT_FALSE(fixture.Start());
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "unloaded", "init " + fixture.database, "unloaded"}));
  EXPECT_FALSE(fixture.engine->started());
  EXPECT_FALSE(fixture.engine->TtsSpeak("Sim."));
}

// A loader that returns null fails with a reason. The empty database argument defaults to "br4". A
// missing abbreviations file fails with a reason that names that file.
TEST(TtsEngineStartTest, MissingSynthesizerOrDataFileFails) {
  TtsEngineFixture none(::testing::TempDir(), [] { return nullptr; });
  std::string err;
  EXPECT_FALSE(none.Start(&err));
  EXPECT_FALSE(err.empty());

  std::vector<std::string> calls;
  TtsEngineFixture fixture(::testing::TempDir(), [&] { return std::make_unique<RecordingBackend>(&calls); });
  const TtsDataFiles f = TtsEngineFixture::DataFiles();
  const Status started =
      fixture.engine->TtsStart("", f.rules, f.exceptions, "/nonexistent/portug.abr", f.prosody, f.diphones);
  EXPECT_FALSE(started.ok());
  EXPECT_NE(started.why().find("portug.abr"), std::string::npos) << started.why();
}

}  // namespace
}  // namespace pavodin
