/*
 * Runs one child program over two pipes with posix_spawnp. Start wires the child's ends of the
 * pipes to its standard input and output, sends its standard error to /dev/null and resets its
 * signal handling, then keeps the pid and the parent's ends. WriteAll and Read use those ends.
 * Alive reaps a child that has ended, and Stop kills and reaps one still running; both close the
 * pipes and clear pid_, so running() turns false.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

extern char** environ;

namespace pavodin {
namespace {

// Leaving -1 behind lets Stop after Alive, or a second Stop, pass over the descriptor without
// closing it again.
void CloseFd(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

// SIGPIPE is blocked around the write and a pending one is taken back, so the
// rest of the program keeps whatever disposition it chose for the signal.
ssize_t WriteWithoutSigpipe(int fd, const char* data, size_t length) {
  sigset_t pipe_only, old_mask;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigset_t pending;
  sigemptyset(&pending);
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask);
  sigpending(&pending);
  // A SIGPIPE already pending before the write is left pending; only one this write raised is
  // taken back.
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  ssize_t n;
  do {
    n = write(fd, data, length);
  } while (n < 0 && errno == EINTR);
  // Errno is saved before sigtimedwait and pthread_sigmask can change it, then restored for the
  // caller.
  const int saved = errno;
  if (n < 0 && saved == EPIPE && !was_pending) {
    // With a zero timeout, sigtimedwait takes the pending SIGPIPE without blocking.
    const timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  errno = saved;
  return n;
}

}  // namespace

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string* err) {
  // Stopping first kills and reaps any running child and closes its pipes before new ones replace
  // them.
  Stop();
  if (argv.empty()) {
    *err = "no program named";
    return false;
  }
  int in_pipe[2], out_pipe[2];
  if (pipe2(in_pipe, O_CLOEXEC) != 0) {
    *err = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    *err = std::string("pipe: ") + std::strerror(errno);
    close(in_pipe[0]);
    close(in_pipe[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 clears close-on-exec on the child's copies only.
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The child starts with default signal handling whatever this program set.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGHUP);
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &empty);
  // Without these flags the sigdefault and sigmask set above would have no effect.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  // The pointers refer to argv's own strings, which outlive the call; exec needs the closing
  // nullptr.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The child's ends are closed whether or not the spawn worked. On failure, the parent's ends are
  // closed just below.
  close(in_pipe[0]);
  close(out_pipe[1]);
  // posix_spawnp returns its error number rather than setting errno.
  if (rc != 0) {
    *err = argv[0] + ": " + std::strerror(rc);
    close(in_pipe[1]);
    close(out_pipe[0]);
    return false;
  }
  pid_ = pid;
  to_child_ = in_pipe[1];
  from_child_ = out_pipe[0];
  return true;
}

bool ChildProcess::WriteAll(std::string_view bytes) {
  if (to_child_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t n = WriteWithoutSigpipe(to_child_, bytes.data(), bytes.size());
    // Both 0 and -1 count as failure. A short write loops on the rest: 10 bytes with 4 written
    // leaves 6.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

long ChildProcess::Read(void* buffer, size_t capacity, int timeout_ms) {
  if (from_child_ < 0) return -1;
  pollfd p{from_child_, POLLIN, 0};
  int ready;
  do {
    ready = poll(&p, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) return -1;
  if (ready == 0) return 0;
  ssize_t n;
  do {
    n = read(from_child_, buffer, capacity);
  } while (n < 0 && errno == EINTR);
  // A read of 0 bytes after poll reported input means the child closed its output, so it returns
  // -1 like an error.
  if (n <= 0) return -1;
  return static_cast<long>(n);
}

bool ChildProcess::Alive() {
  if (pid_ <= 0) return false;
  pid_t r;
  do {
    // WNOHANG makes waitpid return 0 for a child still running. It returns the pid once the child
    // has ended and is reaped, and -1 when the pid is no longer ours.
    r = waitpid(pid_, nullptr, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return true;
  // Ended (and now reaped), or no longer ours to wait for.
  pid_ = -1;
  CloseFd(&to_child_);
  CloseFd(&from_child_);
  return false;
}

void ChildProcess::Stop() {
  CloseFd(&to_child_);
  CloseFd(&from_child_);
  if (pid_ > 0) {
    // SIGKILL cannot be caught, so the blocking waitpid that follows returns once the child is
    // gone, leaving no zombie.
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

}  // namespace pavodin
