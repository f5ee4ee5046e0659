/*
 * Exercises each conversion step on small known inputs: the resampler's gain in and beyond the
 * pass band and its output lengths, trimming at zero crossings, peak scaling, rounding to unsigned
 * 8 bits, and a wave file read back through the parser, then the whole recording chain.
 */
#include "engines/wave/pcm_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/wave_riff.h"

namespace pavodin {
namespace {

// Rounds each sample to the nearest integer; callers keep the amplitude inside the int16 range.
std::vector<int16_t> Sine(double hz, int rate, int count, double amplitude) {
  std::vector<int16_t> s;
  for (int i = 0; i < count; ++i)
    s.push_back(static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate))));
  return s;
}

// Root mean square of the middle half, away from the filter's edge effects.
double MiddleRms(const std::vector<int16_t>& s) {
  double sum = 0;
  // For 11,025 samples this measures indices 2,756 up to 8,267.
  const size_t a = s.size() / 4, b = s.size() * 3 / 4;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(b - a));
}

TEST(PcmConvertTest, HalvingTheRateKeepsThePassBandAndRemovesWhatWouldFoldBack) {
  struct Case {
    double hz;
    double min_gain, max_gain;
  } cases[] = {
      {300, 0.98, 1.02},
      {1000, 0.98, 1.02},
      {4000, 0.95, 1.02},
      // Above the new Nyquist frequency (5,512 Hz): dropping every other
      // sample would bring these back at 11,025 - f with full strength.
      {6500, 0.0, 0.01},
      {8000, 0.0, 0.005},
      {10000, 0.0, 0.005},
  };
  for (const Case& c : cases) {
    const std::vector<int16_t> in = Sine(c.hz, 22050, 22050, 10000);
    const std::vector<int16_t> out = Resample(in, 22050, 11025);
    // Halving gives up 1 and down 2, so the count is (22,050 + 1) / 2 = 11,025 in integer
    // division.
    EXPECT_EQ(out.size(), 11025u) << c.hz;
    // Both signals are sines of one frequency, so the RMS ratio is the amplitude gain.
    const double gain = MiddleRms(out) / MiddleRms(in);
    EXPECT_GE(gain, c.min_gain) << c.hz << " Hz";
    EXPECT_LE(gain, c.max_gain) << c.hz << " Hz";
  }
}

TEST(PcmConvertTest, ResamplesOtherRatiosToTheRightLength) {
  const std::vector<int16_t> in = Sine(440, 16000, 1600, 8000);
  const std::vector<int16_t> out = Resample(in, 16000, 11025);
  EXPECT_EQ(out.size(), 1103u);  // 1600 × 11025 / 16000, rounded up
  EXPECT_NEAR(MiddleRms(out), MiddleRms(in), MiddleRms(in) * 0.03);
  // Doubling the rate gives up 2 and down 1, so 1,600 × 2 = 3,200 samples.
  EXPECT_EQ(Resample(in, 11025, 22050).size(), 3200u);
  EXPECT_TRUE(Resample({}, 22050, 11025).empty());
  EXPECT_EQ(Resample(in, 16000, 16000), in);
  EXPECT_TRUE(Resample(in, 0, 11025).empty());
}

TEST(PcmConvertTest, TrimsSilenceAtZeroCrossings) {
  using V = std::vector<int16_t>;
  struct Case {
    const char* name;
    V in;
    V kept;
  } cases[] = {
      {"all silence", {0, 3, -3, 0}, {}},
      {"empty", {}, {}},
      {"quiet lead-in up to the crossing", {5, 0, 2, 50, 300, 40, -1, -2}, {0, 2, 50, 300, 40, -1}},
      {"no crossing keeps the edges", {10, 20, 300, 20, 10}, {10, 20, 300, 20, 10}},
      {"sign change counts", {-5, -3, 4, 300, -300, 7, 2, 9}, {-3, 4, 300, -300, 7}},
  };
  for (const Case& c : cases) {
    // With threshold 100, the third case's first loud sample is 300 at index 4; the walk back
    // stops at the crossing 0 to 2 and steps once more onto the 0, and the walk forward stops at
    // 40 to -1 and keeps the -1.
    const std::span<const int16_t> kept = TrimSilence(c.in, 100);
    EXPECT_EQ(V(kept.begin(), kept.end()), c.kept) << c.name;
  }
}

