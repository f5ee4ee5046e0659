#ifndef PAVODIN_ENGINES_DIPHONE_LTS_CHARS_H_
#define PAVODIN_ENGINES_DIPHONE_LTS_CHARS_H_

#include <cstdint>

// The character classes of the letter-to-sound rules, on Windows-1252 bytes.
// Words reach the rules lowered and with accents written as ASCII marks after
// their base letter, so every class here is plain ASCII.

namespace pavodin {

inline bool LtsIsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline bool LtsIsVowel(uint8_t c) {
  switch (c) {
    case 'A': case 'E': case 'I': case 'O': case 'U':
    case 'a': case 'e': case 'i': case 'o': case 'u':
      return true;
    default:
      return false;
  }
}

inline bool LtsIsConsonant(uint8_t c) { return LtsIsLetter(c) && !LtsIsVowel(c); }

// Diaeresis, acute, circumflex, grave and tilde.
inline bool LtsIsAccentMark(uint8_t c) {
  return c == '"' || c == '\'' || c == '^' || c == '`' || c == '~';
}

inline bool LtsIsWordChar(uint8_t c) { return LtsIsLetter(c) || LtsIsAccentMark(c); }

inline bool LtsIsPunctuation(uint8_t c) {
  return c == ' ' || c == '!' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

inline bool LtsIsAOrO(uint8_t c) { return c == 'A' || c == 'O' || c == 'a' || c == 'o'; }
inline bool LtsIsEOrI(uint8_t c) { return c == 'E' || c == 'I' || c == 'e' || c == 'i'; }
inline bool LtsIsGOrQ(uint8_t c) { return c == 'g' || c == 'q'; }

// Only a to z change; rules are written in upper case and compared with this.
inline uint8_t LtsUpper(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }
inline uint8_t LtsLower(uint8_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + 32) : c; }

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_LTS_CHARS_H_
