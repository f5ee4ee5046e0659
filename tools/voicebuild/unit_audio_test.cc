#include "tools/voicebuild/unit_audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engines/wave/pcm_convert.h"

namespace pavodin {
namespace {

// `ms` of silence, `tone_ms` of a 200 Hz tone at `amplitude`, `ms` of silence,
// at 22,050 Hz.
std::vector<int16_t> ToneInSilence(int ms, int tone_ms, int amplitude) {
  const int rate = 22050;
  std::vector<int16_t> s(static_cast<size_t>(rate) * ms / 1000, 0);
  const int n = rate * tone_ms / 1000;
  for (int i = 0; i < n; ++i) {
    s.push_back(static_cast<int16_t>(amplitude * std::sin(2 * M_PI * 200.0 * i / rate)));
  }
  s.resize(s.size() + static_cast<size_t>(rate) * ms / 1000, 0);
  return s;
}

TEST(UnitAudioTest, TrimsSilenceAndEndsQuietAtBothEdges) {
  const std::vector<int16_t> tone = ToneInSilence(100, 200, 20000);
  const std::vector<int16_t> unit = ShapeUnit(tone, 22050, 0, UnitShaping{});
  // About the 200 ms of tone at 11,025 Hz, none of the 200 ms of silence.
  EXPECT_NEAR(static_cast<double>(unit.size()), 2205.0, 60.0);
  ASSERT_GE(unit.size(), 2u);
  EXPECT_LE(std::abs(unit.front()), 200);
  EXPECT_LE(std::abs(unit.back()), 200);
  EXPECT_GT(PeakOf(unit), 15000);
}

TEST(UnitAudioTest, KeepsAtMostTheLengthAskedAndCutsAtACrossing) {
  const std::vector<int16_t> tone = ToneInSilence(50, 300, 20000);
  UnitShaping no_fades;
  no_fades.fade_out_ms = 0;
  no_fades.fade_in_ms = 0;
  no_fades.max_trim_ms = 0;
  const std::vector<int16_t> unit = ShapeUnit(tone, 22050, 1000, no_fades);
  ASSERT_LE(unit.size(), 1000u);
  // A 200 Hz wave crosses zero every 27.5 samples at 11,025 Hz.
  EXPECT_GE(unit.size(), 1000u - 30u);
  const int16_t last = unit.back();
  const int16_t next = ShapeUnit(tone, 22050, 0, no_fades)[unit.size()];
  EXPECT_TRUE(next == 0 || (last < 0) != (next < 0)) << last << " " << next;
}

// The loudest sample at which the synthesizer may stop playing a unit of
// `length` samples (its faded end aside).
int LoudestStop(const std::vector<int16_t>& unit, size_t length, int cut) {
  int worst = 0;
  for (long long played : {static_cast<long long>(length), static_cast<long long>(length) - cut}) {
    for (double factor : {1.0, 0.7, 0.6}) {
      const auto count = static_cast<size_t>(static_cast<double>(played) * factor);
      if (count > 0 && count < length) worst = std::max(worst, std::abs(static_cast<int>(unit[count - 1])));
    }
  }
  return worst;
}

TEST(UnitAudioTest, ChoosesALengthWhoseStopsAreQuiet) {
  // A 200 Hz tone: every stop lands somewhere on the wave unless the length
  // is chosen for it.
  std::vector<int16_t> unit;
  for (int i = 0; i < 3000; ++i) {
    unit.push_back(static_cast<int16_t>(20000 * std::sin(2 * M_PI * 200.0 * i / 11025.0 + 1.0)));
  }
  // Played whole only (no cut): the 60 % and 70 % stops.
  const size_t whole = QuietestLength(unit, 165, 0, 0);
  ASSERT_LE(whole, 3000u);
  ASSERT_GE(whole, 3000u - 165u);
  EXPECT_LT(LoudestStop(unit, whole, 0), 8000);
  EXPECT_GT(LoudestStop(unit, 3000, 0), 12000);
  // With a cut there are five stops; the chosen length is still far quieter
  // than the untouched one.
  const size_t cut = QuietestLength(unit, 165, 400, 0);
  ASSERT_GE(cut, 3000u - 165u);
  EXPECT_LT(LoudestStop(unit, cut, 400), 13000);
  EXPECT_GT(LoudestStop(unit, 3000, 400), 18000);
}

TEST(UnitAudioTest, SilenceGivesNoUnit) {
  const std::vector<int16_t> quiet(5000, 10);
  EXPECT_TRUE(ShapeUnit(quiet, 22050, 0, UnitShaping{}).empty());
  EXPECT_EQ(VoicedLength(quiet, 400), 0u);
}

TEST(UnitAudioTest, GainScalesAndClampsToEightBits) {
  const std::vector<int16_t> s = {0, 16384, -16384, 32767, -32768};
  EXPECT_EQ(ToUnit8(s, 1.0), (std::vector<uint8_t>{128, 192, 64, 255, 0}));
  EXPECT_EQ(ToUnit8(s, 2.0), (std::vector<uint8_t>{128, 255, 0, 255, 0}));
}

}  // namespace
}  // namespace pavodin
