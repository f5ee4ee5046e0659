#include "platform/end_requests.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <initializer_list>

namespace pavodin {
namespace {

// Written once, before any handler that reads it is installed.
int g_write_end = -1;
// The latch: one byte is written on each request and none is ever read.
// Made on first asking, apart from the handlers, so that asking for it
// changes no signal's action.
std::atomic<int> g_latch_write{-1};

void OnEndSignal(int) {
  const int saved_errno = errno;
  const char b = 'q';
  // A full pipe already holds a pending request: losing this one changes nothing.
  [[maybe_unused]] ssize_t n = ::write(g_write_end, &b, 1);
  const int latch = g_latch_write.load(std::memory_order_relaxed);
  if (latch >= 0) n = ::write(latch, &b, 1);
  errno = saved_errno;
}

int Install() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  g_write_end = fds[1];
  // Before any handler, so that no request goes unlatched.
  EndRequestedFd();
  struct sigaction action{};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &action, nullptr);
  return fds[0];
}

}  // namespace

int EndRequestFd() {
  static const int read_end = Install();
  return read_end;
}

bool TakeEndRequests() {
  const int fd = EndRequestFd();
  if (fd < 0) return false;
  bool any = false;
  char buf[64];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return any;
  }
}

int EndRequestedFd() {
  static const int read_end = [] {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    g_latch_write.store(fds[1]);
    return fds[0];
  }();
  return read_end;
}

}  // namespace pavodin
