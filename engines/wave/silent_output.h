#ifndef PAVODIN_ENGINES_WAVE_SILENT_OUTPUT_H_
#define PAVODIN_ENGINES_WAVE_SILENT_OUTPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/message_loop.h"
#include "engines/wave/sound_sink.h"

// Sound that goes nowhere and is never busy, and a message loop that never
// waits: a producer (the diphone synthesizer) runs on them as fast as it
// can, without the program and without sound, for the voice builder, the
// benchmarks and the fuzzers. It counts the images it was given.

namespace pavodin {

class SilentOutput : public SoundSink, public MessageLoop {
 public:
  void SetSpeechShaping(bool, bool) override {}
  int PlayFile(const std::string&) override { return 0; }
  void PlayImage(const uint8_t*, size_t size, Shaping) override {
    ++images;
    bytes += size;
  }
  size_t MaxWriteSamples() const override { return 32767; }
  size_t MinWriteSamples() const override { return 128; }
  bool Ready() override { return true; }
  void Write(const int16_t*, size_t, int) override {}
  bool IsPlaying() override { return false; }
  void Stop() override {}

  void PumpMessages() override {}
  bool KeyAvailable() override { return false; }
  void WaitMessage() override {}
  void DelayMs(int) override {}
  void PostWakeUp(std::uintptr_t) override {}
  void SetWaveDoneHandler(WaveDoneHandler) override {}

  size_t images = 0;
  size_t bytes = 0;  // headers included
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_WAVE_SILENT_OUTPUT_H_
