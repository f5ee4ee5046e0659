#include "console/terminal_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/end_requests.h"
#include "platform/reader_thread.h"
#include "platform/text_encoding.h"

namespace pavodin {
namespace {

constexpr char kRestoreSequence[] = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

// What a signal handler needs to put the terminal back: plain data only.
int g_restore_fd = -1;
termios g_restore_termios;
bool g_restore_armed = false;

void RestoreFromSignal() {
  if (!g_restore_armed) return;
  ::tcsetattr(g_restore_fd, TCSANOW, &g_restore_termios);
  [[maybe_unused]] ssize_t n = ::write(g_restore_fd, kRestoreSequence, sizeof kRestoreSequence - 1);
}

// Crashes: restore, then let the default action happen.
void OnFatalSignal(int sig) {
  RestoreFromSignal();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void AtExitRestore() { RestoreFromSignal(); }

void AppendSgr(const Rgb& fg, const Rgb& bg, std::string* out) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "\x1b[38;2;%u;%u;%u;48;2;%u;%u;%um", fg.r, fg.g, fg.b, bg.r, bg.g, bg.b);
  *out += buf;
}

}  // namespace

TerminalDisplay::TerminalDisplay(int in_fd, int out_fd, MessageSource* messages)
    : in_fd_(in_fd), out_fd_(out_fd), messages_(messages) {
  // Before any sound starts SDL's audio, whose own handlers would turn a kill
  // into an SDL event that nobody reads here (SDL keeps handlers it finds).
  EndRequestFd();
}

TerminalDisplay::~TerminalDisplay() { Close(); }

std::string TerminalDisplay::RenderCells(const ScreenModel& screen, const ColourMap& map, int row,
                                         int first, int end) {
  std::string out;
  if (end <= first) return out;
  char buf[32];
  std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", row + 1, first + 1);
  out += buf;
  int col = first;
  while (col < end) {
    const uint8_t attr = screen.AttrAt(col, row);
    AppendSgr(ColourOf(attr & 15, map), ColourOf(attr >> 4, map), &out);
    while (col < end && screen.AttrAt(col, row) == attr) {
      const uint8_t c = screen.CharAt(col, row);
      const char32_t cp = Cp1252ToCodePoint(c);
      // Bytes without a printable character must not reach the terminal as controls.
      AppendUtf8((cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) ? U' ' : cp, &out);
      ++col;
    }
  }
  out += "\x1b[0m";
  return out;
}

void TerminalDisplay::Emit(const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(out_fd_, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void TerminalDisplay::Open(const ScreenModel* screen, const VideoSettings& settings) {
  screen_ = screen;
  colour_map_ = settings.colour_map;
  if (::tcgetattr(in_fd_, &saved_) == 0) {
    have_saved_ = true;
    g_restore_fd = in_fd_;
    g_restore_termios = saved_;
    std::atexit(AtExitRestore);
  }
  // Crashes restore the terminal here; requests to end (terminal hung up,
  // kill) come as a quit message instead (see ReadKeys), so the program
  // unwinds and restores the terminal on its own path.
  struct sigaction fatal{};
  fatal.sa_handler = OnFatalSignal;
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::sigaction(sig, &fatal, nullptr);
  TakeTerminal();
}

void TerminalDisplay::TakeTerminal() {
  if (have_saved_) {
    termios raw = saved_;
    raw.c_iflag &= static_cast<tcflag_t>(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON));
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(in_fd_, TCSANOW, &raw);
    raw_ = true;
    g_restore_armed = true;
  }
  StartReader(/*keys=*/true);
  // Whatever libraries write to standard error would land in the middle of
  // the grid: while the console is shown it goes nowhere.
  if (::isatty(2)) {
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd >= 0) {
      saved_stderr_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
      ::dup2(null_fd, 2);
      ::close(null_fd);
    }
  }
  Emit("\x1b[?1049h\x1b[?25l\x1b[2J");
  screen_taken_ = true;
  if (!title_.empty()) SetTitle(title_);
  DrawAll();
}

