#include "platform/piped_input.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/end_requests.h"

namespace pavodin {
namespace {

// Blocks until the reader has posted something.
Message NextMessage(QueueMessageSource* queue) {
  queue->Wait();
  Message m;
  EXPECT_TRUE(queue->Peek(&m));
  return m;
}

class PipedInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe2(fds_, O_CLOEXEC), 0); }
  void TearDown() override {
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void EndInput() {
    ::close(fds_[1]);
    fds_[1] = -1;
  }

  int fds_[2] = {-1, -1};
  QueueMessageSource queue_;
};

TEST_F(PipedInputTest, PostsEveryByteInOrderAndThenTheEnd) {
  PipedInput input(fds_[0], &queue_);
  Type(std::string("G\0;\xE7", 4));
  EndInput();
  for (int expected : {int{'G'}, 0, int{';'}, 0xE7}) {
    const Message m = NextMessage(&queue_);
    EXPECT_EQ(m.kind, MessageKind::kKeyByte);
    EXPECT_EQ(m.code, expected);
  }
  EXPECT_EQ(NextMessage(&queue_).kind, MessageKind::kEndOfInput);
}

// The program ends while the writer of its input still has it open: the
// reader must stop at once and never touch the queue again.
TEST_F(PipedInputTest, StopEndsTheReaderWhileInputIsStillOpen) {
  {
    PipedInput input(fds_[0], &queue_);
    Type("x");
    EXPECT_EQ(NextMessage(&queue_).code, 'x');
    input.Stop();
    Type("late");
    input.Stop();  // a second stop is harmless
  }
  Message m;
  EXPECT_FALSE(queue_.Peek(&m));
}

TEST_F(PipedInputTest, ReadsItsOwnCopyOfTheInput) {
  PipedInput input(fds_[0], &queue_);
  // The program may close the descriptor and open a file under its number.
  ::close(fds_[0]);
  fds_[0] = -1;
  Type("k");
  EXPECT_EQ(NextMessage(&queue_).code, 'k');
}

TEST(PipedInputClosed, AClosedInputHasEndedFromTheStart) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  ::close(fds[1]);
  QueueMessageSource queue;
  PipedInput input(fds[0], &queue);
  EXPECT_EQ(NextMessage(&queue).kind, MessageKind::kEndOfInput);
}

TEST_F(PipedInputTest, AKillRequestIsPostedAsQuitAndReadingGoesOn) {
  TakeEndRequests();  // none left over from elsewhere in this process
  PipedInput input(fds_[0], &queue_);
  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_EQ(NextMessage(&queue_).kind, MessageKind::kQuit);
  Type("y");
  EXPECT_EQ(NextMessage(&queue_).code, 'y');
}

TEST_F(PipedInputTest, AKillAfterTheInputEndedIsStillPosted) {
  PipedInput input(fds_[0], &queue_);
  EndInput();
  EXPECT_EQ(NextMessage(&queue_).kind, MessageKind::kEndOfInput);
  ASSERT_EQ(::raise(SIGHUP), 0);
  EXPECT_EQ(NextMessage(&queue_).kind, MessageKind::kQuit);
}

}  // namespace
}  // namespace pavodin
