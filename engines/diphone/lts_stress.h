#ifndef PAVODIN_ENGINES_DIPHONE_LTS_STRESS_H_
#define PAVODIN_ENGINES_DIPHONE_LTS_STRESS_H_

#include "engines/diphone/lts_word.h"

// The Portuguese stress rules: the stressed vowel of a word without a
// written accent is found from the end of the word and turned to upper case.

namespace pavodin {

// Marks the stressed vowel of a word that was read without an accent mark
// (the diaeresis aside) and with more than one vowel, or with one vowel and a
// final "l" ("sol" gives "sOl", "casa" "cAsa", "papel" "papEl"). The word
// is scanned from its end through a small state machine; a vowel found at the
// first character is never marked ("ao" stays as it is).
void LtsMarkStress(LtsWord* word);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_LTS_STRESS_H_
