// The generated recording set in the build tree's data directory: every file
// the program can ask for is there, is 8-bit mono 11,025 Hz RIFF/WAVE, and
// says something. The names come from the program's own tables, not from the
// set the generator works from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/messages.h"
#include "app/recording_set.h"
#include "engines/wave/pcm_convert.h"
#include "platform/wave_riff.h"
#include "speech/recorded_words.h"
#include "speech/shared_prompts.h"
#include "build_paths.h"

namespace pavodin {
namespace {

const std::string kData = PAVODIN_BUILD_DATA_DIR;

// A recording quieter than this (deviation from 128) is taken for silence.
constexpr int kAudiblePeak = 40;

// Checks one file; `max_samples` bounds its length.
void ExpectRecording(const std::string& relative, size_t max_samples) {
  SCOPED_TRACE(relative);
  std::ifstream in(kData + "/" + relative, std::ios::binary);
  ASSERT_TRUE(in) << "missing";
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  WaveData w;
  ASSERT_TRUE(WavParseImage(bytes.data(), bytes.size(), &w)) << "not RIFF/WAVE";
  EXPECT_EQ(w.format.rate, kRecordingRate);
  EXPECT_EQ(w.format.bits, 8);
  EXPECT_EQ(w.format.channels, 1);
  EXPECT_EQ(w.length, w.declared_length) << "data chunk cut short";
  // Read as the number reader reads it: samples right after a 44-byte header.
  EXPECT_EQ(w.samples, bytes.data() + kWaveHeaderSize);
  // At least 50 ms of sound.
  EXPECT_GE(w.length, static_cast<size_t>(kRecordingRate / 20));
  EXPECT_LE(w.length, max_samples);
  int peak = 0;
  for (size_t i = 0; i < w.length; ++i) peak = std::max(peak, std::abs(w.samples[i] - 128));
  EXPECT_GE(peak, kAudiblePeak) << "silent";
}

TEST(RecordedFilesTest, EveryByteHasItsLetterFile) {
  for (int c = 0; c < 256; ++c)
    ExpectRecording("som/letras/_" + std::to_string(c) + ".wav", 3 * kRecordingRate);
}

TEST(RecordedFilesTest, EveryNumberDateAndTimeWordHasItsFile) {
  // Words are joined into one 30,000-byte play buffer (2.7 s): each must
  // leave room for others.
  for (const RecordedWord& w : RecordedWordList())
    ExpectRecording("som/letras/" + w.name + ".wav", kRecordingRate * 3 / 2);
}

TEST(RecordedFilesTest, SharedPromptsArePresent) {
  for (const RecordedWord& w : SharedPromptList())
    ExpectRecording("som/letras/" + w.name + ".wav", kRecordingRate);
  ExpectRecording("som/letras/" + std::string(kMinusPrompt) + ".wav", kRecordingRate);
  ExpectRecording("som/letras/" + std::string(kZeroPrompt) + ".wav", kRecordingRate);
}

TEST(RecordedFilesTest, EveryCatalogueKeyHasItsPrompt) {
  ASSERT_FALSE(MessageCatalogue().empty());
  for (const CatalogueEntry& e : MessageCatalogue())
    ExpectRecording("som/pavodin/" + std::string(e.key) + ".wav", 10 * kRecordingRate);
}

}  // namespace
}  // namespace pavodin
