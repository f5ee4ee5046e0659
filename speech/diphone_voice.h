#ifndef PAVODIN_SPEECH_DIPHONE_VOICE_H_
#define PAVODIN_SPEECH_DIPHONE_VOICE_H_

#include <string>
#include <string_view>

// The program's own speech of last resort, as the speech configuration and
// the speaking operations see it: the diphone synthesizer together with its
// letter-to-sound rules. The program has exactly one real one; tests use
// recording fakes.

namespace pavodin {

class DiphoneVoice {
 public:
  virtual ~DiphoneVoice() = default;

  // The database's base name ([SINTETIZADOR] DIFONESr); the first 8
  // characters are kept. Set before DifInit.
  virtual void SetBaseName(std::string_view name) = 0;
  virtual std::string BaseName() const = 0;

  // Samples cut from units of unstressed segments, the fewest such a unit
  // keeps, and the silence after a word.
  virtual void DifSetTiming(int cut, int keep, int gap) = 0;

  // Opens the database and loads the rules. 0 ready; 1 the letters or units
  // directory, the index or the sample file is missing; 2 the rule or the
  // exception file is missing.
  virtual int DifInit() = 0;
  virtual void DifDone() = 0;

  // A run of letters and blanks (Windows-1252) as phonetic text.
  virtual std::string LtsTranscribe(std::string_view text) = 0;

  // Speaks phonetic text; returns when the last part has been played or a
  // key has stopped it. `punctuation_as_chars` false: "_," "_." "_:" "_;"
  // tokens are pauses (what the program always asks for).
  virtual void DifSpeak(std::string_view phonetic, bool punctuation_as_chars) = 0;

  // The directory of recorded letter files, a Linux path ending in "/".
  virtual std::string DifLettersDir() const = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_DIPHONE_VOICE_H_
