#include "platform/posix_program_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stop_token>
#include <thread>

#include "platform/shell_words.h"
#include "platform/text_util.h"

extern char** environ;

namespace pavodin {
namespace {

// The shell takes a program text in double quotes as the path inside them.
std::string Unquoted(std::string_view program) {
  program = TrimBlanks(program);
  if (!program.empty() && program.front() == '"') {
    program.remove_prefix(1);
    const size_t close = program.find('"');
    if (close != std::string_view::npos) program = program.substr(0, close);
  }
  return std::string(program);
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string FindOnPath(std::string_view name) {
  const char* env = std::getenv("PATH");
  const std::string_view path = env ? env : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    // Built by appending: GCC 12 warns falsely of overlapping copies when
    // optimising dir + "/" + name, or the assignment of ".".
    std::string candidate(path.substr(start, end - start));
    if (candidate.empty()) candidate += '.';
    candidate += '/';
    candidate += name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::string();
}

// "https://...", "mailto:...": a scheme of two or more characters, the
// first a letter, then ":". A path has no ":" before its first "/".
bool LooksLikeAddress(std::string_view target) {
  const size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon < 2 || target.find('/') < colon) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = target[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
  }
  return true;
}

int ResultOfErrno(int err) {
  switch (err) {
    case ENOENT: return kLaunchFileNotFound;
    case ENOTDIR: return kLaunchPathNotFound;
    case EACCES:
    case EPERM: return kLaunchAccessDenied;
    case ENOMEM:
    case EAGAIN: return kLaunchOutOfMemory;
    case ENOEXEC:
    case ELIBBAD: return kLaunchBadFormat;
    default: return kLaunchFileNotFound;
  }
}

LaunchPlan OpenWith(std::string_view opener, const std::string& target) {
  LaunchPlan plan;
  const std::string path = opener.find('/') == std::string_view::npos ? FindOnPath(opener) : std::string(opener);
  if (path.empty() || !IsExecutableFile(path)) {
    plan.result = kLaunchNoAssociation;
    return plan;
  }
  plan.argv = {path, target};
  return plan;
}

// Everything the child needs, made before fork: after it only
// async-signal-safe calls are allowed (the program has other threads).
struct ChildSetup {
  std::vector<std::string> argv_text;
  std::vector<char*> argv;
  std::string directory;
  bool null_input = false;
  int terminal_fd = -1;  // take the terminal as a new foreground process group
  bool own_group = false;  // a process group of its own, so that all of it can be ended
  int error_fd = -1;

