#ifndef PAVODIN_TOOLS_VOICEBUILD_WORD_RUNS_H_
#define PAVODIN_TOOLS_VOICEBUILD_WORD_RUNS_H_

#include <string>
#include <string_view>
#include <vector>

// The parts of a line of a word list that the speaking operations hand to
// the letter-to-sound rules when they speak it without a speech engine: the
// runs of letters (A-Z, a-z, bytes 128-255) and blanks. Hyphens, apostrophes,
// digits and other signs end a run; they are said from recorded files, not
// synthesized.

namespace pavodin {

// `line` is Windows-1252. Runs keep their inner blanks; runs of blanks only
// are dropped.
std::vector<std::string> SynthesizedRuns(std::string_view line);

}  // namespace pavodin

#endif  // PAVODIN_TOOLS_VOICEBUILD_WORD_RUNS_H_
