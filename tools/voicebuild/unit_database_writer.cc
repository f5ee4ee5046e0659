/*
 * Lays out the unit database in one pass over the map. For each unit, in key order, it appends a
 * fixed 15-byte index record and then the unit's samples. The record's offset is the sample file's
 * length before the append, so offsets rise and units sit back to back. The first refused unit
 * stops the build and leaves `*out` untouched.
 */
#include "tools/voicebuild/unit_database_writer.h"

#include <limits>

namespace pavodin {
namespace {

// Writes the low `bytes` bytes of `value`, least significant first, and drops any higher bits;
// 0x1234 with 2 bytes gives 34 12.
void PutLittleEndian(uint64_t value, int bytes, std::string* out) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool BuildUnitDatabase(const std::map<std::string, std::vector<uint8_t>>& units,
                       UnitDatabaseBytes* out, std::string* err) {
  UnitDatabaseBytes bytes;
  bytes.index.reserve(units.size() * kUnitRecordSize);
  for (const auto& [name, samples] : units) {
    if (name.empty() || name.size() > kUnitNameMax) {
      *err = "unit name of " + std::to_string(name.size()) + " characters: \"" + name + "\"";
      return false;
    }
    if (samples.size() > kUnitSamplesMax) {
      *err = "unit " + name + " has " + std::to_string(samples.size()) + " samples";
      return false;
    }
    // Checked before anything is appended, so every offset written, and the end of every unit,
    // fits the 32-bit field.
    if (bytes.samples.size() + samples.size() > std::numeric_limits<uint32_t>::max()) {
      *err = "sample file too large at unit " + name;
      return false;
    }
    bytes.index.push_back(static_cast<char>(name.size()));
    bytes.index += name;
    bytes.index.append(kUnitNameMax - name.size(), '\0');
    PutLittleEndian(samples.size(), 2, &bytes.index);
    PutLittleEndian(bytes.samples.size(), 4, &bytes.index);
    bytes.samples.append(samples.begin(), samples.end());
  }
  *out = std::move(bytes);
  return true;
}

}  // namespace pavodin
