#include "engines/wave/pcm_convert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "platform/wave_riff.h"

namespace pavodin {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Taps on each side of the centre, counted in samples of the lower rate: wide
// enough for a transition band of about a tenth of the lower Nyquist band,
// which keeps folded energy under the 8-bit noise floor.
constexpr int kHalfTaps = 32;

// Fraction of the lower Nyquist frequency where the pass band ends.
constexpr double kCutoff = 0.9;

// Phase tables are kept only for ratios with few phases; others compute each
// weight as they go.
constexpr int64_t kMaxPhaseTables = 4096;

class Kernel {
 public:
  explicit Kernel(double scale) {
    fc_ = 0.5 * kCutoff * scale;  // cycles per input sample
    half_width_ = kHalfTaps / scale;
  }
  double half_width() const { return half_width_; }
  // The weight of an input sample `x` input samples away from the point sampled.
  double operator()(double x) const {
    if (std::fabs(x) >= half_width_) return 0.0;
    const double arg = 2.0 * fc_ * x;
    const double sinc = arg == 0.0 ? 1.0 : std::sin(kPi * arg) / (kPi * arg);
    const double w = x / half_width_;  // -1..1
    const double blackman = 0.42 + 0.5 * std::cos(kPi * w) + 0.08 * std::cos(2 * kPi * w);
    return 2.0 * fc_ * sinc * blackman;
  }

 private:
  double fc_;
  double half_width_;
};

int16_t ClampToInt16(double v) {
  return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

}  // namespace

std::vector<int16_t> Resample(std::span<const int16_t> in, int in_rate, int out_rate) {
  std::vector<int16_t> out;
  if (in.empty() || in_rate < 1 || out_rate < 1) return out;
  if (in_rate == out_rate) return std::vector<int16_t>(in.begin(), in.end());
  const int64_t g = std::gcd(in_rate, out_rate);
  const int64_t up = out_rate / g;   // output samples per period of the ratio
  const int64_t down = in_rate / g;  // input samples per period
  const Kernel kernel(std::min(1.0, static_cast<double>(out_rate) / in_rate));
  const int reach = static_cast<int>(std::ceil(kernel.half_width()));
  const int taps = 2 * reach + 1;

  // Weights of input samples (centre - reach .. centre + reach) for each
  // fractional position phase / up between input samples. A run converts
  // many buffers between the same two rates: the last table is kept.
  thread_local int table_in = 0, table_out = 0;
  thread_local std::vector<float> table;
  if (table_in != in_rate || table_out != out_rate) {
    table.clear();
    if (up <= kMaxPhaseTables) {
      table.resize(static_cast<size_t>(up * taps));
      for (int64_t phase = 0; phase < up; ++phase) {
        const double frac = static_cast<double>(phase) / up;
        for (int k = 0; k < taps; ++k)
          table[static_cast<size_t>(phase * taps + k)] = static_cast<float>(kernel(k - reach - frac));
      }
    }
    table_in = in_rate;
    table_out = out_rate;
  }

  const int64_t count = (static_cast<int64_t>(in.size()) * up + down - 1) / down;
  out.reserve(static_cast<size_t>(count));
  const int64_t size = static_cast<int64_t>(in.size());
  // Plain pointers in the inner loop: the voice builder resamples every unit
  // of the voice, and in the test build (no inlining, every access checked)
  // the container calls cost more than the arithmetic.
  const int16_t* samples = in.data();
  const float* weights = table.empty() ? nullptr : table.data();
  for (int64_t n = 0; n < count; ++n) {
    const int64_t centre = n * down / up;
    const int64_t phase = n * down % up;
    double acc = 0.0;
    const int64_t first = std::max<int64_t>(0, centre - reach);
    const int64_t last = std::min<int64_t>(size - 1, centre + reach);
    const float* phase_weights = weights ? weights + phase * taps : nullptr;
    for (int64_t i = first; i <= last; ++i) {
      const int k = static_cast<int>(i - centre + reach);
      const double w = phase_weights
                           ? phase_weights[k]
                           : kernel(static_cast<double>(k - reach) - static_cast<double>(phase) / up);
      acc += w * samples[i];
    }
    out.push_back(ClampToInt16(acc));
  }
  return out;
}

std::span<const int16_t> TrimSilence(std::span<const int16_t> samples, int threshold) {
  const auto loud = [threshold](int16_t s) { return std::abs(static_cast<int>(s)) > threshold; };
  const auto first_loud = std::find_if(samples.begin(), samples.end(), loud);
  if (first_loud == samples.end()) return {};
  const size_t last_loud =
      samples.size() - 1 - static_cast<size_t>(std::find_if(samples.rbegin(), samples.rend(), loud) - samples.rbegin());
  const auto crossing = [&](size_t a, size_t b) {
    // Between neighbours a and b: one is zero, or they differ in sign.
    const int x = samples[a], y = samples[b];
    return x == 0 || y == 0 || (x < 0) != (y < 0);
  };
  size_t begin = static_cast<size_t>(first_loud - samples.begin());
  while (begin > 0 && !crossing(begin - 1, begin)) --begin;
  if (begin > 0) --begin;  // start on the quieter side of the crossing
  size_t end = last_loud + 1;
  while (end < samples.size() && !crossing(end - 1, end)) ++end;
  if (end < samples.size()) ++end;
  return samples.subspan(begin, end - begin);
}

void ScaleToPeak(std::span<int16_t> samples, int peak) {
  int max = 0;
  for (int16_t s : samples) max = std::max(max, std::abs(static_cast<int>(s)));
  if (max == 0) return;
  const double gain = static_cast<double>(std::clamp(peak, 1, 32767)) / max;
  for (int16_t& s : samples) s = ClampToInt16(s * gain);
}

std::vector<uint8_t> ToUnsigned8(std::span<const int16_t> samples) {
  std::vector<uint8_t> out;
  out.reserve(samples.size());
  for (int16_t s : samples) {
    const long v = std::lround(s / 256.0) + 128;
    out.push_back(static_cast<uint8_t>(std::clamp(v, 0L, 255L)));
  }
  return out;
}

std::vector<uint8_t> BuildWave8(std::span<const uint8_t> samples, int rate) {
  std::vector<uint8_t> file(kWaveHeaderSize);
  WriteWaveHeader(file.data(), static_cast<uint32_t>(samples.size()), static_cast<uint32_t>(rate), 8, 1);
  file.insert(file.end(), samples.begin(), samples.end());
  return file;
}

std::vector<uint8_t> MakeRecording(std::span<const int16_t> samples, int rate, int peak) {
  const std::vector<int16_t> resampled = Resample(samples, rate, kRecordingRate);
  // Below half an 8-bit step nothing would be heard once converted.
  const std::span<const int16_t> kept = TrimSilence(resampled, 128);
  std::vector<int16_t> sound(kept.begin(), kept.end());
  ScaleToPeak(sound, peak);
  return BuildWave8(ToUnsigned8(sound), kRecordingRate);
}

}  // namespace pavodin
