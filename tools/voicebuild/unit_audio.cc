/*
 * Turns rendered speech into diphone units. ShapeUnit resamples to kRecordingRate, trims silence
 * and, when the result is too long, cuts it back to a zero crossing. It then lets QuietestLength
 * choose where the unit ends and fades both ends linearly. ToUnit8 applies a gain and converts to
 * unsigned 8-bit, and VoicedLength and PeakOf are plain measures.
 */
#include "tools/voicebuild/unit_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engines/wave/pcm_convert.h"

namespace pavodin {
namespace {

// A sample counts as a crossing when it is exactly zero or its sign differs from the sample before
// it, so index 0 qualifies only when it is zero; `i` must be inside `s`.
bool IsCrossing(std::span<const int16_t> s, size_t i) {
  return s[i] == 0 || (i > 0 && ((s[i - 1] < 0) != (s[i] < 0)));
}

// How loud the last sample played is when the synthesizer stops after
// `count` samples.
int StopLoudness(std::span<const int16_t> unit, size_t count) {
  // A count of 0, or one past the unit, costs nothing, so stop points outside the unit never
  // decide the length.
  if (count == 0 || count > unit.size()) return 0;
  return std::abs(static_cast<int>(unit[count - 1]));
}

}  // namespace

// Each candidate length, from the full unit down to `max_trim` samples shorter, is scored by the
// loudest last sample at every place the synthesizer may stop. For example, length 1000 with cut
// 300 and keep 400 gives stops 700 and 600 from the full length (1000 itself is faded) and 700,
// 490 and 420 from the shortened 700.
size_t QuietestLength(std::span<const int16_t> unit, size_t max_trim, int cut, int keep) {
  // When `max_trim` reaches the whole unit, the shortest length tried is 1; an empty unit skips
  // the loop and returns 0.
  const size_t lowest = unit.size() > max_trim ? unit.size() - max_trim : 1;
  size_t best = unit.size();
  int best_cost = -1;
  for (size_t length = unit.size(); length >= lowest && length > 0; --length) {
    long long unstressed = static_cast<long long>(length) - cut;
    if (unstressed < keep) unstressed = std::min<long long>(static_cast<long long>(length), keep);
    int cost = 0;
    for (long long played : {static_cast<long long>(length), unstressed}) {
      if (played <= 0) continue;
      for (double factor : {1.0, 0.7, 0.6}) {
        const auto count = static_cast<size_t>(static_cast<double>(played) * factor);
        // The very end is faded out; only earlier stops need a quiet sample.
        if (count < length) cost = std::max(cost, StopLoudness(unit, count));
      }
    }
    // The comparison is strict, so among equally quiet lengths the longest one wins.
    if (best_cost < 0 || cost < best_cost) {
      best_cost = cost;
      best = length;
    }
  }
  return best;
}

size_t VoicedLength(std::span<const int16_t> samples, int threshold) {
  return TrimSilence(samples, threshold).size();
}

int PeakOf(std::span<const int16_t> samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

std::vector<int16_t> ShapeUnit(std::span<const int16_t> rendered, int rate, size_t max_samples,
                               const UnitShaping& shaping) {
  const std::vector<int16_t> resampled = Resample(rendered, rate, kRecordingRate);
  std::span<const int16_t> voiced = TrimSilence(resampled, shaping.silence_threshold);
  if (max_samples > 0 && voiced.size() > max_samples) {
    size_t end = max_samples;
    while (end > 1 && !IsCrossing(voiced, end)) --end;
    voiced = voiced.first(end);
  }
  std::vector<int16_t> unit(voiced.begin(), voiced.end());
  // Milliseconds become samples at the recording rate, and the trim is then capped at a quarter of
  // the unit.
  const size_t max_trim = static_cast<size_t>(shaping.max_trim_ms) * kRecordingRate / 1000;
  unit.resize(QuietestLength(unit, std::min(max_trim, unit.size() / 4), shaping.synth_cut,
                             shaping.synth_keep));

  const size_t fade_out =
      std::min(unit.size(), static_cast<size_t>(shaping.fade_out_ms) * kRecordingRate / 1000);
  // The weight is 0 at the last sample and rises linearly toward the inside, so the unit ends in
  // silence.
  for (size_t i = 0; i < fade_out; ++i) {
    const double weight = static_cast<double>(i) / static_cast<double>(fade_out);
    int16_t& s = unit[unit.size() - 1 - i];
    s = static_cast<int16_t>(std::lround(s * weight));
  }
  const size_t fade_in =
      std::min(unit.size(), static_cast<size_t>(shaping.fade_in_ms) * kRecordingRate / 1000);
  // The first sample gets weight 0, so the unit starts from silence.
  for (size_t i = 0; i < fade_in; ++i) {
    const double weight = static_cast<double>(i) / static_cast<double>(fade_in);
    unit[i] = static_cast<int16_t>(std::lround(unit[i] * weight));
  }
  return unit;
}

std::vector<uint8_t> ToUnit8(std::span<const int16_t> samples, double gain) {
  std::vector<int16_t> scaled(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // The scaled value is clamped to the 16-bit range before it is narrowed, so a large gain
    // saturates instead of wrapping.
    const long v = std::lround(samples[i] * gain);
    scaled[i] = static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
  }
  return ToUnsigned8(scaled);
}

}  // namespace pavodin
