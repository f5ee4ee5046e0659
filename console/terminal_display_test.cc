/*
 * Tests TerminalDisplay without a real terminal. RenderCells output is compared byte for byte; the
 * key reader runs with a pipe as terminal input and /dev/null as output, posting to a
 * QueueMessageSource. Raised signals come back as quit messages through the end requests. The
 * handover test checks that a lent terminal's input stays unread and that taking it back redraws
 * the screen, the title and the grid.
 */
#include "console/terminal_display.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/end_requests.h"
#include "testing/fakes.h"

namespace pavodin {
namespace {

TEST(TerminalDisplayTest, DrawsRunsOfEqualAttributesInThePaletteColours) {
  ScreenModel screen;
  RecordingDisplay ignore;
  screen.Reset(0x1F);
  // The Windows-1252 bytes of "ção" come out as the two-byte UTF-8 sequences in the expected
  // string.
  screen.Write("op\xE7\xE3o", &ignore);
  // Attribute 0x4E: background 4 and foreground 14, shown as red and yellow with the identity map.
  screen.current_attr = 0x4E;
  screen.Write("!\x81", &ignore);
  ColourMap map{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::string out = TerminalDisplay::RenderCells(screen, map, 0, 0, 7);
  EXPECT_EQ(out,
            "\x1b[1;1H"
            "\x1b[38;2;255;255;255;48;2;0;0;255m" "op\xC3\xA7\xC3\xA3o"
            "\x1b[38;2;255;255;0;48;2;255;0;0m" "! "  // an undefined byte shows as a blank
            "\x1b[0m");
  // An empty range [3, 3) writes nothing, not even the cursor move.
  EXPECT_EQ(TerminalDisplay::RenderCells(screen, map, 0, 3, 3), "");
}

// The key-reading thread, with a pipe standing in for the terminal (which
// also shows that a terminal that cannot be put in raw mode still works).
class TerminalReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe2(in_, O_CLOEXEC), 0);
    out_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(out_, 0);
    // Clears requests to end still pending, so only this test's raised signals count.
    TakeEndRequests();  // none left over from elsewhere in this process
    // tcgetattr fails on a pipe, so no raw mode is set, yet the reader still starts.
    display_ = std::make_unique<TerminalDisplay>(in_[0], out_, &queue_);
    display_->Open(&screen_, VideoSettings{});
  }
  void TearDown() override {
    // Destroys the display first, which stops the reader thread, before the descriptors it polls
    // are closed.
    display_.reset();
    for (int fd : {in_[0], in_[1], out_})
      if (fd >= 0) ::close(fd);
  }
  Message Next() {
    queue_.Wait();
    Message m;
    // Peek takes the message off the queue, so a later empty Peek means nothing more was posted.
    EXPECT_TRUE(queue_.Peek(&m));
    return m;
  }
  void Type(const char* bytes) {
    ASSERT_EQ(::write(in_[1], bytes, std::strlen(bytes)), static_cast<ssize_t>(std::strlen(bytes)));
  }

  int in_[2] = {-1, -1};
  int out_ = -1;
  ScreenModel screen_;
  QueueMessageSource queue_;
  std::unique_ptr<TerminalDisplay> display_;
};

TEST_F(TerminalReaderTest, KeysArePostedUntilCloseAndNotAfter) {
  Type("a");
  const Message m = Next();
  EXPECT_EQ(m.kind, MessageKind::kCharInput);
  EXPECT_EQ(m.code, 'a');
  display_->Close();  // returns although the terminal is still open
  Type("b");
  // A second Close is allowed and finds no reader left to stop.
  display_->Close();
  Message late;
  EXPECT_FALSE(queue_.Peek(&late));
}

TEST_F(TerminalReaderTest, AKillIsPostedAsQuit) {
  // The handlers the display's constructor installed turn the signal into an end request, which
  // the reader posts as a quit.
  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_EQ(Next().kind, MessageKind::kQuit);
  Type("z");
  EXPECT_EQ(Next().code, 'z');
}

TEST_F(TerminalReaderTest, AKillWhileTheTerminalIsLentIsStillPostedAsQuit) {
  // The reader restarts without reading keys and only listens for end requests.
  display_->ReleaseTerminal();
  Type("b");  // the other program's key
  ASSERT_EQ(::raise(SIGHUP), 0);
  Message m;
  // Polls up to 500 times at 10 ms intervals, about five seconds in all.
  for (int i = 0; i < 500 && !queue_.Peek(&m); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(m.kind, MessageKind::kQuit) << "nobody heard the request to end";
  char got = 0;
  // Still in the pipe: the lent terminal's byte was left for the other program.
  ASSERT_EQ(::read(in_[0], &got, 1), 1);
  EXPECT_EQ(got, 'b') << "the lent terminal's key was taken";
  display_->ReclaimTerminal();
  Type("z");
  EXPECT_EQ(Next().code, 'z');
}

TEST_F(TerminalReaderTest, ATerminalThatGoesAwayClosesTheConsoleOnce) {
  ::close(in_[1]);
  in_[1] = -1;
  EXPECT_EQ(Next().kind, MessageKind::kClose);
  ASSERT_EQ(::raise(SIGINT), 0);  // still heard after the terminal has gone
  EXPECT_EQ(Next().kind, MessageKind::kQuit);
  display_->Close();
  Message late;
  EXPECT_FALSE(queue_.Peek(&late));
}

// Everything written to the read end of `fd` so far.
std::string Drain(int fd) {
  std::string got;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  return got;
}

TEST(TerminalHandoverTest, ALentTerminalIsNotReadAndIsRedrawnWhenTakenBack) {
  int in[2], out[2];
  ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(out, O_CLOEXEC | O_NONBLOCK), 0);
  ScreenModel screen;
  RecordingDisplay ignore;
  screen.Reset(0x07);
  screen.Write("Qual sua op\xE7\xE3o? ", &ignore);
  QueueMessageSource queue;
  TerminalDisplay display(in[0], out[1], &queue);
  display.Open(&screen, VideoSettings{});
  display.SetTitle("Pavodin carta.txt");
  // Throws away the first full drawing and the title, so later drains show only what follows.
  Drain(out[0]);

  display.ReleaseTerminal();
  // The restore sequence leaves the alternate screen.
  EXPECT_NE(Drain(out[0]).find("\x1b[?1049l"), std::string::npos) << "the normal screen is not back";
  // What is typed now is the other program's: the console leaves it there.
  ASSERT_EQ(::write(in[1], "b", 1), 1);
  char got = 0;
  ASSERT_EQ(::read(in[0], &got, 1), 1);
  EXPECT_EQ(got, 'b');

  display.ReclaimTerminal();
  const std::string redrawn = Drain(out[0]);
  EXPECT_NE(redrawn.find("\x1b[?1049h"), std::string::npos);
  // The title saved by SetTitle is sent again when the terminal is taken back.
  EXPECT_NE(redrawn.find("Pavodin carta.txt"), std::string::npos) << "title not shown again: " << redrawn.substr(0, 80);
  EXPECT_NE(redrawn.find("Qual sua op\xC3\xA7\xC3\xA3o?"), std::string::npos) << "screen not redrawn";
  ASSERT_EQ(::write(in[1], "c", 1), 1);
  queue.Wait();
  Message m;
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.code, 'c');
  display.Close();
  for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
}

}  // namespace
}  // namespace pavodin
