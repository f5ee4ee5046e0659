// Any text splits without fault, and each word it gives, quoted, reads back
// as that one word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/shell_words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  pavodin::SplitShellWords(text, &words);
  for (const std::string& w : words) {
    std::vector<std::string> back;
    if (!pavodin::SplitShellWords(pavodin::ShellQuote(w), &back) || back.size() != 1 || back[0] != w) std::abort();
  }
  return 0;
}
