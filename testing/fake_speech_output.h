#ifndef PAVODIN_TESTING_FAKE_SPEECH_OUTPUT_H_
#define PAVODIN_TESTING_FAKE_SPEECH_OUTPUT_H_

// SpeechOutput fakes: one that keeps every image played, one that only
// counts (for benchmarks and tools that run a synthesizer without sound).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "speech/speech_output.h"

namespace pavodin {

class FakeSpeechOutput : public SpeechOutput {
 public:
  void PlayBufferAndWait(const uint8_t* image, size_t size) override {
    images.emplace_back(image, image + size);
    busy_left = busy_polls;
  }
  // Answers true `busy_polls` times after each image played, then false.
  bool SpeechBusy() override {
    ++polls;
    if (busy_left == 0) return false;
    --busy_left;
    return true;
  }
  void WaitMessage() override { ++waits; }
  void PlayPrompt(std::string_view name) override { prompts.emplace_back(name); }

  // The samples of every image after its 44-byte header, one after another.
  std::vector<uint8_t> AllSamples() const {
    std::vector<uint8_t> all;
    for (const auto& image : images) {
      if (image.size() > 44) all.insert(all.end(), image.begin() + 44, image.end());
    }
    return all;
  }

  std::vector<std::vector<uint8_t>> images;
  std::vector<std::string> prompts;
  int busy_polls = 0;
  int busy_left = 0;
  int polls = 0;
  int waits = 0;
};

class DiscardingSpeechOutput : public SpeechOutput {
 public:
  void PlayBufferAndWait(const uint8_t*, size_t size) override {
    ++images;
    bytes += size;
  }
  bool SpeechBusy() override { return false; }
  void WaitMessage() override {}
  void PlayPrompt(std::string_view) override {}

  size_t images = 0;
  size_t bytes = 0;  // headers included
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_FAKE_SPEECH_OUTPUT_H_
