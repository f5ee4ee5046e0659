#ifndef PAVODIN_SPEECH_WAVE_OUTPUT_H_
#define PAVODIN_SPEECH_WAVE_OUTPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "engines/wave/wave_player.h"

// The wave player as the speaking operations use it: recorded files, images
// in memory, the question whether anything still sounds, stopping, and the
// two switches of the speech configuration. PlayerWaveOutput is the real
// one; tests use a recording fake.

namespace pavodin {

class WaveOutput {
 public:
  virtual ~WaveOutput() = default;

  // Plays a wave file (a path on this system) to its end or until a key is
  // waiting. 0 played or stopped; non-zero when it could not be played.
  virtual int WavPlayFile(const std::string& path) = 0;
  // Queues the sound of a RIFF/WAVE image and returns; `size` bytes with the header.
  virtual void WavPlayImage(const uint8_t* image, size_t size) = 0;
  // True while sound is still in the device; closes it when nothing is left.
  virtual bool WavIsPlaying() = 0;
  // Silences and closes the device at once.
  virtual void WavStop() = 0;

  // The compression of mono speech and the 1.5 times faster playing.
  virtual bool CutSpeech() const = 0;
  virtual void SetCutSpeech(bool on) = 0;
  virtual void SetSpeedUp(bool on) = 0;
};

class PlayerWaveOutput : public WaveOutput {
 public:
  // `player` is not owned.
  explicit PlayerWaveOutput(WavePlayer* player) : player_(player) {}

  int WavPlayFile(const std::string& path) override { return player_->WavPlayFile(path); }
  void WavPlayImage(const uint8_t* image, size_t size) override { player_->WavPlayImage(image, size); }
  bool WavIsPlaying() override { return player_->WavIsPlaying(); }
  void WavStop() override { player_->WavStop(); }
  bool CutSpeech() const override { return player_->WavCutSpeech; }
  void SetCutSpeech(bool on) override { player_->WavCutSpeech = on; }
  void SetSpeedUp(bool on) override { player_->WavSpeedUp = on; }

 private:
  WavePlayer* player_;
};

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_WAVE_OUTPUT_H_
