// Arbitrary bytes as a unit index, searched for its own names and for names
// taken from the input, and as a sample file read at every record's place.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/diphone/diphone_database.h"
#include "engines/diphone/diphone_index.h"
#include "platform/file_system.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so any read past the end is caught.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<pavodin::DifIndexRecord> records = pavodin::ParseDifIndex(bytes);
  Check(records.size() == size / pavodin::kDifIndexRecordSize);

  bool sorted = true;
  for (size_t i = 0; i < records.size(); ++i) {
    Check(records[i].Name().size() <= pavodin::kDifMaxUnitName);
    if (i > 0 && pavodin::CompareUnitNames(records[i - 1].Name(), records[i].Name()) >= 0) {
      sorted = false;
    }
  }
  for (const pavodin::DifIndexRecord& r : records) {
    const pavodin::DifIndexRecord* found = pavodin::FindDifUnit(records, r.Name());
    if (found) Check(found->Name() == r.Name() && !found->garbled);
    // In a strictly sorted index every good name is found.
    if (sorted && !r.garbled) Check(found == &r);
  }
  for (size_t at = 0; at + 1 < size && at < 64; ++at) {
    const std::string_view key(bytes.data() + at, std::min<size_t>(data[at] % 10, size - at - 1));
    const pavodin::DifIndexRecord* found = pavodin::FindDifUnit(records, key);
    if (found) Check(found->Name() == key);
  }

  pavodin::MemoryFileSystem files;
  files.files["/i"] = bytes;
  files.files["/s"] = bytes;
  pavodin::DiphoneDatabase database;
  Check(database.Open(&files, "/i", "/s"));
  std::vector<uint8_t> dest(65535);
  for (const pavodin::DifIndexRecord& r : records) {
    pavodin::UnitLocation where;
    if (!database.FindUnit(r.Name(), &where)) continue;
    const size_t n = database.ReadSamples(where.offset, where.length, dest.data());
    Check(n <= where.length && n <= size);
  }
  return 0;
}
