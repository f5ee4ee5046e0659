#ifndef PAVODIN_TESTING_WAVE_MESSAGE_LOOP_H_
#define PAVODIN_TESTING_WAVE_MESSAGE_LOOP_H_

#include <chrono>
#include <deque>
#include <thread>

#include "console/message_loop.h"
#include "platform/message_source.h"

// A minimal program message loop for driving the wave player on a real
// device (device tests, benchmarks): block-done messages go to the player,
// key bytes to a queue of their own, waits block in MessageSource::Wait.
namespace pavodin {

class WaveMessageLoop : public MessageLoop {
 public:
  explicit WaveMessageLoop(MessageSource* messages) : messages_(messages) {}

  void PumpMessages() override {
    Message m;
    while (messages_->Peek(&m)) {
      if (m.kind == MessageKind::kWaveDone && wave_done_) {
        wave_done_(m.wparam, m.lparam);
      } else if (m.kind == MessageKind::kKeyByte) {
        keys.push_back(m.code);
      }
    }
  }
  bool KeyAvailable() override {
    PumpMessages();
    return !keys.empty();
  }
  void WaitMessage() override { messages_->Wait(); }
  void DelayMs(int ms) override {
    delayed_ms += ms;
    if (sleep_on_delay) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    PumpMessages();
  }
  void PostWakeUp(std::uintptr_t tag) override { messages_->Post(Message::Of(MessageKind::kWakeUp, tag)); }
  void SetWaveDoneHandler(WaveDoneHandler handler) override { wave_done_ = std::move(handler); }

  std::deque<int> keys;
  // Delays are counted; with sleep_on_delay false, time does not pass in them.
  bool sleep_on_delay = true;
  int delayed_ms = 0;

 private:
  MessageSource* messages_;
  WaveDoneHandler wave_done_;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_WAVE_MESSAGE_LOOP_H_
