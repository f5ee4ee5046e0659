#ifndef PAVODIN_TESTING_RECORDING_SOUND_H_
#define PAVODIN_TESTING_RECORDING_SOUND_H_

// A sound sink and message loop in one, for tests of producers that play
// through a sink and wait in a loop without the program (the diphone
// synthesizer, the reading of numbers, dates and times): it keeps, in order,
// every file and image it was given.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/message_loop.h"
#include "engines/wave/sound_sink.h"

namespace pavodin {

class RecordingSound : public SoundSink, public MessageLoop {
 public:
  struct Played {
    bool is_file = false;
    std::string prompt;          // a file's name without its folder and ".wav"
    std::vector<uint8_t> image;  // the whole RIFF/WAVE image of an image
    // The samples of an image as text: tests give their word files samples
    // that spell the word, so this reads like what was heard.
    std::string samples() const {
      return image.size() < 44 ? "" : std::string(image.begin() + 44, image.end());
    }
  };

  // SoundSink.
  void SetSpeechShaping(bool, bool) override {}
  int PlayFile(const std::string& path) override {
    files.push_back(path);
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.size() > 4 && name.ends_with(".wav")) name.resize(name.size() - 4);
    played.push_back({true, name, {}});
    busy_left = busy_after_play;
    return 0;
  }
  void PlayImage(const uint8_t* image, size_t size, Shaping shaping) override {
    played.push_back({false, "", std::vector<uint8_t>(image, image + size)});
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
  bool KeyAvailable() override { return key_waiting; }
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

  // What was heard, one entry per sound: a file's name, or an image's
  // samples as text.
  std::vector<std::string> Heard() const {
    std::vector<std::string> heard;
    for (const Played& p : played) heard.push_back(p.is_file ? p.prompt : p.samples());
    return heard;
  }

  std::vector<Played> played;  // files and images, in order
  std::vector<std::vector<uint8_t>> images;
  std::vector<Shaping> shapings;
  std::vector<std::string> files;
  std::vector<int16_t> written;
  int busy_after_play = 0;
  int busy_left = 0;
  int polls = 0;
  int waits = 0;
  bool key_waiting = false;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_RECORDING_SOUND_H_
