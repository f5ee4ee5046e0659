#ifndef PAVODIN_ENGINES_DIPHONE_DIPHONE_DATABASE_H_
#define PAVODIN_ENGINES_DIPHONE_DIPHONE_DATABASE_H_

#include <string>
#include <vector>

#include "engines/diphone/diphone_index.h"
#include "engines/diphone/unit_store.h"
#include "platform/file_system.h"

// A diphone database: the unit index (".IND", engines/diphone/diphone_index.h) and
// the sample file (".DIF": raw 8-bit unsigned mono samples at 11,025 Hz, no
// header; a unit is the run of its length from its offset).
//
// Both files are read whole when opened. FileSystem reads whole files only,
// a database is a few megabytes, and holding it means speech never waits on
// the disk and every read is a bounds check in memory.

namespace pavodin {

class DiphoneDatabase : public UnitStore {
 public:
  // Reads both files (Linux paths). False, and the database left empty, when
  // either cannot be read.
  bool Open(FileSystem* files, const std::string& index_path, const std::string& samples_path);
  void Close();

  bool FindUnit(std::string_view key, UnitLocation* where) override;
  size_t ReadSamples(uint64_t offset, size_t count, uint8_t* dest) override;

  const std::vector<DifIndexRecord>& records() const { return records_; }

 private:
  std::vector<DifIndexRecord> records_;
  std::string samples_;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_DIPHONE_DATABASE_H_
