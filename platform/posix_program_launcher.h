#ifndef PAVODIN_PLATFORM_POSIX_PROGRAM_LAUNCHER_H_
#define PAVODIN_PLATFORM_POSIX_PROGRAM_LAUNCHER_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/outside_wait.h"
#include "platform/program_launcher.h"

// Starting programs on Linux. A program started from a window runs on its
// own: in a new session, detached from the console's process (a double
// fork, so no zombie is left), its standard input /dev/null. A program
// started from a terminal console takes that terminal over: the console
// gives the terminal up, the program runs as the terminal's foreground
// process group, and the console takes the terminal back and redraws once
// it has ended. From a piped console the program runs with standard input
// /dev/null (the keys there are the console's) and is waited for.
//
// Files that are not executable, folders and addresses (scheme:...) are
// opened with xdg-open. Open is called from the program's thread only.

namespace pavodin {

// A console that can lend its terminal to another program.
class TerminalHandover {
 public:
  virtual ~TerminalHandover() = default;
  // Puts the terminal back as the console found it (line mode, echo, the
  // normal screen, standard error) and stops reading keys from it.
  virtual void ReleaseTerminal() = 0;
  // Takes it again after the other program has ended and redraws the screen.
  virtual void ReclaimTerminal() = 0;
};

enum class LaunchStyle {
  kDetached,         // from a window
  kTerminal,         // from a terminal console: the program gets the terminal and is waited for
  kPiped,            // from a piped console: waited for, standard input /dev/null
};

struct LauncherOptions {
  LaunchStyle style = LaunchStyle::kDetached;
  TerminalHandover* terminal = nullptr;  // kTerminal: not owned, outlives the launcher
  int terminal_fd = 0;                   // kTerminal: the terminal's descriptor
  std::string opener = "xdg-open";       // what opens everything that is not a program
  // kTerminal, kPiped: how the program's end is waited for (not owned,
  // outlives the launcher); null waits on the calling thread. Ending the
  // console meanwhile ends the program and its process group.
  OutsideWait* wait = nullptr;
};

// What Open would run: the program's path and its arguments (the first one
// being that path), or a launch result of 32 or less when nothing can run.
struct LaunchPlan {
  int result = kLaunchStarted;
  std::vector<std::string> argv;
};

// Decides what `program` names (see ProgramLauncher::Open), looking at the
// files and PATH as they are now. `opener` is looked up on PATH too.
LaunchPlan PlanLaunch(std::string_view program, std::string_view directory, std::string_view parameters,
                      std::string_view opener);

class PosixProgramLauncher : public ProgramLauncher {
 public:
  explicit PosixProgramLauncher(LauncherOptions options) : options_(std::move(options)) {}

  int Open(std::string_view program, std::string_view directory, std::string_view parameters,
           int show_mode) override;
  bool WaitsForEnd() const override { return options_.style != LaunchStyle::kDetached; }

 private:
  int StartDetached(const LaunchPlan& plan, const std::string& directory);
  int RunInForeground(const LaunchPlan& plan, const std::string& directory);

  LauncherOptions options_;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_POSIX_PROGRAM_LAUNCHER_H_
