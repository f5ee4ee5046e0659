/*
 * Builds the two signal sounds as whole WAVE images in memory, each a 44-byte header then 8-bit
 * mono samples at 11025 per second: the beep repeats a fixed eight-sample pattern, the click is a
 * short burst of noise.
 */
#include "speech/signal_sounds.h"
#include "platform/wave_riff.h"

#include <cstddef>


namespace pavodin {

std::vector<uint8_t> BeepImage() {
  static constexpr uint8_t kPattern[8] = {128, 112, 96, 80, 64, 80, 96, 112};
  std::vector<uint8_t> image(44 + 512);
  for (std::size_t i = 0; i < 512; ++i) image[44 + i] = kPattern[i % 8];
  image.back() = 128;
  WriteWaveHeader(image.data(), 512, 11025, 8, 1);
  return image;
}

std::vector<uint8_t> ClickImage(uint32_t seed) {
  std::vector<uint8_t> image(44 + 256, 128);
  uint32_t state = seed | 1;
  for (std::size_t i = 0; i < 64; ++i) {
    state = state * 1103515245u + 12345u;  // a small generator is plenty for noise
    // Only the first 64 of the 256 samples get noise, each from 128 to 187; the rest stay at the
    // 128 they were filled with.
    image[44 + i] = static_cast<uint8_t>(128 + (state >> 16) % 60);
  }
  WriteWaveHeader(image.data(), 256, 11025, 8, 1);
  return image;
}

}  // namespace pavodin
