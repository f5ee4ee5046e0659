#ifndef PAVODIN_ENGINES_DIPHONE_DIF_LETTER_H_
#define PAVODIN_ENGINES_DIPHONE_DIF_LETTER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// The recorded letter files the diphone synthesizer spells with: RIFF/WAVE
// files of 8-bit mono sound at 11,025 Hz whose samples are copied as they
// are; their format is not examined.

namespace pavodin {

struct DifLetterData {
  uint32_t length = 0;  // as stored in the "data" chunk header; 0 when not found
  size_t start = 0;     // offset of the first sample in the file
};

// Walks the file as the synthesizer always has: 12 bytes beginning with
// "RIFF", an 8-byte chunk header that must be "fmt ", the format body of its
// stored length, then chunk headers, each chunk skipped by its stored length
// (no pad byte), up to "data". Identifiers are compared exactly. Any mismatch
// or a file that ends first gives length 0. Bodies of any length are
// skipped, not copied, so a long format body or chunk is no danger. The
// stored length may exceed what the file holds; the caller copies what is
// there.
DifLetterData DifFindData(std::string_view file);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_DIF_LETTER_H_
