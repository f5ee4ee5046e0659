#ifndef PAVODIN_PLATFORM_OUTSIDE_WAIT_H_
#define PAVODIN_PLATFORM_OUTSIDE_WAIT_H_

#include <atomic>
#include <functional>
#include <stop_token>
#include <thread>

// Waiting on the outside world (a print server, a program the user edits
// in) without being at its mercy. The blocking work runs on a thread of its
// own and is handed a stop token; whoever waits for it decides when to give
// up: a time limit, the user's ESC, or a request to end the program. The
// work must watch the token and return within a fraction of a second once
// a stop is requested, so that giving up never waits on the outside either.

namespace pavodin {

enum class WaitOutcome {
  kDone,       // the work returned on its own
  kTimedOut,   // the limit passed first: the work was stopped
  kCancelled,  // the user gave up (ESC): the work was stopped
};

struct WaitRules {
  int limit_ms = -1;             // -1: no limit (the user is at work in another program)
  bool escape_gives_up = false;  // ESC stops the work; keys typed meanwhile are then taken
};

class OutsideWait {
 public:
  virtual ~OutsideWait() = default;
  // Runs `work` to its end or until it is given up, and returns which. The
  // work has returned by then in every case. An implementation may also end
  // the program while waiting (by its usual way out, which stops the work
  // and waits for it to return first).
  virtual WaitOutcome Run(const WaitRules& rules, const std::function<void(std::stop_token)>& work) = 0;
};

// The work's thread and the alarm of its limit. `wake` is called from their
// threads when the work has returned and when the limit has passed, for the
// waiting thread to look at done() and timed_out(). The destructor stops
// the work and waits for it to return.
class WaitThreads {
 public:
  WaitThreads(int limit_ms, const std::function<void(std::stop_token)>& work, std::function<void()> wake);
  ~WaitThreads() { Stop(); }
  WaitThreads(const WaitThreads&) = delete;
  WaitThreads& operator=(const WaitThreads&) = delete;

  bool done() const { return done_.load(std::memory_order_acquire); }
  bool timed_out() const { return timed_out_.load(std::memory_order_acquire); }
  // Requests the work to stop and waits for it (and the alarm) to return.
  void Stop();

 private:
  std::function<void()> wake_;
  std::atomic<bool> done_{false};
  std::atomic<bool> timed_out_{false};
  std::jthread alarm_;
  std::jthread worker_;
};

// For the tools: only the limit, no keys; the caller's thread sleeps meanwhile.
class LimitOnlyWait : public OutsideWait {
 public:
  WaitOutcome Run(const WaitRules& rules, const std::function<void(std::stop_token)>& work) override;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_OUTSIDE_WAIT_H_
