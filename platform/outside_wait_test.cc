/*
 * Checks that a 50 ms limit stops work that ends only on request, reporting kTimedOut after the
 * work saw its stop, and that work returning at once with no limit reports kDone.
 */
#include "platform/outside_wait.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace pavodin {
namespace {

TEST(LimitOnlyWaitTest, TheLimitStopsTheWork) {
  LimitOnlyWait wait;
  bool stopped = false;
  EXPECT_EQ(wait.Run({50, false},
                     [&](std::stop_token stop) {
                       std::mutex mutex;
                       std::condition_variable_any cv;
                       std::unique_lock<std::mutex> lock(mutex);
                       cv.wait(lock, stop, [] { return false; });
                       stopped = stop.stop_requested();
                     }),
            WaitOutcome::kTimedOut);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(wait.Run({-1, false}, [](std::stop_token) {}), WaitOutcome::kDone);
}

}  // namespace
}  // namespace pavodin
