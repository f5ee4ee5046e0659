#ifndef PAVODIN_TESTING_FAKE_BRAILLE_DISPLAY_H_
#define PAVODIN_TESTING_FAKE_BRAILLE_DISPLAY_H_

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/braille_display.h"

// A braille display for tests: keeps every row it was given and hands out
// the inputs the test queued, as a display's keys would come.
namespace pavodin {

class FakeBrailleDisplay : public BrailleDisplay {
 public:
  struct Shown {
    std::string text;  // UTF-8
    int cursor;
    bool operator==(const Shown&) const = default;
  };

  void Write(std::string_view text, int cursor) override { writes.push_back({std::string(text), cursor}); }
  bool ReadInput(BrailleInput* input) override {
    if (inputs.empty()) return false;
    *input = inputs.front();
    inputs.pop_front();
    return true;
  }
  void Close() override { ++closes; }

  // Queues what the display sends.
  void Send(BrailleInput::Kind kind, uint32_t value = 0) { inputs.push_back({kind, value}); }
  void SendKey(BrailleKey key) { Send(BrailleInput::Kind::kKey, static_cast<uint32_t>(key)); }

  // What the display shows now (the last write); empty text before any.
  Shown showing() const { return writes.empty() ? Shown{"", -1} : writes.back(); }

  std::vector<Shown> writes;
  std::deque<BrailleInput> inputs;
  int closes = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_FAKE_BRAILLE_DISPLAY_H_
