#ifndef PAVODIN_APP_PROGRAM_LAUNCH_H_
#define PAVODIN_APP_PROGRAM_LAUNCH_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/program_launcher.h"
#include "speech/speaking.h"
#include "platform/suite_config.h"

// Starting another program from the console, and waiting until the user has
// come back to the console from it (the suite's kdExec). Shared by the
// suite's programs; Pavodin's N command uses it to open its editor.

namespace pavodin {

// A program text split the way the suite passes it to the shell.
struct ProgramText {
  std::string program;     // trimmed; a quoted path keeps its quotes
  std::string parameters;  // options found after a quoted path come first, then one blank
};

// Trims `program`; when it begins with a double quote and has a closing one
// after it, what follows the closing quote (trimmed, when not empty) is put
// in front of `parameters` with one blank between. Otherwise the program
// text is kept whole, blanks and all: an unquoted path may hold blanks.
ProgramText SplitProgramText(std::string_view program, std::string_view parameters);

// [KELDAM] TEMPOESPERAPROGVOLTAR as a pause: its value when the trimmed
// text is a whole number, else 500; brought into 0..kLongestPauseMs like
// every pause the configuration sets.
uint16_t ReturnDelayMs(std::string_view configured);

struct LaunchParts {
  Console* console = nullptr;
  Speech* speech = nullptr;
  SuiteConfig* config = nullptr;
  ProgramLauncher* launcher = nullptr;
};

// Nothing is owned. Single-threaded: the program's thread only; the waits
// handle the console's messages so that it keeps repainting.
class ProgramLaunch {
 public:
  explicit ProgramLaunch(LaunchParts parts) : p_(parts) {}

  // Splits `program` (SplitProgramText), maps a suite-style path in it to
  // this system, waits for speech in progress to end (a key cuts it short)
  // and opens it with the launcher. Returns the launcher's result: above 32
  // when started.
  int launchProgram(std::string_view program, std::string_view directory, std::string_view parameters,
                    int show_mode);
  int launchProgramNormal(std::string_view program, std::string_view directory, std::string_view parameters) {
    return launchProgram(program, directory, parameters, kShowNormal);
  }

  // Returns once the user has gone to the started program and come back,
  // then after the TEMPOESPERAPROGVOLTAR pause (in steps of at most 100 ms,
  // which a key ends). With a window: the console must lose the focus
  // (100 ms pauses, at most 50) and then get it back (no limit). When the
  // launcher waits for the program's end itself, the user is back already
  // and only the pause is made.
  void waitForReturn();

  // Waits while speech is in progress; a key press ends it.
  void waitForSilence();

 private:
  LaunchParts p_;
};

}  // namespace pavodin

#endif  // PAVODIN_APP_PROGRAM_LAUNCH_H_
