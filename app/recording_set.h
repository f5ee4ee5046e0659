#ifndef PAVODIN_APP_RECORDING_SET_H_
#define PAVODIN_APP_RECORDING_SET_H_

#include <string>
#include <string_view>
#include <vector>

// The recorded files the program can ask for, each with the words it must
// say: the shipped set is generated from this list at build time.
//
// Folders are relative to the data directory (the suite's c:\tarmil), where
// the shipped KELDAM.INI points DIRLETRAS and DIRPAVODIN.

namespace pavodin {

inline constexpr std::string_view kLettersFolder = "som/letras";
inline constexpr std::string_view kPromptsFolder = "som/pavodin";

// What the recording of byte `c` says (Windows-1252): `CharName` where it has
// a name (the signs' names among them), otherwise a name of this module's
// list. Every byte has one: any byte may come from a key to the echo or from
// a text to spelling, and the diphone voice spells the control bytes of a
// text from the same files.
std::string EchoName(unsigned char c);

struct Recording {
  std::string path;  // relative to the data directory, e.g. "som/letras/_65.wav"
  std::string text;  // Windows-1252 words it says
  // espeak-ng phonemes to render instead of `text` when the text alone would
  // be read otherwise than the program uses it (see speech/word_tables.h).
  std::string phonemes = {};
};

// Every recording, each path once: the echoed bytes, the recorded words of
// number, date and time reading, the shared prompts, then one prompt per
// catalogue key with the key's text.
std::vector<Recording> RecordingSet();

}  // namespace pavodin

#endif  // PAVODIN_APP_RECORDING_SET_H_
