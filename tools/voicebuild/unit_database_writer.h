#ifndef PAVODIN_TOOLS_VOICEBUILD_UNIT_DATABASE_WRITER_H_
#define PAVODIN_TOOLS_VOICEBUILD_UNIT_DATABASE_WRITER_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The diphone synthesizer's unit database as bytes: the index (".IND", one
// 15-byte record per unit: name length, 8 name bytes, length in samples as
// 16 bits, offset in the sample file as 32 bits, little-endian, sorted by
// name byte-wise with a shorter name first) and the sample file (".DIF",
// the units' 8-bit samples one after the other, no header).

namespace pavodin {

inline constexpr size_t kUnitRecordSize = 15;
inline constexpr size_t kUnitNameMax = 8;
inline constexpr size_t kUnitSamplesMax = 65535;

struct UnitDatabaseBytes {
  std::string index;
  std::string samples;
};

// `units` maps upper-case names to 8-bit samples; std::map's order is the
// index order. False with `*err` set when a name is empty or longer than 8
// characters, a unit holds more than 65,535 samples, or the sample file
// would pass 4 GiB.
bool BuildUnitDatabase(const std::map<std::string, std::vector<uint8_t>>& units,
                       UnitDatabaseBytes* out, std::string* err);

}  // namespace pavodin

#endif  // PAVODIN_TOOLS_VOICEBUILD_UNIT_DATABASE_WRITER_H_
