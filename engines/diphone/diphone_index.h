#ifndef PAVODIN_ENGINES_DIPHONE_DIPHONE_INDEX_H_
#define PAVODIN_ENGINES_DIPHONE_DIPHONE_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The unit index of a diphone database (".IND"): fixed 15-byte records, no
// header, sorted by name in ascending byte order.
//
//   offset size  field
//   0      1     name length, 0 to 8
//   1      8     name characters (upper case); bytes after the name are noise
//   9      2     unit length in samples, little-endian
//   11     4     offset of the unit's first sample in the ".DIF" file, little-endian

namespace pavodin {

inline constexpr size_t kDifIndexRecordSize = 15;
inline constexpr size_t kDifMaxUnitName = 8;

struct DifIndexRecord {
  char name[kDifMaxUnitName] = {};
  uint8_t name_length = 0;  // at most 8; see `garbled`
  bool garbled = false;     // the stored name length was over 8
  uint16_t length = 0;
  uint32_t offset = 0;

  std::string_view Name() const { return {name, name_length}; }
};

// Every whole record of `bytes`; a remainder shorter than a record is
// ignored. A record whose stored name length is over 8 keeps its place (so
// the search still halves over the same records) with its 8 name bytes, but
// is marked `garbled` and never found.
std::vector<DifIndexRecord> ParseDifIndex(std::string_view bytes);

// Byte-wise order of unit names: the common characters as unsigned bytes,
// then the shorter name first. <0, 0 or >0.
int CompareUnitNames(std::string_view a, std::string_view b);

// Halving search for `key` (upper case) over `records`, which are meant to be
// sorted; on an unsorted index it may miss names but always ends. The record
// found, or nullptr.
const DifIndexRecord* FindDifUnit(const std::vector<DifIndexRecord>& records,
                                  std::string_view key);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_DIPHONE_INDEX_H_
