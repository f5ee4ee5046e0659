#include "platform/piped_input.h"

#include <fcntl.h>
#include <poll.h>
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
  // The request was taken, and the waits on the outside world still see it.
  pollfd latch{EndRequestedFd(), POLLIN, 0};
  EXPECT_EQ(::poll(&latch, 1, 0), 1);
}

TEST_F(PipedInputTest, AKillAfterTheInputEndedIsStillPosted) {
  PipedInput input(fds_[0], &queue_);
  EndInput();
  EXPECT_EQ(NextMessage(&queue_).kind, MessageKind::kEndOfInput);
  ASSERT_EQ(::raise(SIGHUP), 0);
  EXPECT_EQ(NextMessage(&queue_).kind, MessageKind::kQuit);
}

// Once the input has ended, or the reader was stopped, nothing can silence
// the sound any more: bytes written after a stop are never read.
TEST_F(PipedInputTest, NoKeyIsWaitingAfterTheEndOrAStop) {
  {
    PipedInput input(fds_[0], &queue_);
    Type("a");
    EXPECT_EQ(NextMessage(&queue_).code, 'a');
    input.Stop();
    Type("late");
    EXPECT_FALSE(input.KeyWaiting());
  }
  QueueMessageSource queue;
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  PipedInput input(fds[0], &queue);
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_EQ(NextMessage(&queue).kind, MessageKind::kEndOfInput);
  EXPECT_FALSE(input.KeyWaiting());
}

TEST(BytesWaiting, OnlyUnreadBytesAreWaiting) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_FALSE(BytesWaiting(fds[0])) << "an empty pipe";
  ASSERT_EQ(::write(fds[1], "ab", 2), 2);
  EXPECT_TRUE(BytesWaiting(fds[0]));
  char buf[2];
  ASSERT_EQ(::read(fds[0], buf, 2), 2);
  EXPECT_FALSE(BytesWaiting(fds[0])) << "all read";
  ::close(fds[1]);
  EXPECT_FALSE(BytesWaiting(fds[0])) << "the end of the input is no key";
  ::close(fds[0]);
  EXPECT_FALSE(BytesWaiting(fds[0])) << "a closed descriptor";
  EXPECT_FALSE(BytesWaiting(-1));

  // Keys from a file: waiting until read.
  std::string path = ::testing::TempDir() + "bytes_waiting_XXXXXX";
  const int file = ::mkstemp(path.data());
  ASSERT_GE(file, 0);
  ::unlink(path.c_str());
  ASSERT_EQ(::write(file, "xyz", 3), 3);
  ASSERT_EQ(::lseek(file, 0, SEEK_SET), 0);
  EXPECT_TRUE(BytesWaiting(file));
  char three[3];
  ASSERT_EQ(::read(file, three, 3), 3);
  EXPECT_FALSE(BytesWaiting(file));
  ::close(file);
}

}  // namespace
}  // namespace pavodin
