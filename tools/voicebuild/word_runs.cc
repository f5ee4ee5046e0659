/*
 * Splits a line into its longest runs of ASCII letters, bytes 128 and above, and blanks. Any other
 * byte closes the current run, and a run made only of blanks is thrown away.
 */
#include "tools/voicebuild/word_runs.h"

namespace pavodin {
namespace {

bool IsRunChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128 || c == ' ';
}

}  // namespace

std::vector<std::string> SynthesizedRuns(std::string_view line) {
  std::vector<std::string> runs;
  std::string run;
  auto flush = [&] {
    if (run.find_first_not_of(' ') != std::string::npos) runs.push_back(run);
    run.clear();
  };
  for (char c : line) {
    if (IsRunChar(static_cast<unsigned char>(c))) {
      run.push_back(c);
    } else {
      flush();
    }
  }
  flush();
  return runs;
}

}  // namespace pavodin
