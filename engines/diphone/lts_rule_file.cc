/*
 * Builds the letter-to-sound rule lists from a rule file's text. LtsParseRuleLine uses TakeUntil
 * to split one line at "(", ")", "=" and "|", and Cut to trim each part. Parse feeds each line
 * from LtsForEachLine through it and files the result by the first character of its match.
 */
#include "engines/diphone/lts_rule_file.h"

#include "engines/diphone/lts_file_lines.h"
#include "platform/text_util.h"

namespace pavodin {
namespace {

// Takes the text up to the first `stop` (or the end), leaving `rest` after
// the stop; `found` tells whether the stop was there.
std::string_view TakeUntil(std::string_view* rest, char stop, bool* found) {
  // When stop is absent, at is npos, so substr keeps the whole remainder and rest becomes empty.
  size_t at = rest->find(stop);
  *found = at != std::string_view::npos;
  std::string_view part = rest->substr(0, at);
  *rest = *found ? rest->substr(at + 1) : std::string_view();
  return part;
}

std::string Cut(std::string_view part, size_t max, bool* cut) {
  if (part.size() > max) {
    *cut = true;
    part = part.substr(0, max);
  }
  return std::string(part);
}

std::string Where(size_t line) { return "line " + std::to_string(line) + ": "; }

std::string Quoted(uint8_t c) { return std::string("\"") + static_cast<char>(c) + "\""; }

}  // namespace

LtsRule LtsParseRuleLine(std::string_view line, bool* cut) {
  bool was_cut = false;
  bool found = false;
  LtsRule rule;
  std::string_view rest = line;
  // Each later part is read only if the previous stop was found, so "(A" yields match "A" with
  // empty right and output.
  rule.left = Cut(TakeUntil(&rest, '(', &found), LtsRule::kMaxContext, &was_cut);
  if (found) rule.match = Cut(TakeUntil(&rest, ')', &found), LtsRule::kMaxMatch, &was_cut);
  if (found) rule.right = Cut(TakeUntil(&rest, '=', &found), LtsRule::kMaxContext, &was_cut);
  if (found) rule.output = Cut(TakeUntil(&rest, '|', &found), LtsRule::kMaxOutput, &was_cut);
  if (cut) *cut = was_cut;
  return rule;
}

void LtsRuleSet::Clear() {
  for (auto& list : lists_) list.clear();
  count_ = 0;
}

void LtsRuleSet::Parse(std::string_view text, std::vector<std::string>* notes) {
  Clear();
  auto note = [&](size_t line, const std::string& what) {
    if (notes) notes->push_back(Where(line) + what);
  };
  // The list holding the rule of the previous accepted line.
  size_t previous = lists_.size();
  LtsForEachLine(text, [&](std::string_view line, size_t number) {
    bool cut = false;
    LtsRule rule = LtsParseRuleLine(line, &cut);
    // Blank or whitespace-only lines are dropped silently; any other line without a match gets a
    // note.
    if (rule.match.empty()) {
      // A rule that consumes nothing would never let the word advance.
      if (!TrimBlanks(line).empty()) note(number, "no match between \"(\" and \")\"; skipped");
      return;
    }
    const uint8_t first = static_cast<uint8_t>(rule.match[0]);
    if (first < kFirstChar || first > kLastChar) {
      note(number, "match begins with " + Quoted(first) +
                       ", which has no rule list (lower-case letter, grave or tilde?); skipped");
      return;
    }
    if (cut) note(number, "a part is longer than 5 characters (output: 11); cut");
    const size_t own = first - kFirstChar;
    ++count_;
    // A list is started only by the first line whose match begins with its character. Later lines
    // join whichever list took the previous accepted line. With "(A)=1", "(B)=2", "(A)E=3", the
    // third rule goes into the B list after "2", with a note.
    if (lists_[own].empty()) {
      lists_[own].push_back(std::move(rule));
      previous = own;
      return;
    }
    if (previous != own) {
      note(number, "rule for " + Quoted(first) + " stands after the rules for " +
                       Quoted(static_cast<uint8_t>(previous + kFirstChar)) +
                       " and is chained to them, so it never applies");
    }
    lists_[previous].push_back(std::move(rule));
  });
}

}  // namespace pavodin
