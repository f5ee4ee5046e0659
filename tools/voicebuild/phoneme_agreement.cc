#include "tools/voicebuild/phoneme_agreement.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pavodin {
namespace {

bool IsVowelPhoneme(const std::string& p) {
  return !p.empty() && std::string_view("aeEioOu").find(p[0]) != std::string_view::npos;
}

bool IsGlide(const std::string& p) { return p == "j" || p == "w"; }

bool IsConsonantPhoneme(const std::string& p) {
  return !p.empty() && !IsVowelPhoneme(p) && !IsGlide(p) && p[0] != '?';
}

std::string Nasal(const std::string& vowel) {
  if (vowel == "E") return "e~";
  if (vowel == "O") return "o~";
  return vowel.ends_with('~') ? vowel : vowel + "~";
}

bool IsNasalConsonant(const std::string& p) { return p == "m" || p == "n" || p == "J"; }

// What both sides share once their own spellings are read: the differences
// below are free variation in Brazilian speech, or predictable from the
// phonemes around them, so neither voice is wrong there.
void Finish(std::vector<std::string>* p) {
  std::vector<std::string>& v = *p;
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    const bool consonant_before = i > 0 && IsConsonantPhoneme(v[i - 1]);
    const bool vowel_after = i + 1 < n && IsVowelPhoneme(v[i + 1]);
    // A glide between a consonant and a vowel is its vowel (família, quando).
    if (v[i] == "j" && consonant_before && vowel_after) v[i] = "i";
    if (v[i] == "w" && consonant_before && vowel_after) v[i] = "u";
    // A vowel before m, n or nh is nasal or not (cama, ano, banho).
    if (i + 1 < n && IsNasalConsonant(v[i + 1]) && v[i].size() == 2 && v[i][1] == '~') {
      v[i].pop_back();
    }
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) {
    const bool at_end = i + 1 == n;
    const bool before_final_s = i + 2 == n && (v[i + 1] == "s" || v[i + 1] == "z");
    // A nasal e glides to i only at the end of the word (bem, bens).
    if (v[i] == "j" && !out.empty() && out.back() == "e~" && !at_end && !before_final_s) continue;
    // ou is said o (falou, pouco); so is a closed o before an l closing its
    // syllable (soldado), which is the same sound.
    if (v[i] == "w" && !out.empty() && out.back() == "o") continue;
    // A glide ending the word (or before its final s) after an oral vowel
    // other than a is that vowel in hiatus or not (acue, série, contínuo, céus);
    // after a it is not (pais, país).
    if ((at_end || before_final_s) && !out.empty() && IsVowelPhoneme(out.back()) &&
        out.back() != "a" && !out.back().ends_with('~')) {
      if (v[i] == "j") {
        out.emplace_back("i");
        continue;
      }
      if (v[i] == "w") {
        out.emplace_back("u");
        continue;
      }
    }
    out.push_back(v[i]);
  }
  // The first vowel of es-, ex-, is- is e or i (estar, exceder, isto).
  if (out.size() >= 2 && out[0] == "i" && (out[1] == "s" || out[1] == "z" || out[1] == "S")) {
    out[0] = "e";
  }
  *p = std::move(out);
}

}  // namespace

std::vector<std::string> OurCommonPhonemes(std::string_view text) {
  // Longest spellings first.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kMulti = {{
      {"tch", "tS"}, {"dj", "dZ"}, {"nh", "J"}, {"lh", "l j"}, {"rr", "R"}, {"x", "S"},
      {"j", "Z"},    {"y", "j"},   {"w", "w"},  {"r", "r"},   {"c", "k"},  {"q", "k"},
      {"\xC9", "E"}, {"\xD3", "O"},
  }};
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '[' || c == ']' || c == '/' || c == ' ' || c == '|') {
      ++i;
      continue;
    }
    if (c == '_') {  // a spelled character
      out.push_back(i + 1 < text.size() ? std::string("?") + text[i + 1] : "?");
      i += 2;
      continue;
    }
    if (c == '^' || c == '~') {
      if (!out.empty() && IsVowelPhoneme(out.back())) out.back() = Nasal(out.back());
      ++i;
      continue;
    }
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    if (std::string_view("aeiou").find(lower) != std::string_view::npos && lower != '\0') {
      out.emplace_back(1, lower);
      ++i;
      continue;
    }
    bool taken = false;
    for (const auto& [spelling, common] : kMulti) {
      std::string_view rest = text.substr(i);
      std::string low(rest.substr(0, spelling.size()));
      for (char& ch : low) ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
      if (low == spelling) {
        if (common == "l j") {
          out.emplace_back("l");
          out.emplace_back("j");
        } else {
          out.emplace_back(common);
        }
        i += spelling.size();
        taken = true;
        break;
      }
    }
    if (taken) continue;
    if (std::string_view("pbtdkgfvszmnl").find(lower) != std::string_view::npos) {
      out.emplace_back(1, lower);
    } else {
      out.push_back(std::string("?") + c);
    }
    ++i;
  }
  Finish(&out);
  return out;
}

