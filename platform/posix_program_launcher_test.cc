/*
 * Tests the POSIX launcher in two layers. PlanLaunch turns the program text, directory and
 * parameters into either an argv to run or a failure code. PosixProgramLauncher::Open then starts
 * the plan: detached, piped, or with the terminal handed over. A fixture builds a temporary folder
 * with a "my tools" subfolder holding a recording script, plus a text document, and removes the
 * whole tree after each test. Several checks read /proc, so the tests assume Linux.
 */
#include "platform/posix_program_launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace pavodin {
namespace {

class LauncherTest : public ::testing::Test {
 protected:
  LauncherTest() {
    // mkdtemp fills in the XXXXXX of tmpl in place, and dir copies the result before tmpl goes out
    // of scope.
    char tmpl[] = "/tmp/pavodin-launch-XXXXXX";
    dir = ::mkdtemp(tmpl);
    ::mkdir((dir + "/my tools").c_str(), 0755);
    // Writes its arguments, one a line, to the file named by the first.
    Script(dir + "/my tools/record", "#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do echo \"$a\"; done > \"$out\"\n");
    Write(dir + "/notes.txt", "texto\n", 0644);
  }
  // The single quotes keep the shell from splitting or expanding the path.
  ~LauncherTest() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  static void Write(const std::string& path, const std::string& text, mode_t mode) {
    // The temporary stream is flushed and closed at the end of this statement, so chmod sees the
    // finished file.
    std::ofstream(path) << text;
    ::chmod(path.c_str(), mode);
  }
  // Mode 0755 makes the file executable, which is what makes the planner treat it as a program
  // rather than a document.
  static void Script(const std::string& path, const std::string& text) { Write(path, text, 0755); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    // On a fifo this blocks until a writer opens it, and returns once that writer closes it.
    s << in.rdbuf();
    return s.str();
  }

