#ifndef PAVODIN_SPEECH_NUMBER_WORDS_H_
#define PAVODIN_SPEECH_NUMBER_WORDS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Numbers as Portuguese words, in Windows-1252: one algorithm, two word
// tables. The written table spells the words as a text says them
// ("tr\xEAs", "cinq\xFC" "enta") for the text-to-speech front end and the
// synthesizer; the recorded table names the words as their recordings are
// named ("tres", "cinquenta"), for reading numbers from recordings.

namespace pavodin {

enum class Gender { kMasculine, kFeminine };

// The words a cardinal is made of. Scale words are those of the groups of
// three digits from the highest: trillions, billions, millions, thousands.
struct NumberWordTable {
  std::array<std::string_view, 10> units;     // 0-9
  std::array<std::string_view, 10> teens;     // 10-19
  std::array<std::string_view, 10> tens;      // by tens digit; 0 and 1 unused
  std::array<std::string_view, 10> hundreds;  // by hundreds digit; 0 unused
  std::string_view hundred;                   // exactly one hundred: "cem"
  std::string_view join;                      // "e"
  std::array<std::string_view, 4> scale_one;   // after a group of 1
  std::array<std::string_view, 4> scale_more;  // after any other group
};

extern const NumberWordTable kWrittenNumberWords;
extern const NumberWordTable kRecordedNumberWords;

// Cardinal words of a value below 10^15 (larger values are reduced modulo
// 10^15), separated by single blanks: 0 "zero", 1000 "mil ", 1001 "mil e
// um", 1120 "mil cento e vinte", 1000000 "um milh\xE3o ". A scale word is
// always followed by a blank, so the words may end with one. The group that
// ends the number takes the joining "e" only when its own words have no
// inner "e" (1200 "mil e duzentos" but 1120 "mil cento e vinte"), as
// Portuguese is spoken; a thousand is "mil", never "um mil".
std::string CardinalWords(uint64_t value, const NumberWordTable& table = kWrittenNumberWords);

// Ordinal words up to 1999 ("primeiro", "vig\xE9sima primeira", "mil\xE9simo
// nongent\xE9simo nonag\xE9simo nono"); 0 is "zero" and from 2000 on the
// written cardinal words are given.
std::string OrdinalWords(Gender gender, uint64_t value);

// The written word of one digit 0-9 ("zero" ... "nove").
std::string UnitWord(int digit);

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_NUMBER_WORDS_H_
