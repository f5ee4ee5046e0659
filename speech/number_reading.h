#ifndef PAVODIN_SPEECH_NUMBER_READING_H_
#define PAVODIN_SPEECH_NUMBER_READING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "speech/number_words.h"
#include "speech/speech_output.h"

// Numbers read aloud from recordings of single Portuguese words: the words
// of a number (CardinalWords with kRecordedNumberWords: "vinte e um", "dois
// mil ") are named as recordings, and the recordings joined into one sound
// and played. Single-threaded.

namespace pavodin {

// Where the word recordings are and what plays them. Neither pointer is owned;
// both must outlive the calls. `letters_dir` is a Linux path ending in "/".
struct WordRecordings {
  SpeechOutput* output = nullptr;
  FileSystem* files = nullptr;
  std::string letters_dir;
};

// The samples one play buffer holds after its 44-byte header (about 2.7 s of
// 8-bit sound at 11025 Hz).
inline constexpr size_t kWordBufferSamples = 30000;

// The recordings (names without ".wav") that speaking `words` asks for, in
// order: "_" and each word cut to 8 characters, "\xE3"/"\xF5" as "a"/"o",
// "dezessete" as "_dezeset". With `feminine`, a last "um" or "dois" becomes
// "_uma" or "_duas", unless the words end with a blank.
std::vector<std::string> numberWordNames(std::string_view words, bool feminine);

// Speaks `words` from their recordings and returns when the sound has ended
// (or a key has cut it short). The samples of all words are joined and played
// in one piece, or in several when they pass kWordBufferSamples; a recording
// that is longer by itself is played in buffer-sized pieces, so nothing of it
// is lost. A word without a recording is left out silently.
void speakNumberWords(const WordRecordings& voice, std::string_view words, bool feminine);

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_NUMBER_READING_H_
