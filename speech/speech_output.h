#ifndef PAVODIN_SPEECH_SPEECH_OUTPUT_H_
#define PAVODIN_SPEECH_SPEECH_OUTPUT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// The few speaking operations that the sound producers built on the speaking
// front end call back into: the diphone synthesizer, number reading, and date
// and time reading. The speaking operations implement it; tests use a
// recording fake. Single-threaded, like everything that speaks.

namespace pavodin {

class SpeechOutput {
 public:
  virtual ~SpeechOutput() = default;

  // Waits for engine speech still pending, plays a RIFF/WAVE image held in
  // memory (`size` bytes, header included), then waits until it has ended or
  // a key has stopped it. The image may be reused as soon as this returns.
  virtual void PlayBufferAndWait(const uint8_t* image, size_t size) = 0;

  // The poll of every wait: false as soon as a key is waiting (all sound is
  // then stopped, the key stays queued) or nothing sounds any more.
  virtual bool SpeechBusy() = 0;

  // Blocks until the next message arrives (a key, a block done, a wake-up).
  virtual void WaitMessage() = 0;

  // Plays a recorded prompt to its end; a name beginning with "_" comes from
  // the letters directory. A missing file is silence.
  virtual void PlayPrompt(std::string_view name) = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_SPEECH_OUTPUT_H_
