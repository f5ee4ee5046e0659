#ifndef PAVODIN_ENGINES_DIPHONE_LTS_RULE_FILE_H_
#define PAVODIN_ENGINES_DIPHONE_LTS_RULE_FILE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rule file ("regras.rgr"): one rewrite rule a line,
//   left(match)right=output|comment
// Letters are written in upper case. Rules whose match begins with the same
// character stand on consecutive lines in the order they are tried.

namespace pavodin {

struct LtsRule {
  static constexpr size_t kMaxContext = 5;
  static constexpr size_t kMaxMatch = 5;
  static constexpr size_t kMaxOutput = 11;

  std::string left;    // written left to right, walked right to left
  std::string match;   // the characters the rule consumes
  std::string right;
  std::string output;  // phonetic symbols written for the match
};

// Splits a line into its four parts, each cut to its maximum length. A line
// without "(" is all left context; a missing ")" or "=" leaves the parts
// after it empty. `cut` (may be null) is set when some part was too long.
LtsRule LtsParseRuleLine(std::string_view line, bool* cut);

// One list of rules per first match character, 32 (blank) to 95 ("_").
class LtsRuleSet {
 public:
  static constexpr uint8_t kFirstChar = 32;
  static constexpr uint8_t kLastChar = 95;

  // The rules to try, in order, for a word character whose upper-case form
  // is `c`; empty for characters without a list.
  const std::vector<LtsRule>& RulesFor(uint8_t c) const {
    static const std::vector<LtsRule> kNone;
    if (c < kFirstChar || c > kLastChar) return kNone;
    return lists_[c - kFirstChar];
  }

  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  void Clear();

  // Replaces the rules with those of a rule file's text (Windows-1252).
  // A line goes to the list of its first match character when that list is
  // still empty, and otherwise after the rule of the line before it, as the
  // file format defines. Lines that cannot be rules (no match, a first match
  // character without a list) are skipped. Every skipped, cut or misplaced
  // line adds a note naming its line number to `notes` (may be null).
  void Parse(std::string_view text, std::vector<std::string>* notes);

 private:
  std::array<std::vector<LtsRule>, kLastChar - kFirstChar + 1> lists_;
  size_t count_ = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_LTS_RULE_FILE_H_