TEST(PcmConvertTest, ScalesToThePeak) {
  std::vector<int16_t> s = {0, 100, -200, 50};
  // The largest magnitude is 200, which gives a gain of 100.
  ScaleToPeak(s, 20000);
  EXPECT_EQ(s, (std::vector<int16_t>{0, 10000, -20000, 5000}));
  std::vector<int16_t> loud = {32767, -32768};
  // The largest magnitude is 32,768, so the gain is 0.5 and 16,383.5 rounds away from zero to
  // 16,384.
  ScaleToPeak(loud, 16384);
  EXPECT_EQ(loud, (std::vector<int16_t>{16384, -16384}));
  std::vector<int16_t> silence(4, 0);
  ScaleToPeak(silence, 20000);
  EXPECT_EQ(silence, std::vector<int16_t>(4, 0));
}

TEST(PcmConvertTest, ConvertsToUnsignedEightBits) {
  const std::vector<int16_t> in = {-32768, -129, -127, 0, 127, 128, 255, 32767};
  // -129 is just past half a step and 128 exactly at it, so both round away from zero; 32,767
  // gives 256 and is clamped to 255.
  EXPECT_EQ(ToUnsigned8(in), (std::vector<uint8_t>{0, 127, 128, 128, 128, 129, 129, 255}));
}

TEST(PcmConvertTest, WaveFileReadsBackAsEightBitMono) {
  const std::vector<uint8_t> samples = {128, 200, 50};
  const std::vector<uint8_t> file = BuildWave8(samples, 11025);
  ASSERT_EQ(file.size(), kWaveHeaderSize + 3);
  WaveData w;
  ASSERT_TRUE(WavParseImage(file.data(), file.size(), &w));
  EXPECT_EQ(w.format.rate, 11025);
  EXPECT_EQ(w.format.bits, 8);
  EXPECT_EQ(w.format.channels, 1);
  EXPECT_EQ(std::vector<uint8_t>(w.samples, w.samples + w.length), samples);
}

TEST(PcmConvertTest, RecordingIsTrimmedScaledAndResampled) {
  std::vector<int16_t> in(2205, 0);  // 0.1 s of silence each side
  const std::vector<int16_t> tone = Sine(500, 22050, 4410, 3000);
  in.insert(in.end(), tone.begin(), tone.end());
  in.insert(in.end(), 2205, 0);
  const std::vector<uint8_t> file = MakeRecording(in, 22050, 24000);
  WaveData w;
  ASSERT_TRUE(WavParseImage(file.data(), file.size(), &w));
  EXPECT_EQ(w.format.rate, kRecordingRate);
  // The 0.2 s tone and a few filter taps' worth of ring either side.
  EXPECT_GE(w.length, 2205u);
  EXPECT_LE(w.length, 2205u + 80);
  int peak = 0;
  for (size_t i = 0; i < w.length; ++i) peak = std::max(peak, std::abs(w.samples[i] - 128));
  // 24000 / 256 is 93 in integer division; the converted peak of 93.75 steps rounds to 94, inside
  // the tolerance.
  EXPECT_NEAR(peak, 24000 / 256, 1);
  // Trimming cuts at zero crossings, so both ends sit within a step of the centre 128.
  EXPECT_LE(std::abs(w.samples[0] - 128), 1);
  EXPECT_LE(std::abs(w.samples[w.length - 1] - 128), 1);

  const std::vector<uint8_t> empty = MakeRecording(std::vector<int16_t>(500, 0), 22050, 24000);
  // All-zero input trims to nothing, which leaves only the header.
  EXPECT_EQ(empty.size(), kWaveHeaderSize);
}

}  // namespace
}  // namespace pavodin
