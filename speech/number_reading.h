#ifndef PAVODIN_SPEECH_NUMBER_READING_H_
#define PAVODIN_SPEECH_NUMBER_READING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/message_loop.h"
#include "engines/wave/sound_sink.h"
#include "platform/file_system.h"
#include "speech/number_words.h"

// Numbers read aloud from recordings of single Portuguese words: the words
// of a number (CardinalWords with kRecordedNumberWords: "vinte e um", "dois
// mil ") are named as recordings, and the recordings joined into one sound
// and played. Single-threaded.

namespace pavodin {

// Where the word recordings are and what plays them: each sound goes to
// `sound` shaped as speech, and the reading waits in `loop` until it has
// ended or a key has cut it short (the key stays queued). No pointer is
// owned; all must outlive the calls. `letters_dir` is a Linux path ending in
// "/".
struct WordRecordings {
  SoundSink* sound = nullptr;
  MessageLoop* loop = nullptr;
  FileSystem* files = nullptr;
  std::string letters_dir;
};

// Plays the recording `name` (without ".wav") of the letters folder, found
// in any letter case, to its end; a missing one is silence. Nothing is played
// while a key is waiting.
void playWordPrompt(const WordRecordings& voice, std::string_view name);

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
