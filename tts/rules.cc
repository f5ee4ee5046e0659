/*
 * Turns upper-case Windows-1252 words into phoneme lines using letter-to-sound rules. ParseRules
 * files each rule under the first byte of its focus and marks runs of neighbouring rules that can
 * share one right-context test. FindRule tries a letter's rules in file order, checking focus,
 * then right, then left context. TranscribeWord walks a word with FindRule, and TranscribeTokens
 * adds a header per token, applies exceptions and stress, and at the end changes a final s2 or r2
 * before a following vowel.
 */
#include "tts/rules.h"

#include <limits>
#include <utility>

#include "platform/text_encoding.h"
#include "tts/char_classes.h"
#include "tts/tonic.h"

namespace pavodin {
namespace {

constexpr unsigned char kDiaeresisMark = 0xA8;  // "¨" before a phoneme

bool IsOneOf(unsigned char c, std::string_view upper_set) {
  unsigned char u = static_cast<unsigned char>(UpperCp1252(static_cast<char>(c)));
  return upper_set.find(static_cast<char>(u)) != std::string_view::npos;
}

// Upper-case members of the context classes, in Windows-1252.
const std::string_view kFrontVowels = "EI\xC9\xCD";                // E I É Í
const std::string_view kOpenBackVowels = "AO\xC1\xC2\xD3\xD4";     // A O Á Â Ó Ô
const std::string_view kLiquidsNasals = "LMNRZ";
const std::string_view kNRS = "NRS";

// cur starts just past the focus; classes that test a letter advance it, except * and [, which
// only look, and \, which advances only over an S.
bool RightMatches(std::string_view ctx, std::string_view w, size_t cur) {
  const size_t n = w.size();
  for (char t : ctx) {
    const bool in = cur < n;
    const unsigned char c = in ? static_cast<unsigned char>(w[cur]) : 0;
    switch (t) {
      case '#':
        if (!in || !IsTtsVowel(c)) return false;
        ++cur;
        break;
      case '%':
        if (in) return false;
        break;
      case '&':
        if (!in || !IsOneOf(c, kLiquidsNasals)) return false;
        ++cur;
        break;
      case '*':
        if (!in || !IsTtsConsonant(c) || IsOneOf(c, "LR")) return false;
        break;
      case '+':
        if (!in || !IsOneOf(c, kFrontVowels)) return false;
        ++cur;
        break;
      case '[':
        if (in && (!IsTtsConsonant(c) || IsOneOf(c, "H"))) return false;
        break;
      case '\\':
        if (in && IsOneOf(c, "S")) ++cur;
        break;
      default:
        if (!in || c != static_cast<unsigned char>(t)) return false;
        ++cur;
    }
  }
  return true;
}

// `cur` is one past the letter to test, so 0 means "before the word start".
bool LeftMatches(std::string_view ctx, std::string_view w, size_t cur) {
  for (size_t k = ctx.size(); k > 0; --k) {
    const char t = ctx[k - 1];
    const bool in = cur > 0;
    const unsigned char c = in ? static_cast<unsigned char>(w[cur - 1]) : 0;
    switch (t) {
      case '#':
        if (!in || !IsTtsVowel(c)) return false;
        --cur;
        break;
      case '%':
        if (in) return false;
        break;
      case ']':
        if (!in || !IsOneOf(c, kOpenBackVowels)) return false;
        --cur;
        break;
      case '_':
        if (in) {
          if (!IsTtsVowel(c)) return false;
          --cur;
        }
        break;
      case '|':
        if (!in || !IsOneOf(c, kNRS)) return false;
        --cur;
        break;
      default:
        if (!in || c != static_cast<unsigned char>(t)) return false;
        --cur;
    }
  }
  return true;
}

// Whether the focus of a rule of the letter at `pos` is spelt there. Its
// first letter is that letter: the rules are listed by it. Compared a
// character at a time, since the rules of a letter are tried at every
// position of every word and a focus is rarely more than two letters.
bool FocusAt(std::string_view w, size_t pos, const std::string& focus) {
  // A focus longer than what is left of the word fails before any letter is read; pos is below
  // w.size() in every caller here, so the subtraction does not wrap.
  if (focus.size() > w.size() - pos) return false;
  for (size_t k = 1; k < focus.size(); ++k) {
    if (w[pos + k] != focus[k]) return false;
  }
  return true;
}

const TRegra* FindRule(const RuleTable& rules, std::string_view w, size_t pos) {
  const unsigned char first = static_cast<unsigned char>(w[pos]);
  if (first < 32) return nullptr;
  const std::vector<TRegra>& list = rules.lists[first - 32];
  const std::vector<size_t>& same_right_as = rules.same_right_as[first - 32];
  // A sharing table that is not the size of the list makes each rule test its own right context.
  const bool shared = same_right_as.size() == list.size();
  size_t tested = list.size();  // none yet
  bool tested_matches = false;
  for (size_t i = 0; i < list.size(); ++i) {
    const TRegra& rule = list[i];
    if (!FocusAt(w, pos, rule.focus)) continue;
    // A rule reuses the last tested answer when it is in the same run: with runs {0,0,2} for
    // A(I)#, B(I)#, C(IS)#, rule 1 reuses rule 0's answer and rule 2 tests again.
    if (!shared || same_right_as[i] != tested) {
      tested = shared ? same_right_as[i] : i;
      tested_matches = RightMatches(rule.right, w, pos + rule.focus.size());
    }
    if (!tested_matches) continue;
    if (!LeftMatches(rule.left, w, pos)) continue;
    return &rule;
  }
  return nullptr;
}

// Without the delimiter the whole rest is the field and rest becomes empty, so the later fields of
// a short line are empty.
std::string_view Field(std::string_view* rest, char delimiter, size_t max) {
  size_t end = rest->find(delimiter);
  std::string_view field = rest->substr(0, end);
  *rest = end == std::string_view::npos ? std::string_view() : rest->substr(end + 1);
  return field.substr(0, max);
}

void ApplySandhi(TtsLines* list) {
  TtsLines& l = *list;
  // For a header at i, l[i - 1] is the empty line ending the previous word and l[i - 2] its last
  // phoneme; starting at 2 keeps that index in range.
  size_t i = 2;
  while (i + 1 < l.size()) {
    if (l[i].empty() || l[i][0] != ';') {
      ++i;
      continue;
    }
    std::string_view first = l[i + 1];
    if (!first.empty() && static_cast<unsigned char>(first[0]) == kDiaeresisMark) {
      first.remove_prefix(1);
    }
    // A '>' stress mark in front blocks the change, so mas before ossos, whose first line is ">o",
    // keeps s2.
    if (!first.empty() && std::string_view("aeiouwy").find(first[0]) != std::string_view::npos) {
      std::string& last = l[i - 2];
      if (last == "r2") {
        last.pop_back();  // "r"
      } else if (last == "s2") {
        last.assign(1, 'z');
      }
    }
    i += 2;
  }
}

}  // namespace

void ParseRules(std::string_view text, RuleTable* rules) {
  ReleaseRules(rules);
  for (const std::string& raw : SplitFileLines(text)) {
    if (!raw.empty() && raw[0] == ';') continue;
    std::string_view rest = raw;
    TRegra rule;
    rule.left = Field(&rest, '(', 5);
    rule.focus = Field(&rest, ')', 5);
    rule.right = Field(&rest, '=', 5);
    rule.output = Field(&rest, '|', 20);
    if (rule.focus.empty() || static_cast<unsigned char>(rule.focus[0]) < 32) continue;
    const size_t letter = static_cast<unsigned char>(rule.focus[0]) - 32;
    std::vector<TRegra>& list = rules->lists[letter];
    std::vector<size_t>& same_right_as = rules->same_right_as[letter];
    // A rule joins the previous rule's run when both have a focus of the same length and the same
    // right context, since then the test starts at the same letter and gives the same answer;
    // otherwise it starts a run at its own index.
    size_t shares = list.size();
    if (!list.empty() && list.back().focus.size() == rule.focus.size() &&
        list.back().right == rule.right) {
      shares = same_right_as.back();
    }
    same_right_as.push_back(shares);
    list.push_back(std::move(rule));
  }
}

bool LoadRules(FileSystem& fs, const std::string& path, RuleTable* rules, std::string* err) {
  ReleaseRules(rules);
  std::string bytes;
  if (!fs.ReadFile(path, &bytes, err)) return false;
  ParseRules(FileTextToCp1252(bytes), rules);
  return true;
}

void ReleaseRules(RuleTable* rules) {
  for (auto& list : rules->lists) list.clear();
  for (auto& list : rules->same_right_as) list.clear();
}

bool IsUnstressedWord(std::string_view w) {
  if (w.size() <= 2) return true;
  return w == "POR" || w == "DAS" || w == "DOS" || w == "COM" || w == "N\xC3O" || w == "SIM";
}

void TranscribeWord(const RuleTable& rules, std::string_view w, size_t stress, TtsLines* list) {
  // Once the mark is set, no later position may reach the threshold again.
  constexpr size_t kMarked = std::numeric_limits<size_t>::max();
  // Stress 0 becomes the largest size_t, which pos + 1 never reaches, so no mark is written.
  if (stress < 1) stress = kMarked;
  std::string acc;
  size_t pos = 0;  // 0-based; the stress position is 1-based
  while (pos < w.size()) {
    const TRegra* rule = FindRule(rules, w, pos);
    if (rule == nullptr) {
      ++pos;
      continue;
    }
    std::string_view out = std::string_view(rule->output).substr(0, 11);
    for (char c : out) {
      // Checked before each output character, so the mark goes on the first phoneme produced at or
      // after the stressed letter: with stress 1 on HB, where H outputs nothing, it lands on b.
      if (pos + 1 >= stress) {
        acc += '>';
        stress = kMarked;
      }
      // A trailing & leaves an empty line: (Z)=s& gives s, an empty line, and then the word's
      // closing one.
      if (c == '&') {
        list->push_back(std::move(acc));
        acc.clear();
      } else {
        acc += c;
      }
    }
    if (!out.empty()) {
      list->push_back(std::move(acc));
      acc.clear();
    }
    pos += rule->focus.size();
  }
  list->push_back(std::move(acc));
}

TtsLines TranscribeTokens(const RuleTable& rules, const ExceptionTable& exceptions,
                          const TtsLines& patterns) {
  // About a line per letter and two more per token; reserved at once, since
  // this is the longest list an utterance makes.
  size_t expected = 1;
  for (const std::string& line : patterns) expected += line.size() + 2;
  TtsLines list;
  list.reserve(expected);
  std::string token;
  for (const std::string& line : patterns) {
    std::string& header = list.emplace_back();
    header.reserve(line.size() + 1);
    header += ';';
    header += line;
    token.clear();
    // With a three-character pattern, as in 555|Casa, the token starts at index 4.
    if (line.size() > 4) {
      token.assign(line, 4);
      for (char& c : token) c = UpperCp1252(c);
    }
    if (token.empty()) {
      list.push_back("__");
      list.push_back("");
      continue;
    }
    switch (token[0]) {
      case ' ': continue;
      case '!': case '(': case ')': case ',': case '.': case ':': case ';': case '?':
        list.push_back(std::string("_") + token[0]);
        continue;
    }
    ApplyExceptions(exceptions, &token);
    // Unstressed words get stress 0, so none of their phonemes is marked.
    size_t stress = IsUnstressedWord(token) ? 0 : TonicPosition(token);
    TranscribeWord(rules, token, stress, &list);
  }
  list.push_back("__");
  ApplySandhi(&list);
  return list;
}

}  // namespace pavodin
