/*
 * Holds a diphone database in memory. Open reads the index and sample files whole, FindUnit looks
 * names up in the parsed index, and ReadSamples copies from the sample bytes.
 */
#include "engines/diphone/diphone_database.h"

#include <algorithm>

namespace pavodin {

bool DiphoneDatabase::Open(FileSystem* files, const std::string& index_path,
                           const std::string& samples_path) {
  // Closing first means a failed Open leaves the database empty rather than holding the previous
  // one.
  Close();
  std::string index;
  std::string samples;
  if (!files->ReadFile(index_path, &index, nullptr)) return false;
  if (!files->ReadFile(samples_path, &samples, nullptr)) return false;
  records_ = ParseDifIndex(index);
  samples_ = std::move(samples);
  return true;
}

void DiphoneDatabase::Close() {
  records_.clear();
  records_.shrink_to_fit();
  samples_.clear();
  samples_.shrink_to_fit();
}

bool DiphoneDatabase::FindUnit(std::string_view key, UnitLocation* where) {
  const DifIndexRecord* r = FindDifUnit(records_, key);
  if (!r) return false;
  where->length = r->length;
  where->offset = r->offset;
  return true;
}

size_t DiphoneDatabase::ReadSamples(uint64_t offset, size_t count, uint8_t* dest) {
  if (offset >= samples_.size()) return 0;
  // Clamped to what the file holds: offset 1000 with count 500 on 1200 bytes copies 200.
  const size_t n = std::min<uint64_t>(count, samples_.size() - offset);
  std::copy_n(samples_.data() + offset, n, reinterpret_cast<char*>(dest));
  return n;
}

}  // namespace pavodin
