/*
 * Tests WAVE parsing against many chunk layouts, every truncated prefix of a file and formats that
 * cannot be heard. Also checks the written header byte for byte and walks the piece lengths a file
 * is played in.
 */
#include "platform/wave_riff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/wave_test_host.h"

namespace pavodin {
namespace {

bool Parse(const std::string& bytes, WaveData* w) {
  return WavParseImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), w);
}

// The RIFF size counts "WAVE" and the chunks; riff gives the first four bytes, so "riff" and
// "RIFX" can be tried.
std::string Riff(const std::string& chunks, const std::string& riff = "RIFF") {
  return riff + Le32Bytes(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

TEST(WaveRiffTest, ReadsTheChunkLayouts) {
  // One format body for all cases, so each case that parses must give mono 11025 Hz 8-bit.
  const std::string fmt = WaveChunk("fmt ", FmtBody(1, 11025, 8));
  const std::string data = WaveChunk("data", "abcdef");
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    std::string samples;
  } cases[] = {
      {"canonical", Riff(fmt + data), true, "abcdef"},
      {"identifiers in any case", Riff(WaveChunk("FMT ", FmtBody(1, 11025, 8)) +
                                       WaveChunk("Data", "abcdef"), "riff"), true, "abcdef"},
      {"LIST between fmt and data", Riff(fmt + WaveChunk("LIST", "INFOxxxx") + data), true,
       "abcdef"},
      {"odd chunk has no pad byte", Riff(fmt + WaveChunk("junk", "123") + data), true, "abcdef"},
      {"long format body", Riff(WaveChunk("fmt ", FmtBody(1, 11025, 8) + "\0\0") + data), true,
       "abcdef"},
      {"chunk before fmt", Riff(WaveChunk("LIST", "INFO") + fmt + data), false, ""},
      {"not RIFF", Riff(fmt + data, "RIFX"), false, ""},
      {"format body too short for the format", Riff(WaveChunk("fmt ", FmtBody(1, 11025, 8).substr(0, 14)) + data),
       false, ""},
      {"no data chunk", Riff(fmt + WaveChunk("LIST", "INFO")), false, ""},
      {"skipped chunk longer than the file", Riff(fmt) + "LIST" + Le32Bytes(100) + "xx", false, ""},
      {"format body longer than the file", Riff("fmt " + Le32Bytes(40) + FmtBody(1, 11025, 8)),
       false, ""},
      {"data cut short plays what is there", Riff(fmt) + "data" + Le32Bytes(0xFFFFFFFF) + "xyz",
       true, "xyz"},
      {"empty", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveData w;
    ASSERT_EQ(Parse(c.bytes, &w), c.ok);
    // A refused layout has no samples or format to check.
    if (!c.ok) continue;
    // The samples are compared through the pointer and length, clipped to what is present.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.samples), w.length), c.samples);
    EXPECT_EQ(w.format, (SoundFormat{11025, 8, 1}));
  }
}

TEST(WaveRiffTest, WritesTheCanonicalHeaderWithEitherBlockAlignment) {
  struct Case {
    uint16_t block_align;
    uint8_t declared;
  } cases[] = {{1, 1}, {2, 2}};  // the suite's own images say 1; files for others the truth
  // Block alignment 1 and 2 must each land at byte 32 as given.
  for (const Case& c : cases) {
    uint8_t h[44];
    // 1000 bytes at 16000 Hz, 16-bit mono: RIFF size 1036 is 0x040C, rate 0x3E80, byte rate 32000
    // is 0x7D00, data size 0x03E8.
    WriteWaveHeader(h, 1000, 16000, 16, 1, c.block_align);
    const uint8_t expected[44] = {'R', 'I', 'F', 'F', 0x0C, 0x04, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                  16,  0,   0,   0,   1,    0,    1, 0, 0x80, 0x3E, 0, 0, 0x00, 0x7D, 0, 0,
                                  c.declared, 0, 16, 0, 'd', 'a', 't', 'a', 0xE8, 0x03, 0, 0};
    EXPECT_EQ(std::memcmp(h, expected, 44), 0) << c.block_align;
    WaveData w;
    // The header alone parses: declared length 1000, no samples present.
    ASSERT_TRUE(WavParseImage(h, sizeof h, &w));
    EXPECT_EQ(w.format.rate, 16000);
    EXPECT_EQ(w.declared_length, 1000u);
  }
}

TEST(WaveRiffTest, TakesRateBitsAndChannelsFromTheFormat) {
  WaveData w;
  ASSERT_TRUE(Parse(MakeWave(2, 44100, 16, std::string(8, 'x')), &w));
  EXPECT_EQ(w.format, (SoundFormat{44100, 16, 2}));
  EXPECT_EQ(w.declared_length, 8u);
}

TEST(WaveRiffTest, EveryPrefixOfAFileIsSafeAndOnlyLongOnesParse) {
  const std::string file = Riff(WaveChunk("fmt ", FmtBody(1, 11025, 8)) +
                                WaveChunk("LIST", "INFO") + WaveChunk("data", "0123456789"));
  // Offset of the first sample, just after the data chunk's header.
  const size_t data_header_end = file.size() - 10;
  for (size_t n = 0; n <= file.size(); ++n) {
    // A copy of exactly n bytes, so the sanitizer sees any read past it.
    std::vector<uint8_t> prefix(file.begin(), file.begin() + n);
    WaveData w;
    const bool ok = WavParseImage(prefix.data(), prefix.size(), &w);
    // Parsing succeeds only once the data chunk's header is whole; each later byte adds one to
    // length.
    EXPECT_EQ(ok, n >= data_header_end) << n;
    if (ok) {
      // n equal to data_header_end gives 0 sample bytes, the full file 10.
      EXPECT_EQ(w.length, n - data_header_end);
    }
  }
}

TEST(WaveRiffTest, OnlySoundThatCanBeHeardIsPlayable) {
  std::string compressed = MakeWave(1, 11025, 8, "abcd");
  // Bytes 20 and 21 hold the format tag; any tag but 1 or 0xFFFE is refused.
  compressed[20] = 0x55;  // the format tag of MP3
  std::string extensible = MakeWave(2, 48000, 16, std::string(8, 'x'));
  extensible[20] = static_cast<char>(0xFE);
  // 0xFFFE written little-endian: extensible, accepted as PCM.
  extensible[21] = static_cast<char>(0xFF);
  struct Case {
    const char* name;
    std::string bytes;
    bool playable;
  } cases[] = {
      {"8-bit mono", MakeWave(1, 11025, 8, "abcd"), true},
      {"16-bit stereo", MakeWave(2, 44100, 16, std::string(4, 'x')), true},
      {"extensible PCM", extensible, true},
      {"one 8-bit sample", MakeWave(1, 8000, 8, "a"), true},
      {"empty file", "", false},
      {"RIFF alone", "RIFF", false},
      {"no samples", MakeWave(1, 11025, 8, ""), false},
      {"less than one 16-bit stereo frame", MakeWave(2, 11025, 16, "abc"), false},
      {"compressed", compressed, false},
      {"24 bits", MakeWave(1, 11025, 24, "abcdef"), false},
      {"no channels", MakeWave(0, 11025, 8, "abcd"), false},
      {"six channels", MakeWave(6, 11025, 8, "abcdef"), false},
      {"rate 0", MakeWave(1, 0, 8, "abcd"), false},
      {"rate beyond any device", MakeWave(1, 1000000, 8, "abcd"), false},
  };
  // Unparsable images count as unplayable; the rest each break one rule of WavPlayable: tag, bits,
  // channels, rate or a whole frame.
  for (const Case& c : cases) {
    EXPECT_EQ(WavPlayableImage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.playable)
        << c.name;
  }
}

TEST(WaveRiffTest, FilePiecesKeepTheLastPieceAtLeast256Bytes) {
  struct Case {
    uint32_t total;
    std::vector<size_t> pieces;
  } cases[] = {
      {0, {}},
      {100, {100}},
      {65534, {65534}},
      {65535, {65278, 257}},
      {65600, {65278, 322}},
      {65789, {65278, 511}},
      {65790, {65534, 256}},
      {131068, {65534, 65534}},
      {131069, {65534, 65278, 257}},
  };
  for (const Case& c : cases) {
    std::vector<size_t> pieces;
    // Takes piece after piece until nothing remains: 131069 gives 65534, leaving 65535, which
    // splits 65278 + 257.
    for (uint32_t rest = c.total; rest > 0;) {
      const size_t piece = WavFilePieceLength(rest);
      pieces.push_back(piece);
      // The cast is exact since a piece is at most 65534.
      rest -= static_cast<uint32_t>(piece);
    }
    EXPECT_EQ(pieces, c.pieces) << c.total;
  }
}

}  // namespace
}  // namespace pavodin
