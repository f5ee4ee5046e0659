#ifndef PAVODIN_TESTING_RECORDING_SPEECH_OUTPUT_H_
#define PAVODIN_TESTING_RECORDING_SPEECH_OUTPUT_H_

// A SpeechOutput fake that keeps, in order, every sound it was asked to
// play (number, date and time reading, the launcher's messages).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "speech/speech_output.h"

namespace pavodin {

class RecordingSpeechOutput : public SpeechOutput {
 public:
  struct Played {
    bool is_prompt = false;
    std::string prompt;          // the prompt's name
    std::vector<uint8_t> image;  // the whole RIFF/WAVE image of a buffer
    // The samples of a buffer as text: tests give their word files samples
    // that spell the word, so this reads like what was heard.
    std::string samples() const {
      return image.size() < 44 ? "" : std::string(image.begin() + 44, image.end());
    }
  };

  void PlayBufferAndWait(const uint8_t* image, size_t size) override {
    played.push_back({false, "", std::vector<uint8_t>(image, image + size)});
    images.emplace_back(image, image + size);
    busy_left = busy_after_play;
  }
  // Answers true `busy_after_play` times after each image played, then false.
  bool SpeechBusy() override {
    ++polls;
    if (busy_left == 0) return false;
    --busy_left;
    return true;
  }
  void WaitMessage() override { ++waits; }
  void PlayPrompt(std::string_view name) override {
    played.push_back({true, std::string(name), {}});
    prompts.emplace_back(name);
  }

  // What was heard, one entry per sound: a prompt's name, or a buffer's
  // samples as text.
  std::vector<std::string> Heard() const {
    std::vector<std::string> heard;
    for (const Played& p : played) heard.push_back(p.is_prompt ? p.prompt : p.samples());
    return heard;
  }

  // The samples of every image after its 44-byte header, one after another.
  std::vector<uint8_t> AllSamples() const {
    std::vector<uint8_t> all;
    for (const auto& image : images) {
      if (image.size() > 44) all.insert(all.end(), image.begin() + 44, image.end());
    }
    return all;
  }

  std::vector<Played> played;              // images and prompts, in order
  std::vector<std::vector<uint8_t>> images;  // the images alone
  std::vector<std::string> prompts;        // the prompts alone
  int busy_after_play = 0;
  int busy_left = 0;
  int polls = 0;
  int waits = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_RECORDING_SPEECH_OUTPUT_H_