  // Root of the temporary tree; every path the tests use is built from it.
  std::string dir;
};

TEST_F(LauncherTest, PlansFollowWhatTheProgramTextNames) {
  const std::string record = dir + "/my tools/record";
  // Each case gives the argv the plan must hold; a failed plan must hold an empty argv.
  struct Case {
    std::string name, program, directory, parameters;
    int result;
    std::vector<std::string> argv;
  } cases[] = {
      {"unquoted path with blanks", record, "", "-a 'b c'", kLaunchStarted, {record, "-a", "b c"}},
      {"quoted path", "  \"" + record + "\"  ", "", "x", kLaunchStarted, {record, "x"}},
      {"relative to the directory", "record", dir + "/my tools", "", kLaunchStarted, {record}},
      {"a name on the search path", "sh", "", "-c true", kLaunchStarted, {"", "-c", "true"}},
      {"a document goes to the opener", dir + "/notes.txt", "", "ignored", kLaunchStarted,
       {"/bin/cat", dir + "/notes.txt"}},
      {"a folder goes to the opener", dir, "", "", kLaunchStarted, {"/bin/cat", dir}},
      {"an address goes to the opener", "https://example.org/", "", "", kLaunchStarted,
       {"/bin/cat", "https://example.org/"}},
      {"no such program", dir + "/nada", "", "", kLaunchFileNotFound, {}},
      {"no such name on the path", "pavodin-no-such-program", "", "", kLaunchFileNotFound, {}},
      {"no such folder on the way", dir + "/nada/ed", "", "", kLaunchPathNotFound, {}},
      {"no such working folder", record, dir + "/nada", "", kLaunchPathNotFound, {}},
      {"empty", "  ", "", "f.ini", kLaunchFileNotFound, {}},
      {"only quotes", "\"\"", "", "", kLaunchFileNotFound, {}},
  };
  for (const Case& c : cases) {
    // With "/bin/cat" as the opener, documents, folders and addresses come back as {"/bin/cat",
    // target}, and any parameters are dropped, as the "ignored" case shows.
    LaunchPlan plan = PlanLaunch(c.program, c.directory, c.parameters, "/bin/cat");
    EXPECT_EQ(plan.result, c.result) << c.name;
    // Where sh is found depends on the machine's PATH, so only the "/sh" ending is checked before
    // the element is blanked to match the expected "".
    if (c.name == "a name on the search path" && !plan.argv.empty()) {
      EXPECT_EQ(plan.argv[0].substr(plan.argv[0].size() - 3), "/sh");
      plan.argv[0].clear();
    }
    EXPECT_EQ(plan.argv, c.argv) << c.name;
  }
}

TEST_F(LauncherTest, NothingToOpenADocumentWith) {
  // A document whose opener is neither an existing path nor a name on the search path gives
  // kLaunchNoAssociation, not a file error.
  EXPECT_EQ(PlanLaunch(dir + "/notes.txt", "", "", "/no/such/opener").result, kLaunchNoAssociation);
  EXPECT_EQ(PlanLaunch(dir + "/notes.txt", "", "", "pavodin-no-such-opener").result, kLaunchNoAssociation);
}

TEST_F(LauncherTest, ADetachedProgramRunsOnItsOwnAndLeavesNoChildBehind) {
  // The program reports through a pipe whose far end the test holds: reading
  // it waits exactly until the program has run.
  const std::string fifo = dir + "/started";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The script writes four lines: its working folder, its session id (the sixth field of
  // /proc/$$/stat), its own pid and its remaining arguments.
  Script(dir + "/report",
         "#!/bin/sh\nout=\"$1\"; shift\n"
         "{ pwd; cut -d' ' -f6 /proc/$$/stat; echo $$; echo \"$*\"; } > \"$out\"\n");
  PosixProgramLauncher launcher({});
  EXPECT_FALSE(launcher.WaitsForEnd());
  // The fifo is the first parameter, so the script writes into it. 'b c' stays one word, but "$*"
  // joins the words with spaces, so the line reads "a b c".
  ASSERT_EQ(launcher.Open(dir + "/report", dir + "/my tools", "'" + fifo + "' a 'b c'", kShowNormal),
            kLaunchStarted);
  // This read is the only wait: it returns once the script has written its lines and closed the
  // fifo.
  std::istringstream lines(Read(fifo));
  std::string cwd, sid, pid, args;
  std::getline(lines, cwd);
  std::getline(lines, sid);
  std::getline(lines, pid);
  std::getline(lines, args);
  EXPECT_EQ(cwd, dir + "/my tools");
  EXPECT_NE(sid, std::to_string(::getsid(0))) << "still in the console's session";
  EXPECT_NE(pid, sid) << "a session leader could take a controlling terminal";
  EXPECT_EQ(args, "a b c");
  int status;
  // waitpid(-1, WNOHANG) gives -1 only when the test process has no children at all, running or
  // zombie, so anything the launcher forked must already be reaped.
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "a child of the program is left to reap";
}

TEST_F(LauncherTest, FailuresOfTheDetachedStartAreReported) {
  PosixProgramLauncher launcher({});
  EXPECT_EQ(launcher.Open(dir + "/nada", "", "", kShowNormal), kLaunchFileNotFound);
  // Executable, but not a program the system can run.
  Write(dir + "/garbage", "\x7f" "ELF garbage", 0755);
  // The file starts like an ELF program but its header is invalid, so exec fails, and that failure
  // must come back as kLaunchBadFormat.
  EXPECT_EQ(launcher.Open(dir + "/garbage", "", "", kShowNormal), kLaunchBadFormat);
}

// Logs each handover call together with whether the watched file exists at that moment, so a test
// can tell whether the terminal was released before the program ran and reclaimed after it ended.
class RecordingHandover : public TerminalHandover {
 public:
  explicit RecordingHandover(std::string watched) : watched_(std::move(watched)) {}
  void ReleaseTerminal() override { log += "release(" + std::to_string(Exists()) + ") "; }
  void ReclaimTerminal() override { log += "reclaim(" + std::to_string(Exists()) + ") "; }
  std::string log;

 private:
  bool Exists() const { return ::access(watched_.c_str(), F_OK) == 0; }
  std::string watched_;
};

TEST_F(LauncherTest, AForegroundProgramHasEndedWhenOpenReturns) {
  const std::string out = dir + "/out.txt";
  // The script reads one line of input and falls back to "none" at end of input. It adds "leaked"
  // when descriptor 57 is open in it, then appends the result to the file named by its argument.
  Script(dir + "/append",
         "#!/bin/sh\nread x || x=none\n[ -e /proc/$$/fd/57 ] && x=\"$x leaked\"\necho \"linha $x\" >> \"$1\"\n");
  // A descriptor of the program's, not marked close-on-exec.
  const int null_in = ::open("/dev/null", O_RDONLY);
  // dup2 leaves descriptor 57 without close-on-exec, so the script sees it unless the launcher
  // closes the test's descriptors in the child.
  const int held = ::dup2(null_in, 57);
  ::close(null_in);
  ASSERT_EQ(held, 57);
  PosixProgramLauncher piped({LaunchStyle::kPiped});
  EXPECT_TRUE(piped.WaitsForEnd());
  // A piped launch returns only after the program has ended, so out.txt is complete when read
  // below.
  EXPECT_EQ(piped.Open(dir + "/append", "", "'" + out + "'", kShowNormal), kLaunchStarted);
  // Its standard input was not the console's keys, and it got none of the
  // program's descriptors.
  EXPECT_EQ(Read(out), "linha none\n");
  ::close(held);

  // The script creates out.txt.2, so release(0) then reclaim(1) shows that the program ran between
  // the two calls.
  RecordingHandover terminal(out + ".2");
  const int null_fd = ::open("/dev/null", O_RDWR);
  PosixProgramLauncher borrowing({LaunchStyle::kTerminal, &terminal, null_fd});
  EXPECT_EQ(borrowing.Open(dir + "/append", "", "'" + out + ".2'", kShowNormal), kLaunchStarted);
  EXPECT_EQ(terminal.log, "release(0) reclaim(1) ");
  // A launch that fails must leave the log untouched: no release and no reclaim.
  EXPECT_EQ(borrowing.Open(dir + "/nada", "", "", kShowNormal), kLaunchFileNotFound);
  EXPECT_EQ(terminal.log, "release(0) reclaim(1) ") << "the terminal was lent to nothing";
  ::close(null_fd);
  int status;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
}

// Gives the wait up once `ready` exists, as the console does when the
// program is asked to end while it waits.
class GiveUpWhenReady : public OutsideWait {
 public:
  explicit GiveUpWhenReady(std::string ready) : ready_(std::move(ready)) {}
  // Runs the launcher's work on a jthread. When the jthread is destroyed at return, a stop is
  // requested and the thread is joined, so the work sees its stop_token set.
  WaitOutcome Run(const WaitRules&, const std::function<void(std::stop_token)>& work) override {
    std::jthread worker(work);
    // At most 1000 polls of 10 ms, about ten seconds, so a script that never writes cannot hang
    // the test.
    for (int i = 0; i < 1000 && ::access(ready_.c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return WaitOutcome::kCancelled;  // the worker is stopped and joined here
  }

 private:
  std::string ready_;
};

// Whether `pid` is gone (or a zombie, dead and waiting for init).
bool Gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  // A missing stat file means the process no longer exists.
  if (!std::getline(stat, line)) return true;
  // The state letter follows the command name's closing parenthesis and a space. rfind is used
  // because the name itself may contain ')'; in "1234 (sleep) Z 1 ..." the character two past ')'
  // is 'Z'.
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// Each script starts a background sleep of 600 s, writes its own pid and the sleep's pid, then
// waits. The second script also ignores TERM and HUP, so the launcher has to end it by other
// means.
TEST_F(LauncherTest, AProgramWaitedForEndsWithItsChildrenWhenTheWaitIsGivenUp) {
  struct Case {
    const char* name;
    const char* script;
  } cases[] = {
      {"ends when asked", "#!/bin/sh\nsleep 600 &\necho $$ $! > \"$1\"\nwait\n"},
      {"ignores the request to end", "#!/bin/sh\ntrap '' TERM HUP\nsleep 600 &\necho $$ $! > \"$1\"\nwait\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pids = dir + "/pids";
    ::unlink(pids.c_str());
    Script(dir + "/editor", c.script);
    GiveUpWhenReady wait(pids);
    RecordingHandover terminal(pids);
    const int null_fd = ::open("/dev/null", O_RDWR);
    for (LaunchStyle style : {LaunchStyle::kPiped, LaunchStyle::kTerminal}) {
      ::unlink(pids.c_str());
      terminal.log.clear();
      LauncherOptions options{style, &terminal, null_fd};
      // With this wait the launch gives up as soon as the script has written its pids, while the
      // script and its sleep are still running.
      options.wait = &wait;
      PosixProgramLauncher launcher(options);
      EXPECT_EQ(launcher.Open(dir + "/editor", "", "'" + pids + "'", kShowNormal), kLaunchStarted);
      std::ifstream in(pids);
      pid_t editor = 0, child = 0;
      ASSERT_TRUE(in >> editor >> child);
      // Both the program and its own background child must be gone, or be zombies, once Open
      // returns, even when the program ignores TERM and HUP.
      EXPECT_TRUE(Gone(editor)) << "the program is left running";
      EXPECT_TRUE(Gone(child)) << "the program's own child is left running";
      int status;
      EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "a child of the program is left to reap";
      if (style == LaunchStyle::kTerminal) {
        EXPECT_EQ(terminal.log, "release(0) reclaim(1) ");
      }
      // Ends a leftover sleep so that a failed case does not keep running for 600 s.
      if (!Gone(child)) ::kill(child, SIGKILL);
    }
    ::close(null_fd);
  }
}

}  // namespace
}  // namespace pavodin
