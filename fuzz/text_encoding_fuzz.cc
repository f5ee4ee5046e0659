// File bytes of any encoding, or of none: the decoded text is well-formed
// UTF-8, the Windows-1252 reading agrees with it, no line end is gained or
// lost, and text that is plain ASCII or UTF-8 already comes back unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace {

size_t LineEnds(std::string_view text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n') +
                             std::count(text.begin(), text.end(), '\r'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pavodin;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string utf8 = FileTextToUtf8(bytes);
  if (!IsValidUtf8(utf8)) __builtin_trap();
  if (FileTextToCp1252(bytes) != Utf8ToCp1252(utf8)) __builtin_trap();
  if (LineEnds(utf8) != LineEnds(bytes)) __builtin_trap();

  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const bool bom = bytes.starts_with("\xEF\xBB\xBF");
  if ((ascii || (IsValidUtf8(bytes) && !bom)) && utf8 != bytes) __builtin_trap();

  // Every Windows-1252 text survives the trip through UTF-8.
  if (Utf8ToCp1252(Cp1252ToUtf8(bytes)) != bytes) __builtin_trap();
  return 0;
}
