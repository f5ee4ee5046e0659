// Arbitrary synthesizer output through the recording chain. The first byte
// picks the input rate, the second the peak; the rest are 16-bit samples.
// The file must always read back as 8-bit mono 11,025 Hz of the expected length.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engines/wave/pcm_convert.h"
#include "platform/wave_riff.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr int kRates[] = {8000, 11025, 16000, 22050, 44100, 48000, 7350, 32000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int rate = kRates[data[0] % 8];
  const int peak = 1 + data[1] * 128;
  std::vector<int16_t> samples;
  // About a tenth of a second is enough to reach every edge of the chain.
  for (size_t i = 2; i + 1 < size && samples.size() < 2048; i += 2)
    samples.push_back(static_cast<int16_t>(data[i] | (data[i + 1] << 8)));

  const std::vector<uint8_t> file = pavodin::MakeRecording(samples, rate, peak);
  pavodin::WaveData w;
  Check(pavodin::WavParseImage(file.data(), file.size(), &w));
  Check(w.format.rate == pavodin::kRecordingRate && w.format.bits == 8 && w.format.channels == 1);
  // Never longer than the input once resampled.
  const size_t most = (samples.size() * pavodin::kRecordingRate + rate - 1) / static_cast<size_t>(rate);
  Check(w.length == w.declared_length && w.length <= most);
  return 0;
}
