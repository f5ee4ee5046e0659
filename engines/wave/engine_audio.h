#ifndef PAVODIN_ENGINES_WAVE_ENGINE_AUDIO_H_
#define PAVODIN_ENGINES_WAVE_ENGINE_AUDIO_H_

#include <cstddef>
#include <cstdint>

#include "engines/wave/wave_player.h"

// Where a speech engine's sound goes: the program's own wave player, so the
// engine's speech is captured, measured and cut by a key like every other
// sound. Used from the program's thread only; nothing here blocks for
// longer than a change of sound format takes (the sound before in another
// format is let to end first).

namespace pavodin {

class EngineAudio {
 public:
  virtual ~EngineAudio() = default;

  // The most samples one Write takes.
  virtual size_t MaxWriteSamples() const = 0;
  // Fewer samples than this are padded with silence: a write that short is
  // only worth making at the end of the sound.
  virtual size_t MinWriteSamples() const = 0;
  // True when a Write would be taken now without waiting.
  virtual bool Ready() = 0;
  // Queues 16-bit mono samples (at most MaxWriteSamples) behind the sound
  // already queued. The samples are copied.
  virtual void Write(const int16_t* samples, size_t count, int rate) = 0;
  // True while queued sound is still coming out.
  virtual bool IsPlaying() = 0;
  // Silences the output at once.
  virtual void Stop() = 0;
};

class PlayerEngineAudio : public EngineAudio {
 public:
  // `player` is not owned.
  explicit PlayerEngineAudio(WavePlayer* player) : player_(player) {}

  size_t MaxWriteSamples() const override { return kWaveBlockSize / 2; }
  size_t MinWriteSamples() const override { return 128; }  // the player's 256-byte blocks
  bool Ready() override { return player_->pending() < 4; }
  void Write(const int16_t* samples, size_t count, int rate) override;
  bool IsPlaying() override { return player_->WavIsPlaying(); }
  void Stop() override { player_->WavStop(); }

 private:
  WavePlayer* player_;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_WAVE_ENGINE_AUDIO_H_
