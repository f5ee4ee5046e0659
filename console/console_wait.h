#ifndef PAVODIN_CONSOLE_CONSOLE_WAIT_H_
#define PAVODIN_CONSOLE_CONSOLE_WAIT_H_

#include "console/console.h"
#include "platform/outside_wait.h"

// The program's way of waiting on the outside world: while the work runs on
// its own thread, the program's thread goes on handling its messages, so
// the window is redrawn, the speech goes on, keys are read, and a request to
// end the program (a quit message: SIGTERM, SIGINT, SIGHUP, Ctrl+Break)
// ends it as it does anywhere else. On that way out the work is stopped and
// waited for before the unwinding goes on.

namespace pavodin {

class ConsoleWait : public OutsideWait {
 public:
  // `console` is not owned.
  explicit ConsoleWait(Console* console) : console_(console) {}
  WaitOutcome Run(const WaitRules& rules, const std::function<void(std::stop_token)>& work) override;

 private:
  // Takes the keys typed so far; true when ESC was among them.
  bool EscapeTyped();

  Console* console_;
};

}  // namespace pavodin

#endif  // PAVODIN_CONSOLE_CONSOLE_WAIT_H_
