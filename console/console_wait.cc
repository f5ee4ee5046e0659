#include "console/console_wait.h"

namespace pavodin {

bool ConsoleWait::EscapeTyped() {
  bool escape = false;
  while (console_->KeyAvailable()) {
    const uint8_t key = console_->NextKey();
    // An extended key is two bytes: its second one is a code, not ESC.
    if (key == 0) {
      if (console_->KeyAvailable()) console_->NextKey();
      continue;
    }
    if (key == 27) escape = true;
  }
  return escape;
}

WaitOutcome ConsoleWait::Run(const WaitRules& rules, const std::function<void(std::stop_token)>& work) {
  WaitThreads threads(rules.limit_ms, work,
                      [this] { console_->PostMessage(Message::Of(MessageKind::kWakeUp)); });
  for (;;) {
    // A quit message ends the program from here; the threads are stopped
    // and joined on the way out.
    console_->PumpMessages();
    // The limit first: stopped work returns too.
    if (threads.timed_out()) {
      threads.Stop();
      return WaitOutcome::kTimedOut;
    }
    if (threads.done()) return WaitOutcome::kDone;
    if (rules.escape_gives_up && EscapeTyped()) {
      threads.Stop();
      return WaitOutcome::kCancelled;
    }
    console_->WaitMessage();
  }
}

}  // namespace pavodin
