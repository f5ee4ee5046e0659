#ifndef PAVODIN_TOOLS_VOICEBUILD_UNIT_PHONEMES_H_
#define PAVODIN_TOOLS_VOICEBUILD_UNIT_PHONEMES_H_

#include <string>
#include <string_view>

// How a unit of the diphone database is said by espeak-ng: the unit's name
// (as the synthesizer looks it up: "$" + phonetic symbols, a nasal mark as
// "CIRC", upper case) turned into espeak-ng phoneme mnemonics of its pt-br
// voice. The symbols are those of data/som/difones/regras.rgr, listed in
// tools/voicebuild/README.md.

namespace pavodin {

struct UnitSpelling {
  // Phoneme mnemonics for espeak-ng's phoneme input, e.g. "k'a" for "$KA".
  std::string phonemes;
  // True for a consonant without a vowel ("$P", "$R"): `phonemes` is then
  // the consonant followed by espeak-ng's short neutral vowel "@", because
  // most consonants alone render as silence, and the rendering is to be cut
  // down to the consonant and the start of that vowel.
  bool consonant_alone = false;
};

// False with `*err` set when the name is not one the rules can produce
// (no "$", an unknown symbol, a nasal mark with no vowel before it).
bool SpellUnit(std::string_view name, UnitSpelling* out, std::string* err);

}  // namespace pavodin

#endif  // PAVODIN_TOOLS_VOICEBUILD_UNIT_PHONEMES_H_
