#ifndef PAVODIN_PLATFORM_PROGRAM_LAUNCHER_H_
#define PAVODIN_PLATFORM_PROGRAM_LAUNCHER_H_

#include <string_view>

// Starting another program the way the Windows shell's "open" does: a
// program is run with its parameters, anything else (a document, a folder,
// an address) is handed to the desktop's opener. The result follows the
// shell's convention, so callers keep its test: above 32 means started.

namespace pavodin {

// Results of ProgramLauncher::Open.
inline constexpr int kLaunchStarted = 42;          // any value above 32 means started
inline constexpr int kLaunchFileNotFound = 2;      // no such program or file
inline constexpr int kLaunchPathNotFound = 3;      // its folder, or the working folder, is missing
inline constexpr int kLaunchAccessDenied = 5;      // not allowed to run or open it
inline constexpr int kLaunchOutOfMemory = 8;       // no room to start a process
inline constexpr int kLaunchBadFormat = 11;        // not a program this system can run
inline constexpr int kLaunchNoAssociation = 31;    // nothing to open it with
inline constexpr int kShowNormal = 1;              // the show mode of a normal window

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;

  // Opens `program`: a path (in double quotes or not, without them around
  // parts of it) or a program name found on the search path. An executable
  // is started with `parameters` split into words as a shell splits them,
  // in `directory` (empty: the current one); anything else is opened with
  // the desktop's opener. `show_mode` is the Windows show mode; windows on
  // Linux show as their program and window manager decide. Returns one of
  // the results above.
  virtual int Open(std::string_view program, std::string_view directory, std::string_view parameters,
                   int show_mode) = 0;

  // False when a started program runs on its own and the user's return is
  // seen by the console window taking the focus back. True when Open
  // returns only after the started program has ended and the console is
  // shown again: a terminal console hands its terminal over to it, a piped
  // console has no window to come back to.
  virtual bool WaitsForEnd() const = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_PROGRAM_LAUNCHER_H_
