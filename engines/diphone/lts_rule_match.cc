#include "engines/diphone/lts_rule_match.h"

#include <cstdint>

#include "engines/diphone/lts_chars.h"

namespace pavodin {
namespace {

// Positions are signed so that one step past either end is representable.
using Pos = std::ptrdiff_t;

uint8_t At(std::string_view w, Pos k) { return static_cast<uint8_t>(w[static_cast<size_t>(k)]); }

bool IsNrs(uint8_t c) { return c == 'n' || c == 'r' || c == 's'; }

bool IsLnmrz(uint8_t c) { return c == 'l' || c == 'n' || c == 'm' || c == 'r' || c == 'z'; }

// Walks a run of vowels and accent marks by `step`; true when it held a vowel.
bool TakeVowelRun(std::string_view w, Pos* k, Pos step) {
  const Pos n = static_cast<Pos>(w.size());
  bool vowel = false;
  while (*k >= 0 && *k < n && (LtsIsVowel(At(w, *k)) || LtsIsAccentMark(At(w, *k)))) {
    vowel = vowel || LtsIsVowel(At(w, *k));
    *k += step;
  }
  return vowel;
}

// A character of `cls`, or an accent mark standing after one, going leftwards.
template <typename Cls>
bool TakeLeftWithMark(std::string_view w, Pos* k, Cls cls) {
  if (*k < 0) return false;
  if (cls(At(w, *k))) {
    *k -= 1;
    return true;
  }
  if (LtsIsAccentMark(At(w, *k)) && *k >= 1 && cls(At(w, *k - 1))) {
    *k -= 2;
    return true;
  }
  return false;
}

bool LeftHolds(std::string_view ctx, std::string_view w, Pos k) {
  for (size_t i = ctx.size(); i-- > 0;) {
    const uint8_t sym = static_cast<uint8_t>(ctx[i]);
    switch (sym) {
      case '#':
        if (!TakeVowelRun(w, &k, -1)) return false;
        break;
      case '%':
        if (k >= 0) return false;
        break;
      case ']':
        if (!TakeLeftWithMark(w, &k, LtsIsAOrO)) return false;
        break;
      case '_':
        if (k >= 0 && !TakeLeftWithMark(w, &k, LtsIsVowel)) return false;
        break;
      case '|':
        if (k < 0 || !IsNrs(At(w, k))) return false;
        --k;
        break;
      default:
        if (k < 0 || LtsUpper(At(w, k)) != sym) return false;
        --k;
        break;
    }
  }
  return true;
}

bool RightHolds(std::string_view ctx, std::string_view w, Pos k) {
  const Pos n = static_cast<Pos>(w.size());
  for (const char ch : ctx) {
    const uint8_t sym = static_cast<uint8_t>(ch);
    const bool inside = k < n;
    const uint8_t c = inside ? At(w, k) : 0;
    switch (sym) {
      case '#':
        if (!TakeVowelRun(w, &k, +1)) return false;
        break;
      case '%':
        if (inside) return false;
        break;
      case '&':
        if (!inside || !IsLnmrz(c)) return false;
        ++k;
        break;
      case '*':
        if (!inside || !LtsIsConsonant(c) || LtsLower(c) == 'r' || LtsLower(c) == 'l') return false;
        break;
      case '+':
        if (!inside || !LtsIsEOrI(c)) return false;
        ++k;
        if (k < n && LtsIsAccentMark(At(w, k))) ++k;
        break;
      case '[':
        if (inside && (!LtsIsConsonant(c) || LtsLower(c) == 'h')) return false;
        break;
      case '\\':
        if (inside && c == 's') ++k;
        break;
      default:
        if (!inside || LtsUpper(c) != sym) return false;
        ++k;
        break;
    }
  }
  return true;
}

// The stress falls on the first vowel of the piece. A piece that is only a
// glide (an i or u after a vowel) becomes that vowel starting a syllable of
// its own: a glide cannot carry the stress (caiu, raiz, juiz).
void MarkPieceStressed(std::string* piece) {
  for (char& p : *piece) {
    if (LtsIsVowel(static_cast<uint8_t>(p))) {
      p = static_cast<char>(LtsUpper(static_cast<uint8_t>(p)));
      return;
    }
  }
  if (*piece == "y" || *piece == "w") *piece = *piece == "y" ? " I" : " U";
}

void CloseOpenVowels(std::string* piece) {
  for (char& p : *piece) {
    if (p == kLtsOpenE) p = 'e';
    if (p == kLtsOpenO) p = 'o';
  }
}

}  // namespace

bool LtsRuleApplies(const LtsRule& rule, std::string_view word, size_t pos) {
  const std::string& m = rule.match;
  if (m.empty() || pos > word.size() || m.size() > word.size() - pos) return false;
  for (size_t i = 0; i < m.size(); ++i) {
    if (LtsUpper(static_cast<uint8_t>(word[pos + i])) != static_cast<uint8_t>(m[i])) return false;
  }
  return LeftHolds(rule.left, word, static_cast<Pos>(pos) - 1) &&
         RightHolds(rule.right, word, static_cast<Pos>(pos + m.size()));
}

void LtsTranscribeWord(const LtsRuleSet& rules, std::string_view word, std::string* out) {
  out->push_back('[');
  size_t pos = 0;
  std::string piece;
  while (pos < word.size()) {
    const uint8_t c = LtsUpper(static_cast<uint8_t>(word[pos]));
    piece.assign(" /_");
    piece.push_back(static_cast<char>(c));
    size_t used = 1;
    for (const LtsRule& rule : rules.RulesFor(c)) {
      if (LtsRuleApplies(rule, word, pos)) {
        piece = rule.output;
        used = rule.match.size();
        break;
      }
    }
    const uint8_t here = static_cast<uint8_t>(word[pos]);
    const bool stressed = LtsIsVowel(here) && here == LtsUpper(here);
    if (stressed) MarkPieceStressed(&piece);
    // An open e or o is said only where the vowel is stressed or carries
    // the acute accent; elsewhere the rule that wrote it means the closed one.
    if (!stressed && (used < 2 || word[pos + 1] != '\'')) CloseOpenVowels(&piece);
    out->append(piece);
    pos += used;
    if (pos < word.size()) out->push_back('/');
  }
  out->push_back(']');
}

}  // namespace pavodin
