/*
 * Parses the unit index into records and searches it by name, using the same unsigned byte order
 * the file is sorted in.
 */
#include "engines/diphone/diphone_index.h"

#include <algorithm>

namespace pavodin {

std::vector<DifIndexRecord> ParseDifIndex(std::string_view bytes) {
  const size_t count = bytes.size() / kDifIndexRecordSize;
  std::vector<DifIndexRecord> records(count);
  for (size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + i * kDifIndexRecordSize);
    DifIndexRecord& r = records[i];
    // A length over 8 is clamped so that Name never reaches past the 8 name bytes into the length
    // field.
    r.garbled = p[0] > kDifMaxUnitName;
    r.name_length = r.garbled ? kDifMaxUnitName : p[0];
    std::copy(p + 1, p + 1 + kDifMaxUnitName, r.name);
    // Little-endian: bytes 0xEF then 0xBE give 0xBEEF.
    r.length = static_cast<uint16_t>(p[9] | p[10] << 8);
    // Each byte is widened to uint32_t before shifting, so a top byte over 127 shifted by 24 does
    // not overflow a signed int.
    r.offset = static_cast<uint32_t>(p[11]) | static_cast<uint32_t>(p[12]) << 8 |
               static_cast<uint32_t>(p[13]) << 16 | static_cast<uint32_t>(p[14]) << 24;
  }
  return records;
}

int CompareUnitNames(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto x = static_cast<uint8_t>(a[i]);
    const auto y = static_cast<uint8_t>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

const DifIndexRecord* FindDifUnit(const std::vector<DifIndexRecord>& records,
                                  std::string_view key) {
  // A key over 8 characters can equal no record, because every Name is at most 8 bytes.
  if (key.size() > kDifMaxUnitName) return nullptr;
  // Signed bounds: `high` goes below zero when the key sorts before everything.
  long long low = 0;
  long long high = static_cast<long long>(records.size()) - 1;
  while (low <= high) {
    const long long middle = (low + high) / 2;
    const DifIndexRecord& r = records[static_cast<size_t>(middle)];
    const int order = CompareUnitNames(key, r.Name());
    // A garbled record can compare equal only to its 8 clamped bytes; answering nullptr keeps such
    // a record from ever being found.
    if (order == 0) return r.garbled ? nullptr : &r;
    if (order > 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return nullptr;
}

}  // namespace pavodin
