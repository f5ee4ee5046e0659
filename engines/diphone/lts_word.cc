/*
 * Reads normalized text one word per call and spells vowelless words; LtsNextWord keeps its place
 * in the caller's position, so repeated calls walk the text to its end.
 */
#include "engines/diphone/lts_word.h"

#include <cstdint>

#include "engines/diphone/lts_chars.h"
#include "engines/diphone/lts_normalize.h"

namespace pavodin {

bool LtsNextWord(std::string_view normalized, size_t* position, LtsWord* word) {
  size_t p = *position;
  while (p < normalized.size() && normalized[p] == ' ') ++p;
  // Reset before the end check, so a false answer leaves the word empty.
  word->text.clear();
  word->vowels = 0;
  word->accented = false;
  if (p >= normalized.size()) {
    *position = p;
    return false;
  }
  const uint8_t first = LtsLower(static_cast<uint8_t>(normalized[p]));
  // A non-letter is a whole word: "12" reads as "1", then "2".
  if (!LtsIsLetter(first)) {
    word->text.push_back(static_cast<char>(first));
    *position = p + 1;
    return true;
  }
  // The length cap leaves the rest for the next call: 300 letters give 256 and 44.
  while (p < normalized.size() && word->text.size() < LtsWord::kMaxLength) {
    const uint8_t c = LtsLower(static_cast<uint8_t>(normalized[p]));
    if (!LtsIsWordChar(c)) break;
    if (LtsIsVowel(c)) ++word->vowels;
    if (LtsIsAccentMark(c) && c != '"') word->accented = true;
    word->text.push_back(static_cast<char>(c));
    ++p;
  }
  *position = p;
  return true;
}

bool LtsIsSpelled(const LtsWord& word) {
  if (word.text.size() == 1 && word.text[0] == kLtsForeign) return true;
  for (char ch : word.text) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if (!LtsIsConsonant(c) && !LtsIsPunctuation(c)) return false;
  }
  return true;
}

void LtsSpellWord(const LtsWord& word, std::string* out) {
  for (char c : word.text) {
    out->append("[ /_");
    out->push_back(c);
    out->push_back(']');
  }
}

}  // namespace pavodin
