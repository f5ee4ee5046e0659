#ifndef PAVODIN_ENGINES_LTS_NORMALIZE_H_
#define PAVODIN_ENGINES_LTS_NORMALIZE_H_

#include <string>
#include <string_view>

// The first step of the letter-to-sound rules: Windows-1252 text to the
// rules' alphabet, where accented letters are a base letter followed by an
// ASCII accent mark (" ' ^ ` ~).

namespace pavodin {

// The byte that stands for a character the rules cannot say; it is written
// with a blank on either side, so it always forms a word of its own.
constexpr char kLtsForeign = '\x01';

// - "w"/"W" next to a letter becomes "u", "y"/"Y" next to a letter "i";
// - an apostrophe right after "d"/"D" is dropped ("d'\xE1gua" is "da'gua");
// - bytes 32 to 127 are kept; bytes 128 to 255 become their letters (DOS
//   code page 850 from 128 to 165, Windows-1252 from 192 to 255);
// - control bytes and letters of other languages become " \x01 ".
std::string LtsNormalize(std::string_view text);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_LTS_NORMALIZE_H_
