#include "engines/wave/engine_audio.h"

#include <algorithm>

namespace pavodin {

void PlayerEngineAudio::Write(const int16_t* samples, size_t count, int rate) {
  // The engine's rate is its own: the player's speed-up and speech cut are
  // switches of the diphone voice and are left out here.
  if (player_->WavSetFormat(rate, 16, 1) != 0) return;
  count = std::min(count, MaxWriteSamples());
  player_->WavWriteBlock(reinterpret_cast<const uint8_t*>(samples), count * sizeof(int16_t));
}

}  // namespace pavodin
