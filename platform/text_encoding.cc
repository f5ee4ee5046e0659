/*
 * Converts between Windows-1252 and UTF-8, and reads text files of unknown encoding. Single
 * characters go through Cp1252ToCodePoint and CodePointToCp1252, which share the table of the
 * bytes 0x80 to 0x9F, and through AppendUtf8 and DecodeUtf8. The whole-string conversions are
 * built from these. For a file that is not valid UTF-8, DecodeMixed votes over the whole file,
 * then over each line. It feeds each sequence or byte to Utf8Out or Cp1252Out, so both results
 * come from the same decisions.
 */
#include "platform/text_encoding.h"

#include <utility>

namespace pavodin {
namespace {

// Code points of the bytes 0x80 to 0x9F.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
  // Every other byte has the same number as its code point: 0xE9 gives U+00E9.
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

bool CodePointToCp1252(char32_t cp, unsigned char* byte) {
  // ASCII and 0xA0 to 0xFF map straight across. Anything else is looked for in the 32-entry table,
  // whose index gives the byte.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    *byte = static_cast<unsigned char>(cp);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == cp) {
      *byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

void AppendUtf8(char32_t cp, std::string* out) {
  // Example: U+00E9 is below 0x800, so two bytes: 0xC0 | (0xE9 >> 6) = 0xC3 and 0x80 | (0xE9 &
  // 0x3F) = 0xA9.
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

size_t DecodeUtf8(std::string_view text, char32_t* cp) {
  if (text.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) {
    *cp = b0;
    return 1;
  }
  size_t len;
  char32_t value;
  char32_t min;
  // The lead byte's top bits give the length. A lone continuation byte (0x80 to 0xBF) or a byte
  // from 0xF8 up matches none of them.
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, value = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, value = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, value = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is malformed, not read short.
  if (text.size() < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  // min rejects overlong forms: C0 80 decodes to 0, which is below 0x80. Values past U+10FFFF and
  // UTF-16 surrogate halves are rejected too.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *cp = value;
  return len;
}

bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    char32_t cp;
    const size_t len = DecodeUtf8(bytes, &cp);
    if (len == 0) return false;
    bytes.remove_prefix(len);
  }
  return true;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // Each byte takes one to three UTF-8 bytes, so the reservation only sizes the first allocation.
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) AppendUtf8(Cp1252ToCodePoint(static_cast<unsigned char>(c)), &out);
  return out;
}

std::string Utf8ToCp1252(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t cp;
    const size_t len = DecodeUtf8(text, &cp);
    // Only one byte is skipped, so the next one is tried afresh. A three-byte lead followed by one
    // continuation byte and then the end gives two replacements.
    if (len == 0) {
      out.push_back(replacement);
      text.remove_prefix(1);
      continue;
    }
    unsigned char byte;
    out.push_back(CodePointToCp1252(cp, &byte) ? static_cast<char>(byte) : replacement);
    text.remove_prefix(len);
  }
  return out;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Votes of a stretch of bytes for UTF-8 and for Windows-1252.
struct Votes {
  size_t utf8 = 0;
  size_t cp1252 = 0;
};

// A two-byte sequence whose character Windows-1252 lacks is most often a
// Windows-1252 capital followed by a symbol ("\xC9\xBB" is "É»"), so it
// does not count for UTF-8. Longer accidental sequences need three or four
// unlikely bytes in a row.
bool LooksLikeUtf8(char32_t cp, size_t len) {
  unsigned char byte;
  return len >= 3 || CodePointToCp1252(cp, &byte);
}

// ASCII bytes vote for neither side. Example: "caf\xC3\xA9 \xE9t" gives one UTF-8 vote for the
// sequence of U+00E9. It gives one Windows-1252 vote for 0xE9, whose next byte 't' is no
// continuation.
Votes CountVotes(std::string_view bytes) {
  Votes votes;
  size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp;
    const size_t len = DecodeUtf8(bytes.substr(i), &cp);
    if (len != 0 && LooksLikeUtf8(cp, len)) {
      ++votes.utf8;
    } else {
      ++votes.cp1252;
    }
    // A malformed byte is skipped alone, so a valid sequence right after it is still counted.
    i += len != 0 ? len : 1;
  }
  return votes;
}

// Calls out.Sequence(bytes, cp) for every UTF-8 sequence read as UTF-8 and
// out.Byte(b) for every other byte, in order.
template <typename Out>
void DecodeMixed(std::string_view bytes, Out& out) {
  // The mark itself is neither voted on nor passed to `out`.
  bool file_utf8 = bytes.starts_with(kByteOrderMark);
  if (file_utf8) bytes.remove_prefix(kByteOrderMark.size());
  const Votes file = CountVotes(bytes);
  // A tie over the file falls to Windows-1252, because utf8 must be strictly greater.
  file_utf8 = file_utf8 || file.utf8 > file.cp1252;

  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
    // A CR LF pair splits into a line ending in CR and a line holding just LF. That second line
    // has no votes and takes the file's choice, which changes nothing since ASCII reads the same
    // either way.
    if (end < bytes.size()) ++end;  // the line end goes with its line
    const std::string_view line = bytes.substr(start, end - start);
    const Votes votes = CountVotes(line);
    const bool utf8 = votes.utf8 != votes.cp1252 ? votes.utf8 > votes.cp1252 : file_utf8;
    size_t i = 0;
    while (i < line.size()) {
      char32_t cp;
      // On a Windows-1252 line nothing is decoded, so every byte goes to Byte. On a UTF-8 line,
      // ASCII (length 1) and malformed bytes (length 0) also go to Byte.
      const size_t len = utf8 ? DecodeUtf8(line.substr(i), &cp) : 0;
      if (len > 1) {
        out.Sequence(line.substr(i, len), cp);
        i += len;
      } else {
        out.Byte(static_cast<unsigned char>(line[i]));
        ++i;
      }
    }
    start = end;
  }
}

struct Utf8Out {
  std::string text;
  // The bytes are well-formed UTF-8 already, so they are copied instead of re-encoded.
  void Sequence(std::string_view bytes, char32_t) { text.append(bytes); }
  void Byte(unsigned char b) { AppendUtf8(Cp1252ToCodePoint(b), &text); }
};

struct Cp1252Out {
  std::string text;
  void Sequence(std::string_view, char32_t cp) {
    unsigned char byte;
    // A character outside Windows-1252 becomes '?' here, with no choice of replacement.
    text.push_back(CodePointToCp1252(cp, &byte) ? static_cast<char>(byte) : '?');
  }
  // A byte judged Windows-1252 is already in the wanted encoding.
  void Byte(unsigned char b) { text.push_back(static_cast<char>(b)); }
};

}  // namespace

std::string FileTextToUtf8(std::string_view bytes) {
  // Well-formed UTF-8 skips the voting entirely. The mark passes this check too, since its bytes
  // form a valid sequence.
  if (IsValidUtf8(bytes)) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return std::string(bytes);
  }
  Utf8Out out;
  out.text.reserve(bytes.size() + bytes.size() / 8);
  DecodeMixed(bytes, out);
  return std::move(out.text);
}

std::string FileTextToCp1252(std::string_view bytes) {
  if (IsValidUtf8(bytes)) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return Utf8ToCp1252(bytes);
  }
  Cp1252Out out;
  out.text.reserve(bytes.size());
  DecodeMixed(bytes, out);
  return std::move(out.text);
}

}  // namespace pavodin
