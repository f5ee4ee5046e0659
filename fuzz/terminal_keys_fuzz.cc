// Arbitrary terminal input through the key decoder, fed in pieces.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pavodin::TerminalKeyDecoder decoder;
  std::vector<pavodin::Message> out;
  const char* bytes = reinterpret_cast<const char*>(data);
  // Pieces of at most five bytes, so escape sequences are cut at varying points; i steps by 5, so
  // i % 3 == 0 puts a Timeout after every third piece.
  for (size_t i = 0; i < size; i += 5) {
    decoder.Feed(bytes + i, size - i < 5 ? size - i : 5, &out);
    if (i % 3 == 0) decoder.Timeout(&out);
  }
  // A last Timeout must release whatever the decoder still holds; anything still pending after it
  // traps.
  decoder.Timeout(&out);
  if (decoder.pending()) __builtin_trap();
  return 0;
}
