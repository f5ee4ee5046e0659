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

// True for every byte a key can bring to the echo or a text to spelling:
// printable ASCII (32-126), the bytes of Windows-1252 that are defined
// (128-255 except 0x81, 0x8D, 0x8F, 0x90, 0x9D), and Backspace (8), Tab (9),
// Enter (13) and ESC (27).
bool IsEchoedByte(unsigned char c);

// What the recording of byte `c` says (Windows-1252): `CharName` where it has
// a name, otherwise a name of this list; empty for bytes not echoed.
std::string EchoName(unsigned char c);

struct Recording {
  std::string path;  // relative to the data directory, e.g. "som/letras/_65.wav"
  std::string text;  // Windows-1252 words it says
};

// Every recording, each path once: the echoed bytes, the recorded words of
// number, date and time reading, the shared prompts, then one prompt per
// catalogue key with the key's text.
std::vector<Recording> RecordingSet();

}  // namespace pavodin

#endif  // PAVODIN_APP_RECORDING_SET_H_
