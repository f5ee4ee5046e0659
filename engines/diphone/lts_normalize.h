#ifndef PAVODIN_ENGINES_DIPHONE_LTS_NORMALIZE_H_
#define PAVODIN_ENGINES_DIPHONE_LTS_NORMALIZE_H_

#include <string>
#include <string_view>

// The first step of the letter-to-sound rules: Windows-1252 text to the
// rules' alphabet, where accented letters are a base letter followed by an
// ASCII accent mark (" ' ^ ` ~).

namespace pavodin {

// The byte of Ctrl+A; like every control byte it is written with a blank on
// either side, so it forms a word of its own and is spelled from its
// recorded file.
constexpr char kLtsForeign = '\x01';

// - "w"/"W" next to a letter becomes "u", "y"/"Y" next to a letter "i";
// - an apostrophe (' or ’) right after "d"/"D" is dropped ("d'\xE1gua" is
//   "da'gua");
// - bytes 32 to 127 are kept; the letters of Windows-1252 become their base
//   letter and accent mark, letters of other languages the nearest
//   Portuguese letters (ß "ss", Ø "o");
// - its signs read as speech/char_names.h says: quotes and apostrophes are a
//   blank, the soft hyphen nothing, the ellipsis " . " and the dashes " , "
//   (pauses), the others their words ("°" " graus ");
// - a control byte c becomes " c " (the NUL byte a blank), an undefined byte
//   a blank.
std::string LtsNormalize(std::string_view text);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_LTS_NORMALIZE_H_
