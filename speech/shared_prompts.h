#ifndef PAVODIN_SPEECH_SHARED_PROMPTS_H_
#define PAVODIN_SPEECH_SHARED_PROMPTS_H_

#include <string_view>

#include "speech/recorded_words.h"

// Prompts that speaking a text plays from the letters directory (their names
// begin with "_"), besides the character files and the recorded words.

namespace pavodin {

inline constexpr std::string_view kZeroPrompt = "_zero";    // each leading "0" of a number
inline constexpr std::string_view kMinusPrompt = "_MENOS";  // "-" before a digit

// The shared prompts with what each must say, in Windows-1252.
inline std::vector<RecordedWord> SharedPromptList() {
  return {{std::string(kZeroPrompt), "zero"}, {std::string(kMinusPrompt), "menos"}};
}

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_SHARED_PROMPTS_H_
