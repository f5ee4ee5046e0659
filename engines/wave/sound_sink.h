#ifndef PAVODIN_ENGINES_WAVE_SOUND_SINK_H_
#define PAVODIN_ENGINES_WAVE_SOUND_SINK_H_

#include <cstddef>
#include <cstdint>
#include <string>

// Where every sound of the program goes out: recorded prompts, the
// speaking operations' own sounds, the diphone synthesizer's and the
// engines' speech. The wave player (wave_player.h) is the real one, so that
// a key cuts any of them the same way; tests use a recording fake.
// Used from the program's thread only.

namespace pavodin {

// How a sound is shaped on its way out, by the speech switches of the
// configuration (SetSpeechShaping).
enum class Shaping {
  kSpeech,  // sped up and cut as configured: recorded words, the diphone voice
  kUncut,   // sped up as configured, never cut: sounds too short to lose periods
  kAsMade,  // as it is: an engine's speech at its own rate
};

class SoundSink {
 public:
  virtual ~SoundSink() = default;

  // The speech switches: speech cutting plays mono sound with every other
  // pitch period dropped (16-bit as 8-bit), speed-up at 1.5 times the rate.
  // Both off until set.
  virtual void SetSpeechShaping(bool cut, bool speed_up) = 0;

  // Plays a wave file (a path on this system), shaped as speech, to its end
  // or until a key is waiting. 0 played or stopped; non-zero when it could
  // not be played.
  virtual int PlayFile(const std::string& path) = 0;
  // Queues the sound of a RIFF/WAVE image (`size` bytes with its header) and
  // returns; the image may be reused at once.
  virtual void PlayImage(const uint8_t* image, size_t size, Shaping shaping) = 0;

  // A stream of 16-bit mono samples, as made. The most samples one Write
  // takes; fewer than MinWriteSamples are padded with silence, so a write
  // that short is only worth making at the end of the sound.
  virtual size_t MaxWriteSamples() const = 0;
  virtual size_t MinWriteSamples() const = 0;
  // True when a Write would be taken now without waiting.
  virtual bool Ready() = 0;
  // Queues samples (at most MaxWriteSamples) behind the sound already
  // queued; they are copied.
  virtual void Write(const int16_t* samples, size_t count, int rate) = 0;

  // True while sound is still coming out; handles pending messages, and
  // stops and closes the output when a key is waiting or nothing is left.
  virtual bool IsPlaying() = 0;
  // Silences the output at once.
  virtual void Stop() = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_WAVE_SOUND_SINK_H_
