#ifndef PAVODIN_TESTING_RECORDING_SOUND_H_
#define PAVODIN_TESTING_RECORDING_SOUND_H_

// A sound sink and message loop in one, for tests of producers that play
// through a sink and wait in a loop without the program (the diphone
// synthesizer): it keeps, in order, every image it was given.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/message_loop.h"
#include "engines/wave/sound_sink.h"

namespace pavodin {

class RecordingSound : public SoundSink, public MessageLoop {
 public:
  // SoundSink.
  void SetSpeechShaping(bool, bool) override {}
  int PlayFile(const std::string& path) override {
    files.push_back(path);
    busy_left = busy_after_play;
    return 0;
  }
  void PlayImage(const uint8_t* image, size_t size, Shaping shaping) override {
    images.emplace_back(image, image + size);
    shapings.push_back(shaping);
    busy_left = busy_after_play;
  }
  size_t MaxWriteSamples() const override { return 32767; }
  size_t MinWriteSamples() const override { return 128; }
  bool Ready() override { return true; }
  void Write(const int16_t* samples, size_t count, int) override {
    written.insert(written.end(), samples, samples + count);
  }
  // Answers true `busy_after_play` times after each sound, then false.
  bool IsPlaying() override {
    ++polls;
    if (busy_left == 0) return false;
    --busy_left;
    return true;
  }
  void Stop() override { busy_left = 0; }

  // MessageLoop.
  void PumpMessages() override {}
  bool KeyAvailable() override { return false; }
  void WaitMessage() override { ++waits; }
  void DelayMs(int) override {}
  void PostWakeUp(std::uintptr_t) override {}
  void SetWaveDoneHandler(WaveDoneHandler) override {}

  // The samples of every image after its 44-byte header, one after another.
  std::vector<uint8_t> AllSamples() const {
    std::vector<uint8_t> all;
    for (const auto& image : images) {
      if (image.size() > 44) all.insert(all.end(), image.begin() + 44, image.end());
    }
    return all;
  }

  std::vector<std::vector<uint8_t>> images;
  std::vector<Shaping> shapings;
  std::vector<std::string> files;
  std::vector<int16_t> written;
  int busy_after_play = 0;
  int busy_left = 0;
  int polls = 0;
  int waits = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_RECORDING_SOUND_H_