void TerminalDisplay::StartReader(bool keys) {
  StopReader();
  if (::pipe2(stop_pipe_, O_CLOEXEC) == 0) reader_ = std::thread([this, keys] { ReadKeys(keys); });
}

void TerminalDisplay::StopReader() {
  WakeAndJoinReader(&reader_, stop_pipe_[1]);
  for (int& fd : stop_pipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void TerminalDisplay::ReleaseTerminal() {
  if (!screen_) return;
  StopReader();
  Restore();
  // The keys are the other program's now, but a request to end still ends
  // this one (and, through its wait, the other program).
  StartReader(/*keys=*/false);
}

void TerminalDisplay::ReclaimTerminal() {
  if (screen_) {
    TakeTerminal();
    return;
  }
  // Closed meanwhile (the program is ending): the other program, ended on
  // the way, may have left the terminal in any mode.
  if (have_saved_) {
    ::tcsetattr(in_fd_, TCSANOW, &saved_);
    Emit(kRestoreSequence);
  }
}

void TerminalDisplay::DrawAll() {
  if (!screen_) return;
  std::string out;
  for (int row = 0; row < ScreenRows; ++row)
    out += RenderCells(*screen_, colour_map_, row, 0, ScreenColumns);
  Emit(out);
}

void TerminalDisplay::ShowCells(int row, int first, int end) {
  if (screen_) Emit(RenderCells(*screen_, colour_map_, row, first, end));
}

void TerminalDisplay::SetTitle(std::string_view title) {
  std::string utf8 = Cp1252ToUtf8(title);
  for (char& c : utf8)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  Emit("\x1b]0;" + utf8 + "\x07");
  title_ = std::string(title);  // last: `title` may be title_ itself
}

void TerminalDisplay::ShowCaret(int column, int row) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "\x1b[%d;%dH\x1b[4 q\x1b[?25h", row + 1,
                (column < ScreenColumns ? column : ScreenColumns - 1) + 1);
  Emit(buf);
}

void TerminalDisplay::HideCaret() { Emit("\x1b[?25l"); }

void TerminalDisplay::Beep() { Emit("\x07"); }

void TerminalDisplay::ReadKeys(bool keys_wanted) {
  TerminalKeyDecoder decoder;
  std::vector<Message> keys;
  bool reading = keys_wanted;
  for (;;) {
    // Negative descriptors are left out by poll: the terminal once it is gone.
    pollfd fds[3] = {{stop_pipe_[0], POLLIN, 0}, {EndRequestFd(), POLLIN, 0}, {reading ? in_fd_ : -1, POLLIN, 0}};
    const int ready = ::poll(fds, 3, decoder.pending() ? 50 : -1);
    if (ready < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      break;
    }
    if (fds[0].revents != 0) return;  // the display is closing
    keys.clear();
    if (ready == 0) decoder.Timeout(&keys);
    if ((fds[1].revents & POLLIN) && TakeEndRequests()) messages_->Post(Message::Of(MessageKind::kQuit));
    if (fds[2].revents != 0) {
      char buf[256];
      const ssize_t n = ::read(in_fd_, buf, sizeof buf);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        // The terminal went away: end as when the window is closed.
        messages_->Post(Message::Of(MessageKind::kClose));
        reading = false;
        continue;
      }
      decoder.Feed(buf, static_cast<size_t>(n), &keys);
    }
    for (const Message& m : keys) messages_->Post(m);
  }
}

void TerminalDisplay::Restore() {
  if (saved_stderr_ >= 0) {
    ::dup2(saved_stderr_, 2);
    ::close(saved_stderr_);
    saved_stderr_ = -1;
  }
  if (screen_taken_) {
    Emit(kRestoreSequence);
    screen_taken_ = false;
  }
  if (raw_) {
    ::tcsetattr(in_fd_, TCSANOW, &saved_);
    raw_ = false;
    g_restore_armed = false;
  }
}

void TerminalDisplay::Close() {
  StopReader();
  Restore();
  screen_ = nullptr;
}

void TerminalDisplay::Detach(std::string_view title) {
  SetTitle(title);
  Close();
}

}  // namespace pavodin
