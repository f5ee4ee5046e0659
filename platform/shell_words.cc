/*
 * Splits text into words in a single pass, character by character: blanks end the current word,
 * while quotes and backslashes only append to it, so adjacent quoted and plain parts join into one
 * word. ShellQuote writes a word in a form that this scan reads back as exactly one word.
 */
#include "platform/shell_words.h"

namespace pavodin {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

bool SplitShellWords(std::string_view text, std::vector<std::string>* words) {
  words->clear();
  bool well_formed = true;
  std::string word;
  bool in_word = false;  // "" is a word of its own, so quotes start one
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsBlank(c)) {
      // After the first blank in_word is false, so a run of blanks pushes nothing.
      if (in_word) words->push_back(std::move(word));
      word.clear();
      in_word = false;
      ++i;
      continue;
    }
    in_word = true;
    if (c == '\'') {
      const size_t close = text.find('\'', i + 1);
      // An unclosed quote keeps the rest of the text as word content and marks the text ill
      // formed: 'open quote gives the word open quote.
      if (close == std::string_view::npos) {
        well_formed = false;
        word += text.substr(i + 1);
        i = text.size();
      } else {
        word += text.substr(i + 1, close - i - 1);
        i = close + 1;
      }
    } else if (c == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        const char d = text[i];
        if (d == '"') {
          closed = true;
          ++i;
          break;
        }
        if (d == '\\' && i + 1 < text.size()) {
          const char e = text[i + 1];
          if (e == '$' || e == '`' || e == '"' || e == '\\') {
            word += e;
            i += 2;
            continue;
          }
          // A backslash-newline pair inside double quotes joins lines and adds nothing.
          if (e == '\n') {
            i += 2;
            continue;
          }
        }
        word += d;
        ++i;
      }
      if (!closed) well_formed = false;
    } else if (c == '\\') {
      if (i + 1 < text.size()) {
        // The pair is consumed either way; a line end after the backslash vanishes instead of
        // being kept.
        if (text[i + 1] != '\n') word += text[i + 1];
        i += 2;
      } else {
        well_formed = false;
        word += c;
        ++i;
      }
    } else {
      word += c;
      ++i;
    }
  }
  // The last word has no blank after it, so it is pushed here.
  if (in_word) words->push_back(std::move(word));
  return well_formed;
}

std::string ShellQuote(std::string_view word) {
  // An empty word is never plain, so it comes out as '' and reads back as one empty word.
  bool plain = !word.empty();
  for (char c : word) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ',' ||
                      c == ':' || c == '@' || c == '%' || c == '=' || static_cast<unsigned char>(c) >= 0x80;
    if (!safe) plain = false;
  }
  if (plain) return std::string(word);
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') {
      // Closes the quote, adds an escaped quote and reopens: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

}  // namespace pavodin
