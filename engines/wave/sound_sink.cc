#include "engines/wave/sound_sink.h"

#include <algorithm>

namespace pavodin {

void PlayerSoundSink::SetSpeechShaping(bool cut, bool speed_up) {
  cut_ = cut;
  speed_up_ = speed_up;
}

// The player shapes what it is given by its switches at the moment it is
// queued, so they are set for each sound.
void PlayerSoundSink::Shape(Shaping shaping) {
  player_->WavSpeedUp = speed_up_ && shaping != Shaping::kAsMade;
  player_->WavCutSpeech = cut_ && shaping == Shaping::kSpeech;
}

int PlayerSoundSink::PlayFile(const std::string& path) {
  Shape(Shaping::kSpeech);
  return player_->WavPlayFile(path);
}

void PlayerSoundSink::PlayImage(const uint8_t* image, size_t size, Shaping shaping) {
  Shape(shaping);
  player_->WavPlayImage(image, size);
}

void PlayerSoundSink::Write(const int16_t* samples, size_t count, int rate) {
  // The engine's rate is its own: the speech switches are left out here.
  if (player_->WavSetFormat(rate, 16, 1) != 0) return;
  count = std::min(count, MaxWriteSamples());
  player_->WavWriteBlock(reinterpret_cast<const uint8_t*>(samples), count * sizeof(int16_t));
}

}  // namespace pavodin