  explicit ChildSetup(const LaunchPlan& plan) : argv_text(plan.argv) {
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
  }
};

[[noreturn]] void ExecChild(const ChildSetup& s) {
  sigset_t none;
  sigemptyset(&none);
  if (s.own_group || s.terminal_fd >= 0) ::setpgid(0, 0);
  if (s.terminal_fd >= 0) {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &ttou, nullptr);
    ::tcsetpgrp(s.terminal_fd, ::getpgrp());
  }
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  for (int sig : {SIGPIPE, SIGTTOU, SIGTTIN, SIGTSTP, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGCHLD})
    ::sigaction(sig, &dfl, nullptr);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  int err = 0;
  if (!s.directory.empty() && ::chdir(s.directory.c_str()) != 0) err = errno;
  if (err == 0 && s.null_input) {
    const int fd = ::open("/dev/null", O_RDONLY);
    if (fd >= 0 && fd != 0) {
      ::dup2(fd, 0);
      ::close(fd);
    }
  }
  if (err == 0) {
    // Descriptors the program holds (the X connection, sound, pipes) are
    // not the child's; the error pipe is closed by the exec too.
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
      for (int fd = 3; fd < 1024; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::execve(s.argv[0], s.argv.data(), environ);
    err = errno;
  }
  [[maybe_unused]] ssize_t n = ::write(s.error_fd, &err, sizeof err);
  ::_exit(127);
}

// The child's errno from before its exec; 0 once it runs its program.
int ReadChildError(int fd) {
  int err = 0;
  ssize_t n;
  do {
    n = ::read(fd, &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  ::close(fd);
  return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

// Whether `pid` (the leader of its own process group) has ended, reaping it
// then; a program stopped by the terminal's suspend key is let go on, as
// nobody else can continue it.
bool Ended(pid_t pid, int options) {
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, options | WUNTRACED);
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) return false;
    if (r < 0) return true;
    if (!WIFSTOPPED(status)) return true;
    ::kill(-pid, SIGCONT);
    ::kill(pid, SIGCONT);
  }
}

// How long a program asked to end may take before it is killed.
constexpr auto kEndGrace = std::chrono::milliseconds(500);
// How often the wait looks whether the program has ended.
constexpr auto kEndCheck = std::chrono::milliseconds(50);

// Waits for `pid` to end. Once `stop` is requested the program is asked to
// end (SIGTERM to its whole process group), then killed with what is left
// of its group, and reaped: nothing of it outlives the wait.
void WaitForEnd(pid_t pid, std::stop_token stop) {
  if (!stop.stop_possible()) {
    Ended(pid, 0);
    return;
  }
  std::mutex mutex;
  std::condition_variable_any nap;
  std::unique_lock<std::mutex> lock(mutex);
  while (!stop.stop_requested()) {
    if (Ended(pid, WNOHANG)) return;
    nap.wait_for(lock, stop, kEndCheck, [] { return false; });
  }
  ::kill(-pid, SIGTERM);
  ::kill(-pid, SIGCONT);
  const auto deadline = std::chrono::steady_clock::now() + kEndGrace;
  bool ended = false;
  while (!(ended = Ended(pid, WNOHANG)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Its children too, whether or not the leader went.
  ::kill(-pid, SIGKILL);
  if (!ended) Ended(pid, 0);
  // A kill is only delivered once the killed process next runs: give the
  // group a moment to be gone, so that nothing of it is seen after the wait.
  // Zombies waiting for their new parent still count, hence the limit.
  const auto gone_by = std::chrono::steady_clock::now() + kEndGrace;
  while (::kill(-pid, 0) == 0 && std::chrono::steady_clock::now() < gone_by)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// tcsetpgrp from a background process group raises SIGTTOU unless blocked.
void GiveTerminalTo(int fd, pid_t group) {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::pthread_sigmask(SIG_BLOCK, &ttou, &old);
  ::tcsetpgrp(fd, group);
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

LaunchPlan PlanLaunch(std::string_view program, std::string_view directory, std::string_view parameters,
                      std::string_view opener) {
  LaunchPlan plan;
  const std::string target = Unquoted(program);
  if (target.empty()) {
    plan.result = kLaunchFileNotFound;
    return plan;
  }
  const std::string dir(TrimBlanks(directory));
  if (!dir.empty()) {
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      plan.result = kLaunchPathNotFound;
      return plan;
    }
  }
  std::vector<std::string> words;
  SplitShellWords(parameters, &words);
  if (LooksLikeAddress(target)) return OpenWith(opener, target);
  if (target.find('/') == std::string::npos) {
    std::string found = FindOnPath(target);
    if (!found.empty()) {
      plan.argv.push_back(std::move(found));
      plan.argv.insert(plan.argv.end(), words.begin(), words.end());
      return plan;
    }
  }
  const std::string at = (target.front() == '/' || dir.empty()) ? target : dir + "/" + target;
  struct stat st;
  if (::stat(at.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT) {
      // Whether the file or a folder on its way is missing.
      const size_t slash = at.rfind('/');
      const std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : at.substr(0, slash));
      struct stat pst;
      plan.result = (::stat(parent.c_str(), &pst) == 0 && S_ISDIR(pst.st_mode)) ? kLaunchFileNotFound
                                                                                  : kLaunchPathNotFound;
    } else {
      plan.result = ResultOfErrno(err);
    }
    return plan;
  }
  if (S_ISREG(st.st_mode) && ::access(at.c_str(), X_OK) == 0) {
    plan.argv.push_back(at);
    plan.argv.insert(plan.argv.end(), words.begin(), words.end());
    return plan;
  }
  return OpenWith(opener, at);
}

int PosixProgramLauncher::Open(std::string_view program, std::string_view directory,
                               std::string_view parameters, int /*show_mode*/) {
  const LaunchPlan plan = PlanLaunch(program, directory, parameters, options_.opener);
  if (plan.result <= 32) return plan.result;
  const std::string dir(TrimBlanks(directory));
  return options_.style == LaunchStyle::kDetached ? StartDetached(plan, dir) : RunInForeground(plan, dir);
}

int PosixProgramLauncher::StartDetached(const LaunchPlan& plan, const std::string& directory) {
  ChildSetup setup(plan);
  setup.directory = directory;
  setup.null_input = true;
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return kLaunchOutOfMemory;
  setup.error_fd = pipe_fds[1];
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    return kLaunchOutOfMemory;
  }
  if (child == 0) {
    // The middle process ends at once, so the program is the init
    // process's child: nobody here has to reap it.
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) ExecChild(setup);
    if (grandchild < 0) {
      const int err = errno;
      [[maybe_unused]] ssize_t n = ::write(pipe_fds[1], &err, sizeof err);
    }
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int err = ReadChildError(pipe_fds[0]);
  return err == 0 ? kLaunchStarted : ResultOfErrno(err);
}

int PosixProgramLauncher::RunInForeground(const LaunchPlan& plan, const std::string& directory) {
  ChildSetup setup(plan);
  setup.directory = directory;
  const bool terminal = options_.style == LaunchStyle::kTerminal && options_.terminal != nullptr;
  setup.null_input = !terminal;
  setup.terminal_fd = terminal ? options_.terminal_fd : -1;
  setup.own_group = true;
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return kLaunchOutOfMemory;
  setup.error_fd = pipe_fds[1];
  if (terminal) options_.terminal->ReleaseTerminal();
  // Also when the program is ended while the child runs: by then the wait
  // has ended the child, and the terminal must be as the console found it.
  struct TakeBack {
    const LauncherOptions* options;
    bool terminal;
    ~TakeBack() {
      if (!terminal) return;
      GiveTerminalTo(options->terminal_fd, ::getpgrp());
      options->terminal->ReclaimTerminal();
    }
  } take_back{&options_, terminal};
  const pid_t child = ::fork();
  if (child == 0) ExecChild(setup);
  ::close(pipe_fds[1]);
  int err = child < 0 ? errno : 0;
  if (child > 0) {
    // Both sides set the group, whichever runs first.
    ::setpgid(child, child);
    if (terminal) GiveTerminalTo(options_.terminal_fd, child);
    err = ReadChildError(pipe_fds[0]);
    // The user is at work in the other program: no limit, and keys are theirs.
    const auto work = [child](std::stop_token stop) { WaitForEnd(child, stop); };
    if (options_.wait) {
      options_.wait->Run({/*limit_ms=*/-1, /*escape_gives_up=*/false}, work);
    } else {
      work(std::stop_token());
    }
  } else {
    ::close(pipe_fds[0]);
  }
  return err == 0 ? kLaunchStarted : ResultOfErrno(err);
}

}  // namespace pavodin
