// The espeak-ng engine's preparation of the program's texts: any bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engines/espeak/espeak_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto prepared = pavodin::EngineTextFor(text);
  if (prepared) {
    // Never blank, never longer than the cut text in UTF-8 (3 bytes a character at most).
    if (prepared->empty() || prepared->size() > 3 * (pavodin::kMaxEngineText + 1)) std::abort();
    if (static_cast<uint8_t>(prepared->front()) <= 32 || static_cast<uint8_t>(prepared->back()) <= 32) std::abort();
  }
  return 0;
}
