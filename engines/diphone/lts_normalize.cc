#include "engines/diphone/lts_normalize.h"

#include <cstdint>

#include "engines/diphone/lts_chars.h"
#include "speech/char_names.h"

namespace pavodin {
namespace {

// The letters among the bytes 128 to 255 of Windows-1252; null for a sign
// (speech/char_names.h says how each reads) or a byte the code page leaves
// undefined. Letters of other languages become the Portuguese letters that
// sound nearest: ß "ss", Š "x", Ž "j", Þ "t".
constexpr const char* kHigh[] = {
    // 128-143: € undefined ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ undefined Ž undefined
    nullptr, nullptr, nullptr, "f", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "x",
    nullptr, "oe", nullptr, "j", nullptr,
    // 144-159: undefined ‘ ’ “ ” • – — ˜ ™ š › œ undefined ž Ÿ
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "x",
    nullptr, "oe", nullptr, "j", "i",
    // 160-191: signs only
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr,
    // 192-223: À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
    "a`", "a'", "a^", "a~", "a~", "a", "ae", "ss", "e`", "e'", "e^", "e\"", "i`", "i'", "i^", "i\"",
    "d", "nh", "o`", "o'", "o^", "o~", "o`", nullptr, "o", "u`", "u'", "u^", "u", "i'", "t", "ss",
    // 224-255: the same letters in lower case (÷ in the place of ×, ÿ of ß)
    "a`", "a'", "a^", "a~", "a~", "a", "ae", "ss", "e`", "e'", "e^", "e\"", "i`", "i'", "i^", "i\"",
    "d", "nh", "o`", "o'", "o^", "o~", "o`", nullptr, "o", "u`", "u'", "u^", "u", "i'", "t", "i",
};
static_assert(sizeof(kHigh) / sizeof(kHigh[0]) == 128);

bool IsApostrophe(uint8_t c) { return c == '\'' || c == 0x92; }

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
    if (IsApostrophe(c) && i > 0 && (in[i - 1] == 'd' || in[i - 1] == 'D')) continue;
    if ((c == 'w' || c == 'W') && (letter_before || letter_after)) {
      in[i] = 'u';
    } else if ((c == 'y' || c == 'Y') && (letter_before || letter_after)) {
      in[i] = 'i';
    }
    const uint8_t now = static_cast<uint8_t>(in[i]);
    if (now >= 32 && now < 128) {
      out.push_back(static_cast<char>(now));
      continue;
    }
    if (now < 32) {
      // Said from its own recorded file, as a key or a spelling says it.
      if (now == 0) {
        out.push_back(' ');
      } else {
        out.push_back(' ');
        out.push_back(static_cast<char>(now));
        out.push_back(' ');
      }
      continue;
    }
    if (const char* letters = kHigh[now - 128]) {
      out.append(letters);
      continue;
    }
    const SignReading sign = ReadSign(now);
    switch (sign.role) {
      case SignRole::kJoin:
        break;
      case SignRole::kPause:
        // The synthesizer pauses at a spelled comma or full stop; three
        // full stops would pause three times.
        out.push_back(' ');
        out.push_back(sign.words[0]);
        out.push_back(' ');
        break;
      case SignRole::kWords:
        out.push_back(' ');
        out.append(LtsNormalize(sign.words));
        out.push_back(' ');
        break;
      case SignRole::kBlank:
      case SignRole::kNone:  // the bytes Windows-1252 leaves undefined
        out.push_back(' ');
        break;
    }
  }
  return out;
}

}  // namespace pavodin
