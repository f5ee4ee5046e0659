/*
 * Decodes a file's bytes to UTF-8 and splits the text into lines stored as start and end offsets
 * into one owned buffer.
 */
#include "docgen/text_lines.h"

#include <utility>

#include "platform/text_encoding.h"

namespace pavodin {

std::string DecodeFileText(std::string bytes) {
  const size_t nul = bytes.find('\0');
  // The cut happens before the encoding check, so bytes after a NUL cannot make valid UTF-8 look
  // invalid.
  if (nul != std::string::npos) bytes.resize(nul);
  // Decoded in place when it is UTF-8 already: the text may be large.
  if (IsValidUtf8(bytes)) {
    // A UTF-8 byte order mark is dropped only on this path.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return bytes;
  }
  return FileTextToUtf8(bytes);
}

TextLines::TextLines(std::string text) : text_(std::move(text)) {
  const size_t n = text_.size();
  size_t start = 0;
  size_t i = 0;
  while (i < n) {
    const char c = text_[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    starts_.push_back(start);
    ends_.push_back(i);
    // CR LF counts as one line end, so "a\r\nb" is two lines. LF followed by CR is two ends, so
    // "a\n\rb" has an empty middle line.
    i += (c == '\r' && i + 1 < n && text_[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // A text ending in a line end adds no empty last line; only trailing text without an end adds
  // one.
  if (start < n) {
    starts_.push_back(start);
    ends_.push_back(n);
  }
}

}  // namespace pavodin
