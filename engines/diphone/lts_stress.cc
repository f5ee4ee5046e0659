#include "engines/diphone/lts_stress.h"

#include <cstdint>
#include <string>

#include "engines/diphone/lts_chars.h"

namespace pavodin {
namespace {

// States of the scan; kMarkHere and kMarkNext end it.
enum State {
  kStart = 0,
  kAfterConsonant = 1,  // l n r x z at the end
  kAfterM = 2,
  kAfterHighVowel = 3,  // i or u
  kAfterS = 4,
  kAfterLowVowel = 5,   // a e o
  kMarkHere = 6,
  kMarkNext = 7,
  kAfterVowelPair = 8,  // i or u before a e o
};

bool IsAeo(uint8_t c) { return c == 'a' || c == 'e' || c == 'o'; }
bool IsIu(uint8_t c) { return c == 'i' || c == 'u'; }
bool IsLnmrz(uint8_t c) { return c == 'l' || c == 'm' || c == 'n' || c == 'r' || c == 'z'; }

// Characters outside the word read as 0, which matches no class.
uint8_t CharAt(const std::string& w, std::ptrdiff_t k) {
  if (k < 0 || k >= static_cast<std::ptrdiff_t>(w.size())) return 0;
  return static_cast<uint8_t>(w[static_cast<size_t>(k)]);
}

State Step(State s, const std::string& w, std::ptrdiff_t k) {
  const uint8_t c = CharAt(w, k);
  switch (s) {
    case kStart:
      if (IsAeo(c)) return kAfterLowVowel;
      if (IsIu(c)) return kAfterHighVowel;
      if (c == 'l' || c == 'n' || c == 'r' || c == 'x' || c == 'z') return kAfterConsonant;
      if (c == 'm') return kAfterM;
      if (c == 's') return kAfterS;
      return s;
    case kAfterConsonant:
      return LtsIsVowel(c) ? kMarkHere : s;
    case kAfterM:
      if (c == 'a' || c == 'e') return kAfterLowVowel;
      if (IsIu(c)) return kAfterHighVowel;
      if (c == 'o') return kMarkHere;
      return s;
    case kAfterHighVowel:
      if (LtsIsConsonant(c)) return kMarkNext;
      // After "gu" or "qu" the final i or u takes the mark ("paraguai").
      if (CharAt(w, k - 1) == 'u' && LtsIsGOrQ(CharAt(w, k - 2))) return kMarkNext;
      return kMarkHere;
    case kAfterS:
      if (IsAeo(c)) return kAfterLowVowel;
      if (IsIu(c)) return kAfterHighVowel;
      return s;
    case kAfterLowVowel:
      if (IsAeo(c)) return kMarkHere;
      if (IsIu(c)) return kAfterVowelPair;
      return s;
    case kAfterVowelPair: {
      if (LtsIsConsonant(c) || (c == 'u' && LtsIsGOrQ(CharAt(w, k - 1)))) return kMarkNext;
      // Before "nh", "rr" or two consonants the i or u takes the mark ("rainha").
      const uint8_t d = CharAt(w, k + 2);
      const uint8_t e = CharAt(w, k + 3);
      if (IsLnmrz(d) && ((d == 'n' && e == 'h') || (d == 'r' && e == 'r') ||
                         (LtsIsConsonant(e) && e != 'h'))) {
        return kMarkNext;
      }
      return kMarkHere;
    }
    default:
      return s;
  }
}

}  // namespace

void LtsMarkStress(LtsWord* word) {
  std::string& w = word->text;
  if (word->accented) return;
  const bool final_l = !w.empty() && w.back() == 'l';
  if (!(word->vowels > 1 || (word->vowels == 1 && final_l))) return;
  State s = kStart;
  for (std::ptrdiff_t k = static_cast<std::ptrdiff_t>(w.size()) - 1; k >= 0; --k) {
    s = Step(s, w, k);
    if (s != kMarkHere && s != kMarkNext) continue;
    // The mark is set when the scan moves on, and it does not move past the
    // first character.
    if (k == 0) return;
    const size_t at = static_cast<size_t>(s == kMarkHere ? k : k + 1);
    w[at] = static_cast<char>(LtsUpper(static_cast<uint8_t>(w[at])));
    return;
  }
}

}  // namespace pavodin