std::vector<std::string> EspeakCommonPhonemes(std::string_view m) {
  std::vector<std::string> out;
  bool after_stress = false;  // a stress mark stands between the last phoneme and this one
  auto last_is_vowel = [&] { return !out.empty() && IsVowelPhoneme(out.back()) && !after_stress; };
  size_t i = 0;
  while (i < m.size()) {
    const std::string_view rest = m.substr(i);
    const char c = m[i];
    if (c == '\'' || c == ',') {
      after_stress = true;
      ++i;
      continue;
    }
    if (c == '-' || c == ';' || c == ' ' || c == '_' || c == ':' || c == '@' || c == '\n' ||
        c == '!' || c == '#' || c == '=') {
      ++i;
      continue;
    }
    std::string ph;
    size_t used = 1;
    if (rest.starts_with("&U~")) {
      out.emplace_back("a~");
      out.emplace_back("w");
      after_stress = false;
      i += 3;
      continue;
    }
    if (rest.size() >= 2 && rest[1] == '~') {
      const char v = c == '&' ? 'a' : c;
      if (v == 'j' || v == 'w' || v == 'I' || v == 'U' || v == 'y') {
        ph = (v == 'j' || v == 'I' || v == 'y') ? "j" : "w";
      } else {
        ph = std::string(1, v) + "~";
      }
      used = 2;
    } else if (rest.starts_with("tS")) {
      ph = "tS";
      used = 2;
    } else if (rest.starts_with("dZ")) {
      ph = "dZ";
      used = 2;
    } else if (rest.starts_with("n^")) {
      ph = "J";
      used = 2;
    } else {
      switch (c) {
        case 'a': case '&': ph = "a"; break;
        case 'e': case 'E': case 'i': case 'o': case 'O': case 'u': ph = std::string(1, c); break;
        case 'I': case 'y': ph = last_is_vowel() ? "j" : "i"; break;
        case 'U': ph = last_is_vowel() ? "w" : "u"; break;
        case 'j': case 'w': ph = std::string(1, c); break;
        case 'x': case 'h': ph = "R"; break;
        case '*': case 'r': case 'R': ph = "r"; break;
        case 'L':
          out.emplace_back("l");
          ph = "j";
          break;
        case 'N': {
          // Nasalizes the vowel before it (through a glide: bem, "eIN").
          if (!out.empty() && IsVowelPhoneme(out.back())) {
            out.back() = Nasal(out.back());
          } else if (out.size() >= 2 && IsGlide(out.back()) && IsVowelPhoneme(out[out.size() - 2])) {
            out[out.size() - 2] = Nasal(out[out.size() - 2]);
          }
          after_stress = false;
          ++i;
          continue;
        }
        case 'p': case 'b': case 't': case 'd': case 'k': case 'g': case 'f': case 'v':
        case 's': case 'z': case 'S': case 'Z': case 'm': case 'n': case 'l':
          ph = std::string(1, c);
          break;
        default: ph = std::string("?") + c; break;
      }
    }
    out.push_back(ph);
    after_stress = false;
    i += used;
  }
  // l closing a syllable is said w (sol, volta).
  for (size_t k = 0; k < out.size(); ++k) {
    if (out[k] == "l" && k > 0 && IsVowelPhoneme(out[k - 1]) &&
        (k + 1 == out.size() || IsConsonantPhoneme(out[k + 1]))) {
      out[k] = "w";
    }
  }
  // m or n closing a syllable before a consonant is the vowel's nasality
  // ("t'eImpU" for tempo), the glide espeak-ng puts before it included.
  std::vector<std::string> merged;
  for (size_t k = 0; k < out.size(); ++k) {
    const bool nasal_coda = (out[k] == "m" || out[k] == "n") && k + 1 < out.size() &&
                            IsConsonantPhoneme(out[k + 1]) && out[k + 1] != "m" && out[k + 1] != "n";
    if (nasal_coda && !merged.empty()) {
      if (IsGlide(merged.back()) && merged.size() >= 2 && IsVowelPhoneme(merged[merged.size() - 2])) {
        merged.pop_back();
      }
      if (IsVowelPhoneme(merged.back())) {
        merged.back() = Nasal(merged.back());
        continue;
      }
    }
    merged.push_back(out[k]);
  }
  Finish(&merged);
  return merged;
}

size_t PhonemeEditDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

void AgreementTally::Add(const std::vector<std::string>& ours,
                         const std::vector<std::string>& reference) {
  const size_t distance = PhonemeEditDistance(ours, reference);
  ++words;
  if (distance == 0) ++words_right;
  phonemes += reference.size();
  phoneme_errors += distance;
}

std::string JoinPhonemes(const std::vector<std::string>& phonemes) {
  std::string out;
  for (const std::string& p : phonemes) {
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}

}  // namespace pavodin
