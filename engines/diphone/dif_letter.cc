#include "engines/diphone/dif_letter.h"

namespace pavodin {
namespace {

uint32_t Le32(std::string_view bytes, uint64_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

}  // namespace

DifLetterData DifFindData(std::string_view file) {
  const uint64_t size = file.size();
  if (size < 20 || file.substr(0, 4) != "RIFF" || file.substr(12, 4) != "fmt ") return {};
  uint64_t at = 20 + uint64_t{Le32(file, 16)};
  while (at + 8 <= size) {
    const std::string_view id = file.substr(at, 4);
    const uint32_t length = Le32(file, at + 4);
    at += 8;
    if (id == "data") return {length, static_cast<size_t>(at)};
    at += length;
  }
  return {};
}

}  // namespace pavodin
