/*
 * Tests for ChildProcess that run real programs. They check that data written to a child comes
 * back through its pipes, that a program that cannot start leaves nothing running, and that
 * writing to a child that has ended fails without raising SIGPIPE. They also check that one child
 * holds none of another child's pipe descriptors, that a child's standard error is /dev/null, and
 * that Stop, a restart and the destructor all reap the child. The helpers work through waitid and
 * waitpid, and /proc/<pid>/fd.
 */
#include "platform/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pavodin {
namespace {

// Blocks until the child has ended, without reaping it.
void WaitForEnd(pid_t pid) {
  siginfo_t info{};
  // WNOWAIT leaves the ended child waitable, so Stop or the destructor can still reap it; only
  // EINTR retries the wait.
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
}

// Only a pid that is no longer this process's child makes waitpid fail with ECHILD, so a running
// or unreaped child gives false.
bool Reaped(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD; }

TEST(ChildProcessTest, EchoesThroughItsPipes) {
  ChildProcess child;
  std::string err;
  ASSERT_TRUE(child.Start({"cat"}, &err)) << err;
  ASSERT_TRUE(child.WriteAll("ol\xE1\n"));
  std::string got;
  char buf[16];
  // The pipe may hand the four bytes back over several reads.
  while (got.size() < 4) {
    const long n = child.Read(buf, sizeof buf, -1);
    ASSERT_GT(n, 0);
    got.append(buf, static_cast<size_t>(n));
  }
  EXPECT_EQ(got, "ol\xE1\n");
  // With 0 as its wait, Read returns 0 at once when no data is pending.
  EXPECT_EQ(child.Read(buf, sizeof buf, 0), 0);  // nothing more now
  const pid_t pid = child.pid();
  child.Stop();
  EXPECT_FALSE(child.running());
  EXPECT_TRUE(Reaped(pid));
}

TEST(ChildProcessTest, MissingProgramDoesNotStart) {
  ChildProcess child;
  std::string err;
  EXPECT_FALSE(child.Start({"/nonexistent/mbrola"}, &err));
  EXPECT_FALSE(child.Start({"pavodin-no-such-program"}, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(child.running());
  EXPECT_FALSE(child.WriteAll("x"));
  char c;
  // A child that never started reads -1, as an ended output does below.
  EXPECT_EQ(child.Read(&c, 1, 0), -1);
}

TEST(ChildProcessTest, WritingToADeadChildFailsWithoutSigpipe) {
  ChildProcess child;
  std::string err;
  ASSERT_TRUE(child.Start({"true"}, &err)) << err;
  // The child has exited, but it is not reaped, so its pid stays valid for Stop.
  WaitForEnd(child.pid());
  // With the default disposition a SIGPIPE would end this test program.
  const std::string big(1 << 16, 'x');
  EXPECT_FALSE(child.WriteAll(big));
  sigset_t pending;
  sigpending(&pending);
  // A raised SIGPIPE that is blocked would show up here as pending.
  EXPECT_NE(sigismember(&pending, SIGPIPE), 1);
  char c;
  EXPECT_EQ(child.Read(&c, 1, -1), -1);  // its output has ended
  const pid_t pid = child.pid();
  child.Stop();
  EXPECT_TRUE(Reaped(pid));
}

// A pipe descriptor reads as "pipe:" plus its identity, so equal targets mean the same pipe. A
// closed descriptor gives "".
std::string Link(pid_t pid, int fd) {
  const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  char target[PATH_MAX];
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

bool HoldsAnyOf(pid_t pid, const std::vector<std::string>& targets) {
  for (int fd = 0; fd < 1024; ++fd) {
    const std::string t = Link(pid, fd);
    for (const std::string& x : targets)
      if (!t.empty() && t == x) return true;
  }
  return false;
}

TEST(ChildProcessTest, ChildrenInheritNoOtherPipes) {
  ChildProcess first, second;
  std::string err;
  ASSERT_TRUE(first.Start({"cat"}, &err)) << err;
  ASSERT_TRUE(second.Start({"cat"}, &err)) << err;
  const std::vector<std::string> firsts{Link(first.pid(), 0), Link(first.pid(), 1)};
  const std::vector<std::string> seconds{Link(second.pid(), 0), Link(second.pid(), 1)};
  ASSERT_EQ(firsts[0].rfind("pipe:", 0), 0u);
  ASSERT_EQ(firsts[1].rfind("pipe:", 0), 0u);
  // Each child gets pipes of its own.
  EXPECT_NE(firsts, seconds);
  // The second child holds none of the first one's pipes.
  EXPECT_FALSE(HoldsAnyOf(second.pid(), firsts));
  EXPECT_EQ(Link(first.pid(), 2), "/dev/null");
}

TEST(ChildProcessTest, DestructorEndsAndReapsTheChild) {
  pid_t pid;
  {
    ChildProcess child;
    std::string err;
    ASSERT_TRUE(child.Start({"cat"}, &err)) << err;
    pid = child.pid();
    // A restart ends the first child too.
    ASSERT_TRUE(child.Start({"cat"}, &err)) << err;
    // Start on a running child waited for the first child before starting the second.
    EXPECT_TRUE(Reaped(pid));
    pid = child.pid();
  }
  EXPECT_TRUE(Reaped(pid));
}

}  // namespace
}  // namespace pavodin
