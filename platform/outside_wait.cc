/*
 * Runs the outside work on one jthread, with a second jthread as an alarm that requests the work's
 * stop when the limit passes. Both report through the `wake` callback; LimitOnlyWait sleeps on a
 * condition variable until woken, then reads the two flags.
 */
#include "platform/outside_wait.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pavodin {

WaitThreads::WaitThreads(int limit_ms, const std::function<void(std::stop_token)>& work,
                         std::function<void()> wake)
    : wake_(std::move(wake)) {
  worker_ = std::jthread([this, &work](std::stop_token stop) {
    work(stop);
    done_.store(true, std::memory_order_release);
    wake_();
  });
  if (limit_ms < 0) return;
  alarm_ = std::jthread([this, limit_ms](std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock<std::mutex> lock(mutex);
    // True only when stopped: the work is over or given up.
    if (never.wait_for(lock, stop, std::chrono::milliseconds(limit_ms), [] { return false; })) return;
    // The wait also returns early when a stop is requested; only a wait that ran its full time
    // reaches the lines below.
    if (stop.stop_requested()) return;
    timed_out_.store(true, std::memory_order_release);
    worker_.request_stop();
    wake_();
  });
}

void WaitThreads::Stop() {
  // The alarm first: it is the only other thread that touches the worker.
  if (alarm_.joinable()) {
    alarm_.request_stop();
    alarm_.join();
  }
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
}

WaitOutcome LimitOnlyWait::Run(const WaitRules& rules, const std::function<void(std::stop_token)>& work) {
  std::mutex mutex;
  std::condition_variable changed;
  bool woken = false;
  WaitThreads threads(rules.limit_ms, work, [&] {
    std::lock_guard<std::mutex> lock(mutex);
    woken = true;
    changed.notify_all();
  });
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      // The predicate keeps a wake that came before this wait began, so a wake from either thread
      // is not missed.
      changed.wait(lock, [&] { return woken; });
      woken = false;
    }
    // The limit first: stopped work returns too.
    if (threads.timed_out()) {
      threads.Stop();
      return WaitOutcome::kTimedOut;
    }
    // On done, the destructor of `threads` then stops and joins the alarm.
    if (threads.done()) return WaitOutcome::kDone;
  }
}

}  // namespace pavodin
