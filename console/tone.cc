#include "console/tone.h"

#include <algorithm>
#include <cstring>

#include "platform/wave_riff.h"

namespace pavodin {
namespace {

constexpr int kRate = 11025;
constexpr int kHeader = 44;

}  // namespace

std::vector<uint8_t> BuildToneImage(int frequency) {
  const int f = std::clamp(frequency, 1, kRate);
  const int period = kRate / f;
  std::vector<uint8_t> image(kHeader, 0);
  image.reserve(kHeader + kRate);
  // Period k starts at sample (k × 11025) ÷ f and is written only while it
  // fits in the 11025-byte buffer together with the header.
  int64_t k = 0;
  int start = 0;
  while (kHeader + start <= kRate - period) {
    const int next = static_cast<int>(((k + 1) * kRate) / f);
    for (int s = start; s < next; ++s) image.push_back(s - start < period / 2 ? 96 : 160);
    ++k;
    start = next;
  }
  if (image.size() > kHeader) image.back() = 128;
  WriteWaveHeader(image.data(), static_cast<uint32_t>(image.size() - kHeader), kRate, 8, 1);
  return image;
}

}  // namespace pavodin
