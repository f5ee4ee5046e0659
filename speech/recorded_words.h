#ifndef PAVODIN_SPEECH_RECORDED_WORDS_H_
#define PAVODIN_SPEECH_RECORDED_WORDS_H_

#include <string>
#include <vector>

// Every recording that number reading and date and time reading may ask the
// letters directory for, with what it must say. The recordings the suite
// ships are made from this list.

namespace pavodin {

struct RecordedWord {
  std::string name;  // file name without ".wav", e.g. "_quatroc"
  std::string text;  // the Windows-1252 words it says, e.g. "quatrocentos"
  // espeak-ng phonemes that say `text` as the readings use it ("i" for the
  // joining "e"); empty when the text alone reads right.
  std::string phonemes = {};
};

// Each name once, number words first, then the words of dates and times.
std::vector<RecordedWord> RecordedWordList();

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_RECORDED_WORDS_H_
