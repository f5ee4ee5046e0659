/*
 * Turns Windows-1252 text into words for the later speech stages in one left-to-right pass.
 * NormalizeText first drops the apostrophes that join words, then at each position picks one
 * reading, handing digit runs to ReadNumber and letter runs to ReadWord. Each of them moves the
 * shared position past what it consumed. Abbreviations come from the caller's table, and letter,
 * sign and number names come from the char-name and number-word helpers.
 */
#include "tts/normalize.h"

#include <cstdint>

#include "platform/text_encoding.h"
#include "tts/char_classes.h"
#include "speech/char_names.h"
#include "speech/number_words.h"

namespace pavodin {
namespace {

// Once v reaches this it already has 15 digits, and the next digit ends the number:
// "1234567890123456" reads 123456789012345, and the final "6" is read as a second number.
constexpr uint64_t kFifteenDigits = 100000000000000ULL;  // 10^14: v has 15 digits

bool IsPlainPunctuation(unsigned char c) {
  switch (c) {
    case ' ': case '!': case '(': case ')': case ',': case '.': case ':': case ';': case '?':
      return true;
  }
  return false;
}

// A lookahead past the end answers false, so callers may test p + 1 to p + 4 without checking the
// size first.
bool DigitAt(std::string_view s, size_t i) {
  return i < s.size() && IsDigit(static_cast<unsigned char>(s[i]));
}

bool CharAt(std::string_view s, size_t i, char c) { return i < s.size() && s[i] == c; }

const std::string& CommaWord() {
  // The text being built is Windows-1252, so the accented word is converted once, on first use,
  // and kept.
  static const std::string word = Utf8ToCp1252("vírgula ");
  return word;
}

const std::string& HyphenWord() {
  static const std::string word = Utf8ToCp1252(" traço");
  return word;
}

}  // namespace

std::string ReadWord(const AbbreviationTable& abbreviations, std::string_view s, size_t* pos) {
  size_t p = *pos;
  std::string word;
  bool all_consonants = true;
  while (p < s.size() && IsTtsLetter(static_cast<unsigned char>(s[p]))) {
    if (!IsTtsConsonant(static_cast<unsigned char>(s[p]))) all_consonants = false;
    word += s[p++];
    // Only a hyphen that follows a letter enters the word, so "guarda-chuva" stays one word.
    if (CharAt(s, p, '-')) word += s[p++];
  }
  *pos = p;
  if (!all_consonants || word.empty()) return word;
  // A consonant run such as "Sr" is kept as written when a "." follows and the table knows it, so
  // NormalizeText can expand it; "BR" without a dot is spelled.
  if (CharAt(s, p, '.') && !LookupAbbreviation(abbreviations, word).empty()) return word;
  std::string spelled;
  for (char c : word) spelled += CharName(static_cast<unsigned char>(c));
  return spelled;
}

std::string ReadNumber(std::string_view s, size_t* pos) {
  size_t p = *pos;
  // A run such as a telephone number or a date with hyphens: digit by digit.
  size_t q = p;
  bool hyphen = false;
  while (q < s.size() && (DigitAt(s, q) || s[q] == '-')) hyphen |= s[q++] == '-';
  if (hyphen) {
    std::string out;
    for (size_t i = p; i < q; ++i) {
      if (s[i] == '-') {
        out += HyphenWord();
      } else {
        out += ' ';
        out += UnitWord(s[i] - '0');
      }
    }
    *pos = q;
    return out;
  }

  std::string prefix;
  // Each zero that has a digit after it becomes "zero ", leaving a lone last zero for
  // CardinalWords: "007" gives "zero zero " and then seven.
  while (p + 1 < s.size() && s[p] == '0' && DigitAt(s, p + 1)) {
    prefix += "zero ";
    ++p;
  }
  uint64_t v = 0;
  while (p < s.size()) {
    if (DigitAt(s, p)) {
      if (v >= kFifteenDigits) break;
      v = 10 * v + static_cast<uint64_t>(s[p] - '0');
      ++p;
    } else if (s[p] == '.' && DigitAt(s, p + 1) && DigitAt(s, p + 2) && DigitAt(s, p + 3) &&
               !DigitAt(s, p + 4)) {
      ++p;
    } else {
      break;
    }
  }
  *pos = p;
  std::string_view rest = s.substr(p);
  auto ordinal = [&](Gender g, size_t consumed, bool plural) {
    *pos = p + consumed;
    return OrdinalWords(g, v) + (plural ? "s" : "");
  };
  if (rest.empty() || rest[0] == ' ') return prefix + CardinalWords(v);
  // 186 and 170 are the Windows-1252 bytes of º and ª.
  if (static_cast<unsigned char>(rest[0]) == 186) return ordinal(Gender::kMasculine, 1, false);
  if (static_cast<unsigned char>(rest[0]) == 170) return ordinal(Gender::kFeminine, 1, false);
  if (rest.starts_with("o.")) return ordinal(Gender::kMasculine, 2, false);
  if (rest.starts_with("a.")) return ordinal(Gender::kFeminine, 2, false);
  if (rest.starts_with("os.")) return ordinal(Gender::kMasculine, 3, true);
  if (rest.starts_with("as.")) return ordinal(Gender::kFeminine, 3, true);
  return prefix + CardinalWords(v);
}

std::string NormalizeText(const AbbreviationTable& abbreviations, std::string_view text) {
  std::string single;
  // The view now points at the local name, which lives until the function returns; an empty name
  // leaves nothing to read.
  if (text.size() == 1) {
    single = CharName(static_cast<unsigned char>(text[0]));
    text = single;
  }
  // The apostrophe of "d'água" and "D’Ávila" joins the two words, as the
  // diphone voice's rules read it; left alone, "d" would be spelled "dê".
  std::string joined;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool apostrophe = c == '\'' || c == 0x92;
    if (apostrophe && i > 0 && (text[i - 1] == 'd' || text[i - 1] == 'D') && i + 1 < text.size() &&
        IsTtsLetter(static_cast<unsigned char>(text[i + 1])))
      continue;
    joined += text[i];
  }
  const std::string_view s = joined;
  std::string r;
  size_t p = 0;
  while (p < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[p]);
    // A hyphen with a blank on each side is a pause: "casa - sol" gives "casa , sol".
    if (c == '-' && p >= 1 && s[p - 1] == ' ' && CharAt(s, p + 1, ' ')) {
      r += ',';
      ++p;
    } else if (c == '-' && DigitAt(s, p + 1)) {
      r += "menos ";
      ++p;
    } else if (IsDigit(c)) {
      // A number right after a word ("10h30") must not fuse with it.
      if (!r.empty() && IsTtsLetter(static_cast<unsigned char>(r.back()))) r += ' ';
      r += ReadNumber(s, &p);
      r += ' ';
      // A comma or full stop directly before a digit starts another number: "3,14" gives "três
      // vírgula quatorze ".
      while (p + 1 < s.size() && (s[p] == ',' || s[p] == '.') && DigitAt(s, p + 1)) {
        r += s[p] == ',' ? CommaWord() : std::string("ponto ");
        ++p;
        r += ReadNumber(s, &p);
        r += ' ';
      }
    } else if (IsTtsLetter(c)) {
      std::string w = ReadWord(abbreviations, s, &p);
      std::string expansion;
      // Only a word followed by ". " is expanded, and its dot is then consumed; "Sr." at the end
      // stays as written.
      if (CharAt(s, p, '.') && CharAt(s, p + 1, ' ')) expansion = LookupAbbreviation(abbreviations, w);
      if (!expansion.empty()) {
        r += expansion;
        ++p;
      } else {
        r += w;
      }
    } else if (s.substr(p, 3) == "...") {
      r += "... ";
      p += 3;
    } else if (c == '.' && p + 1 < s.size() && s[p + 1] != ' ') {
      r += " ponto ";
      ++p;
    } else if (const SignReading sign = ReadSign(c); sign.role != SignRole::kNone) {
      switch (sign.role) {
        case SignRole::kBlank:
          r += ' ';
          break;
        case SignRole::kPause:
          r += sign.words;
          if (sign.words == "...") r += ' ';  // as three full stops read
          break;
        case SignRole::kWords:
          r += ' ';
          r += sign.words;
          r += ' ';
          break;
        case SignRole::kJoin:
        case SignRole::kNone:
          break;
      }
      ++p;
    } else {
      if (IsPlainPunctuation(c)) {
        r += static_cast<char>(c);
      } else if (c != 9 && c != 10 && c != 13) {
        r += ' ';
        r += CharName(c);
        r += ' ';
      }
      ++p;
    }
  }
  return r;
}

}  // namespace pavodin
