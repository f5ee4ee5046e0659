#ifndef PAVODIN_ENGINES_DIPHONE_LTS_WORD_H_
#define PAVODIN_ENGINES_DIPHONE_LTS_WORD_H_

#include <cstddef>
#include <string>
#include <string_view>

// Words of normalized text (engines/diphone/lts_normalize.h) and the spelling of
// words that have no vowel.

namespace pavodin {

struct LtsWord {
  // Longer runs of letters are read as several words.
  static constexpr size_t kMaxLength = 256;

  std::string text;       // letters lowered, accent marks as written
  int vowels = 0;         // vowels it had when read
  bool accented = false;  // read with an accent mark other than the diaeresis
};

// Skips blanks from `*position` (0-based) and reads the next word: a letter
// with the letters and accent marks after it, or any other single character.
// Advances `*position` past the word. False when only blanks are left.
bool LtsNextWord(std::string_view normalized, size_t* position, LtsWord* word);

// True for the foreign-character word and for words made only of consonants
// and punctuation (abbreviations such as "rj").
bool LtsIsSpelled(const LtsWord& word);

// Appends "[ /_" + c + "]" for each character c of the word.
void LtsSpellWord(const LtsWord& word, std::string* out);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_LTS_WORD_H_
