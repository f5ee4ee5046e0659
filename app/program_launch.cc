/*
 * Starts another program for the suite and waits for the user to come back to the console.
 * launchProgram splits the program text, maps suite-style paths through the configuration, waits
 * for speech to end, and passes all of it to the launcher. waitForReturn follows the console's
 * focus and then makes the configured pause.
 */
#include "app/program_launch.h"

#include <algorithm>

#include "platform/text_util.h"
#include "speech/speech_settings.h"

namespace pavodin {
namespace {

constexpr int kPauseMs = 100;
constexpr int kMostPausesToLeave = 50;

// A path written the suite's way ("c:\Tarmil\ed.exe") named on this
// system; the quotes of a quoted one stay around it.
std::string MappedProgram(std::string_view program, const SuiteConfig& config) {
  // For a quoted path, only the text between the quotes is mapped; whatever follows the closing
  // quote is kept as it is.
  if (program.size() >= 2 && program.front() == '"') {
    const size_t close = program.find('"', 1);
    if (close != std::string_view::npos) {
      // Appended, not "\"" + temporary: GCC 12 at -O3 warns falsely on that.
      std::string quoted = "\"";
      quoted += config.MapPath(program.substr(1, close - 1));
      quoted += '"';
      quoted += program.substr(close + 1);
      return quoted;
    }
    // Without a closing quote, the text is returned unmapped.
    return std::string(program);
  }
  return config.MapPath(program);
}

}  // namespace

ProgramText SplitProgramText(std::string_view program, std::string_view parameters) {
  ProgramText text{std::string(TrimBlanks(program)), std::string(parameters)};
  // An empty or unquoted program is kept whole, since its blanks may belong to the path.
  if (text.program.empty() || text.program.front() != '"') return text;
  const size_t close = text.program.find('"', 1);
  if (close == std::string::npos) return text;
  const std::string options(TrimBlanks(std::string_view(text.program).substr(close + 1)));
  // Cutting just after the closing quote keeps the quotes on the program.
  text.program.erase(close + 1);
  // For example, "\"/opt/ed\"-w" with empty parameters gives the parameters "-w ", with the
  // trailing blank kept.
  if (!options.empty()) text.parameters = options + " " + text.parameters;
  return text;
}

uint16_t ReturnDelayMs(std::string_view configured) {
  // Text that is not a whole number gives 500; DurationSetting then brings the value into
  // 0..kLongestPauseMs.
  return static_cast<uint16_t>(DurationSetting(WholeNumberOr(TrimBlanks(configured), 500), kLongestPauseMs));
}

void ProgramLaunch::waitForSilence() {
  p_.speech->WaitUntilSilent();
}

int ProgramLaunch::launchProgram(std::string_view program, std::string_view directory,
                                 std::string_view parameters, int show_mode) {
  const ProgramText text = SplitProgramText(program, parameters);
  // The launched program is opened only after speech has ended.
  waitForSilence();
  return p_.launcher->Open(MappedProgram(text.program, *p_.config), p_.config->MapPath(directory),
                           text.parameters, show_mode);
}

void ProgramLaunch::waitForReturn() {
  const uint16_t delay = ReturnDelayMs(p_.config->ReadSuiteSetting("KELDAM", "TEMPOESPERAPROGVOLTAR"));
  if (!p_.launcher->WaitsForEnd()) {
    // Up to 50 pauses of 100 ms, waiting for the console to lose the focus.
    for (int i = 0; i < kMostPausesToLeave && p_.console->HasFocus(); ++i) p_.console->DelayMs(kPauseMs);
    // A do-while, so there is always one more pause before the focus is checked.
    do {
      p_.console->DelayMs(kPauseMs);
    } while (!p_.console->HasFocus());
  }
  // The pause is made in steps of at most 100 ms, so 250 ms gives 100, 100 and 50. A key stops it
  // without being read.
  for (int left = delay; left > 0 && !p_.console->KeyAvailable(); left -= kPauseMs) {
    p_.console->DelayMs(static_cast<uint16_t>(std::min(left, kPauseMs)));
  }
}

}  // namespace pavodin
