#include "console/console_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "console/program_end.h"
#include "testing/fakes.h"

namespace pavodin {
namespace {

// A console on a real, thread-safe queue: the work's thread posts to it.
class ConsoleWaitTest : public ::testing::Test, protected FakeConsoleParts {
 protected:
  ConsoleWaitTest() {
    ConsoleServices s = Services();
    s.messages = &queue;
    console = std::make_unique<Console>(std::move(s));
  }

  // Work that blocks until it is told to stop, and says when it has returned.
  std::function<void(std::stop_token)> BlockUntilStopped() {
    return [this](std::stop_token stop) {
      std::mutex mutex;
      std::condition_variable_any cv;
      std::unique_lock<std::mutex> lock(mutex);
      cv.wait(lock, stop, [] { return false; });
      saw_stop = stop.stop_requested();
      returned = true;
    };
  }

  QueueMessageSource queue;
  std::unique_ptr<Console> console;
  std::atomic<bool> saw_stop{false};
  std::atomic<bool> returned{false};
};

TEST_F(ConsoleWaitTest, WorkThatReturnsIsDoneAndKeysTypedMeanwhileStayForTheProgram) {
  ConsoleWait wait(console.get());
  queue.Post(Message::KeyByte('g'));
  queue.Post(Message::KeyByte(27));
  bool ran = false;
  EXPECT_EQ(wait.Run({/*limit_ms=*/-1, /*escape_gives_up=*/false}, [&](std::stop_token) { ran = true; }),
            WaitOutcome::kDone);
  EXPECT_TRUE(ran);
  ASSERT_TRUE(console->KeyAvailable());
  EXPECT_EQ(console->NextKey(), 'g');
  EXPECT_EQ(console->NextKey(), 27);
}

TEST_F(ConsoleWaitTest, BlockedWorkIsStoppedAndHasReturnedWhenTheWaitGivesUp) {
  struct Case {
    const char* name;
    WaitRules rules;
    std::string typed;
    WaitOutcome outcome;
  } cases[] = {
      {"ESC", {-1, true}, "\x1b", WaitOutcome::kCancelled},
      {"ESC after other keys and an extended key", {-1, true}, std::string("ab\0\x1b\x1b", 5),
       WaitOutcome::kCancelled},
      {"the limit", {50, true}, "", WaitOutcome::kTimedOut},
      // An extended key whose code is 27 is not ESC; keys are not looked at
      // at all when ESC does not give up.
      {"the limit, not an extended key", {50, true}, std::string("\0\x1b", 2), WaitOutcome::kTimedOut},
      {"the limit, ESC not wanted", {50, false}, "\x1b", WaitOutcome::kTimedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saw_stop = false;
    returned = false;
    for (char k : c.typed) queue.Post(Message::KeyByte(static_cast<uint8_t>(k)));
    ConsoleWait wait(console.get());
    EXPECT_EQ(wait.Run(c.rules, BlockUntilStopped()), c.outcome);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(saw_stop);
    while (console->KeyAvailable()) console->NextKey();
  }
}

TEST_F(ConsoleWaitTest, AQuitMessageEndsTheProgramOnceTheWorkHasStopped) {
  ConsoleWait wait(console.get());
  queue.Post(Message::Of(MessageKind::kQuit));
  int code = -1;
  try {
    wait.Run({/*limit_ms=*/-1, /*escape_gives_up=*/false}, BlockUntilStopped());
  } catch (const ProgramEnd& end) {
    code = end.exit_code;
    EXPECT_TRUE(returned) << "the program ends while the work still runs";
  }
  EXPECT_EQ(code, 255);
  EXPECT_TRUE(saw_stop);
}

}  // namespace
}  // namespace pavodin
