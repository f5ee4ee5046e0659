/*
 * Turns text into coded tokens and gives each a prosody pattern from its neighbours' codes.
 * SplitTokens writes lines "[cc]token", opening with a "[--]" boundary and adding another after
 * each token starting with ! . or ?. AssignPatterns reads the two-character code of each line and
 * of the lines beside it, and writes "pattern|token".
 */
#include "tts/tokens.h"

#include "tts/char_classes.h"

namespace pavodin {

TtsLines SplitTokens(const ProsodyConfig& config, std::string_view s) {
  TtsLines tokens{"[--]"};
  size_t p = 0;
  while (true) {
    while (p < s.size() && s[p] == ' ') ++p;
    if (p >= s.size()) break;
    // Written straight into the line: "[" + code + "]" + token.
    std::string& line = tokens.emplace_back(1, '[');
    const char first = s[p];  // of the token
    // Two or more dots make one token coded .- whose text is one dot.
    if (s[p] == '.' && p + 1 < s.size() && s[p + 1] == '.') {
      line += ".-].";
      while (p < s.size() && s[p] == '.') ++p;
    } else if (!IsTtsLetter(static_cast<unsigned char>(s[p]))) {
      // Any other non-letter is a one-character token coded by doubling it, as [,,],.
      line.append(2, s[p]);
      line += ']';
      line += s[p];
      ++p;
    } else {
      size_t start = p;
      while (p < s.size() && IsTtsLetter(static_cast<unsigned char>(s[p]))) ++p;
      const std::string_view token = s.substr(start, p - start);
      const std::string code = LookupKey(config, token);
      line += code.empty() ? std::string_view("XX") : std::string_view(code);
      line += ']';
      line += token;
    }
    if (first == '!' || first == '.' || first == '?') tokens.emplace_back("[--]");
  }
  return tokens;
}

namespace {

std::string_view CodeOf(const std::string& line) {
  return line.size() >= 3 ? std::string_view(line).substr(1, 2) : std::string_view();
}

bool FieldMatches(const std::string& field, std::string_view code) {
  return field.empty() || field == code;
}

}  // namespace

TtsLines AssignPatterns(const ProsodyConfig& config, const TtsLines& tokens) {
  TtsLines out;
  out.reserve(tokens.size());
  const std::string kNone = "555";
  char last = '5';
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view prev = i > 0 ? CodeOf(tokens[i - 1]) : std::string_view();
    const std::string_view cur = CodeOf(tokens[i]);
    const std::string_view next = i + 1 < tokens.size() ? CodeOf(tokens[i + 1]) : std::string_view();
    // Entries are tried in order and the first whose fields all match wins, an empty field
    // matching any code; with none, 555 is used.
    const std::string* pattern = &kNone;
    for (const TProsodia& entry : config.patterns) {
      if (FieldMatches(entry.prev, prev) && FieldMatches(entry.cur, cur) &&
          FieldMatches(entry.next, next)) {
        pattern = &entry.pattern;
        break;
      }
    }
    std::string& line = out.emplace_back();
    line.reserve(pattern->size() + (tokens[i].size() > 4 ? tokens[i].size() - 3 : 1));
    line += *pattern;
    // A leading ? takes the third character of the last pattern that had one, starting from 5.
    if (!line.empty() && line[0] == '?') line[0] = last;
    if (line.size() >= 3) last = line[2];
    line += '|';
    if (tokens[i].size() > 4) line.append(tokens[i], 4);
  }
  return out;
}

}  // namespace pavodin
