#include "engines/lts_normalize.h"

#include <cstdint>

#include "engines/lts_chars.h"

namespace pavodin {
namespace {

// Replacements of the bytes 128 to 255; null for a foreign character.
constexpr const char* kHigh[] = {
    // 128-143
    "ss", "u\"", "e'", "a^", "a~", "a`", "a'", "ss", "e^", "e\"", "e`", "i\"", "i^", "i`", "a~", "a'",
    // 144-159
    "e'", "ae", "-", "o^", "o~", "o`", "u^", "u`", "y-", "o~", "u\"", nullptr, nullptr, nullptr,
    nullptr, nullptr,
    // 160-175
    "a'", "i'", "o'", "u'", "nh", "nh", nullptr, "\xA7", "?", nullptr, nullptr, "\xAA", nullptr, "!",
    "\"", "\"",
    // 176-191
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, "\xBA", nullptr, nullptr, nullptr, "?",
    // 192-223
    "a`", "a'", "a^", "a~", "a~", "a", "ae", "ss", "e`", "e'", "e^", "e\"", "i`", "i'", "i^", "i\"",
    nullptr, "nh", "o`", "o'", "o^", "o~", "o`", "x", "0", "u`", "u'", "u^", "u", nullptr, nullptr,
    nullptr,
    // 224-255: the same letters in lower case
    "a`", "a'", "a^", "a~", "a~", "a", "ae", "ss", "e`", "e'", "e^", "e\"", "i`", "i'", "i^", "i\"",
    nullptr, "nh", "o`", "o'", "o^", "o~", "o`", "x", "0", "u`", "u'", "u^", "u", nullptr, nullptr,
    nullptr,
};
static_assert(sizeof(kHigh) / sizeof(kHigh[0]) == 128);

}  // namespace

std::string LtsNormalize(std::string_view text) {
  // w and y are decided on a copy changed in place, so a neighbour already
  // turned to u or i is still seen as a letter.
  std::string in(text);
  std::string out;
  out.reserve(in.size() + in.size() / 4);
  for (size_t i = 0; i < in.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(in[i]);
    const bool letter_before = i > 0 && LtsIsLetter(static_cast<uint8_t>(in[i - 1]));
    const bool letter_after = i + 1 < in.size() && LtsIsLetter(static_cast<uint8_t>(in[i + 1]));
    if (c == '\'' && i > 0 && (in[i - 1] == 'd' || in[i - 1] == 'D')) continue;
    if ((c == 'w' || c == 'W') && (letter_before || letter_after)) {
      in[i] = 'u';
    } else if ((c == 'y' || c == 'Y') && (letter_before || letter_after)) {
      in[i] = 'i';
    }
    const uint8_t now = static_cast<uint8_t>(in[i]);
    const char* replacement = nullptr;
    if (now >= 32 && now < 128) {
      out.push_back(static_cast<char>(now));
      continue;
    }
    if (now >= 128) replacement = kHigh[now - 128];
    if (replacement) {
      out.append(replacement);
    } else {
      out.append(" \x01 ");
    }
  }
  return out;
}

}  // namespace pavodin
