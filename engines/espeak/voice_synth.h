#ifndef PAVODIN_ENGINES_ESPEAK_VOICE_SYNTH_H_
#define PAVODIN_ENGINES_ESPEAK_VOICE_SYNTH_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A text-to-speech library as the espeak-ng engine drives it: the voices it
// has, and synthesis of one text into 16-bit mono samples delivered piece by
// piece. EspeakVoiceSynth (platform/) is the real one over libespeak-ng;
// tests use a fake.
//
// SampleRate is called from the program's thread, VoiceNames and Synthesize
// from the engine's own synthesis thread; an implementation must allow that
// (one call at a time on that thread).

namespace pavodin {

class VoiceSynth {
 public:
  virtual ~VoiceSynth() = default;

  // Called with each piece of sound as soon as it is made; returning false
  // stops the synthesis of the text at once.
  using SampleSink = std::function<bool(const int16_t* samples, size_t count)>;

  // The voices, in the engine's numbering order (the first is voice 1).
  // Empty when the library can't start.
  virtual std::vector<std::string> VoiceNames() = 0;

  // Samples per second of what Synthesize delivers.
  virtual int SampleRate() = 0;

  // Speaks UTF-8 `text` with `voice` (one of VoiceNames) into `sink`.
  // `rate` is in words per minute and `pitch` 0-100; 0 leaves the voice's own.
  // Returns when the text is done or the sink stopped it; false when the
  // library refused the voice or the text.
  virtual bool Synthesize(const std::string& voice, int rate, int pitch, std::string_view text,
                          const SampleSink& sink) = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_ESPEAK_VOICE_SYNTH_H_
