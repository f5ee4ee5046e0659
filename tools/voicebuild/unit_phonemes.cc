#include "tools/voicebuild/unit_phonemes.h"

#include <array>
#include <utility>

namespace pavodin {
namespace {

// Longest spellings first, so that "TCH" wins over "T".
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> kConsonants = {{
    {"TCH", "tS"}, {"DJ", "dZ"}, {"NH", "n^"}, {"LH", "L"}, {"RR", "x"}, {"KW", "kw"},
    {"GW", "gw"}, {"KS", "ks"}, {"B", "b"}, {"C", "k"}, {"D", "d"}, {"F", "f"},
    {"G", "g"}, {"J", "Z"}, {"K", "k"}, {"L", "l"}, {"M", "m"}, {"N", "n"},
    {"P", "p"}, {"Q", "k"}, {"R", "*"}, {"S", "s"}, {"T", "t"}, {"V", "v"},
    {"X", "S"}, {"Z", "z"}, {"H", ""}, {"Y", "j"},
}};

bool TakeConsonant(std::string_view* rest, std::string* phonemes) {
  for (const auto& [symbol, mnemonic] : kConsonants) {
    if (symbol == "Y") continue;  // a semivowel, handled with the vowels
    if (rest->starts_with(symbol)) {
      *phonemes += mnemonic;
      rest->remove_prefix(symbol.size());
      return true;
    }
  }
  return false;
}

// Open e and open o of the rules (Windows-1252 É and Ó).
constexpr char kOpenE = '\xC9';
constexpr char kOpenO = '\xD3';
constexpr std::string_view kVowels = "AEIOU\xC9\xD3";
constexpr std::string_view kVowelsAndGlides = "AEIOU\xC9\xD3WY";

bool IsVowel(char c) { return kVowels.find(c) != std::string_view::npos; }
bool IsSemivowel(char c) { return c == 'W' || c == 'Y'; }

std::string_view OralVowel(char c) {
  switch (c) {
    case 'A': return "a";
    case 'E': return "e";
    case 'I': return "i";
    case 'O': return "o";
    case kOpenE: return "E";
    case kOpenO: return "O";
    default: return "u";
  }
}

std::string_view NasalVowel(char c) {
  switch (c) {
    case 'A': return "&~";
    case 'E': return "e~";
    case 'I': return "i~";
    case 'O': case kOpenO: return "o~";
    case kOpenE: return "e~";
    default: return "u~";
  }
}

}  // namespace

bool SpellUnit(std::string_view name, UnitSpelling* out, std::string* err) {
  *out = UnitSpelling{};
  if (!name.starts_with('$') || name.size() < 2) {
    *err = "not a unit name: " + std::string(name);
    return false;
  }
  std::string_view rest = name.substr(1);
  bool nasal = false;
  if (rest.ends_with("CIRC")) {
    nasal = true;
    rest.remove_suffix(4);
  }

  std::string onset;
  while (!rest.empty() && !IsVowel(rest[0]) && !IsSemivowel(rest[0])) {
    if (!TakeConsonant(&rest, &onset)) {
      *err = "unknown symbol in unit " + std::string(name);
      return false;
    }
  }

  // The syllable's vowels: glides before the first full vowel, the vowel
  // (stressed, so that the unit has its full length), glides after it. A
  // token of glides only ("$Y", "$WW") says its first glide as a vowel.
  std::string nucleus;
  size_t vowel = rest.find_first_of(kVowels);
  size_t end = rest.find_first_not_of(kVowelsAndGlides);
  if (end == std::string_view::npos) end = rest.size();
  if (vowel == std::string_view::npos || vowel >= end) vowel = end > 0 ? 0 : std::string_view::npos;
  for (size_t i = 0; i < end; ++i) {
    char c = rest[i];
    if (i == vowel) {
      char v = c == 'Y' ? 'I' : c == 'W' ? 'U' : c;
      nucleus += '\'';
      nucleus += nasal ? NasalVowel(v) : OralVowel(v);
    } else if (i < vowel) {
      nucleus += c == 'Y' ? "j" : c == 'W' ? "w" : OralVowel(c);
    } else if (c == 'Y' || c == 'I') {
      nucleus += nasal ? "I~" : "I";
    } else if (c == 'W' || c == 'U') {
      nucleus += nasal ? "U~" : "U";
    } else {
      nucleus += OralVowel(c);
    }
  }
  rest.remove_prefix(end);

  // What follows the vowels: final consonants, and in names from words
  // that are not Portuguese ("URL") a semivowel after them.
  std::string coda;
  while (!rest.empty()) {
    if (IsSemivowel(rest[0]) || IsVowel(rest[0])) {
      coda += rest[0] == 'Y' || rest[0] == 'I' ? "I" : rest[0] == 'W' || rest[0] == 'U' ? "U" : OralVowel(rest[0]);
      rest.remove_prefix(1);
    } else if (!TakeConsonant(&rest, &coda)) {
      *err = "unknown symbol in unit " + std::string(name);
      return false;
    }
  }

  if (nucleus.empty()) {
    if (nasal || !coda.empty() || onset.empty()) {
      *err = "no vowel for the marks of unit " + std::string(name);
      return false;
    }
    out->phonemes = onset + "@";
    out->consonant_alone = true;
    return true;
  }
  out->phonemes = onset + nucleus + coda;
  return true;
}

}  // namespace pavodin
