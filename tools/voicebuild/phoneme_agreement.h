#ifndef PAVODIN_TOOLS_VOICEBUILD_PHONEME_AGREEMENT_H_
#define PAVODIN_TOOLS_VOICEBUILD_PHONEME_AGREEMENT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How often the diphone voice's letter-to-sound rules say a word as
// espeak-ng's Brazilian voice does. Both transcriptions are turned into one
// common phoneme set (the table in tools/voicebuild/README.md, "Measuring
// the rules"), then compared phoneme by phoneme. Stress is not compared;
// open and closed e and o are.
//
// Common phonemes: a e E i o O u (oral vowels), a~ e~ i~ o~ u~ (nasal
// vowels), j w (glides), p b t d k g f v s z S Z m n J l r R tS dZ, and
// "?x" for anything either side has that the set lacks (a spelled letter,
// an unknown mnemonic), which never matches.

namespace pavodin {

// The phonemes of our phonetic text (Windows-1252, as LtsTranscribe makes it).
std::vector<std::string> OurCommonPhonemes(std::string_view phonetic);

// The phonemes of espeak-ng's mnemonics (espeak_TextToPhonemes with
// phoneme mode 0, the codes `espeak-ng -x` prints) for its pt-br voice.
std::vector<std::string> EspeakCommonPhonemes(std::string_view mnemonics);

// Insertions, deletions and substitutions turning `ours` into `reference`.
size_t PhonemeEditDistance(const std::vector<std::string>& ours,
                           const std::vector<std::string>& reference);

// The part of a word list kept out of any tuning of the rules: every tenth
// line (lines 10, 20, 30... counting from 1). `index` counts from 0.
inline bool IsHeldOutLine(size_t index) { return index % 10 == 9; }

struct AgreementTally {
  size_t words = 0;
  size_t words_right = 0;
  size_t phonemes = 0;        // phonemes of the reference
  size_t phoneme_errors = 0;  // edit distance, summed
  void Add(const std::vector<std::string>& ours, const std::vector<std::string>& reference);
  double WordShare() const { return words ? 100.0 * words_right / words : 0.0; }
  double PhonemeShare() const {
    return phonemes ? 100.0 * (phonemes - std::min(phonemes, phoneme_errors)) / phonemes : 0.0;
  }
};

// Phonemes joined by blanks, for showing a transcription.
std::string JoinPhonemes(const std::vector<std::string>& phonemes);

}  // namespace pavodin

#endif  // PAVODIN_TOOLS_VOICEBUILD_PHONEME_AGREEMENT_H_
