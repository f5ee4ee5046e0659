#ifndef PAVODIN_TESTING_DIPHONE_FIXTURE_H_
#define PAVODIN_TESTING_DIPHONE_FIXTURE_H_

// Tiny diphone databases and letter files built in memory, and a recording
// stand-in for the letter-to-sound rules.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engines/diphone/diphone_index.h"
#include "engines/diphone/phonetic_rules.h"
#include "platform/file_system.h"

namespace pavodin {

struct FixtureUnit {
  std::string name;     // at most 8 characters
  std::string samples;  // raw 8-bit samples
};

struct FixtureDatabase {
  std::string index;    // ".IND" bytes
  std::string samples;  // ".DIF" bytes
};

// One 15-byte index record, written as given (no checks, so tests can write
// bad ones).
inline std::string DifIndexRecordBytes(uint8_t name_length, const std::string& name,
                                       uint16_t length, uint32_t offset) {
  std::string r(kDifIndexRecordSize, '\0');
  r[0] = static_cast<char>(name_length);
  for (size_t i = 0; i < name.size() && i < kDifMaxUnitName; ++i) r[1 + i] = name[i];
  r[9] = static_cast<char>(length & 0xFF);
  r[10] = static_cast<char>(length >> 8);
  for (int i = 0; i < 4; ++i) r[11 + i] = static_cast<char>(offset >> (8 * i));
  return r;
}

// The units' samples one after another, and their records sorted by name.
inline FixtureDatabase BuildDiphoneDatabase(std::vector<FixtureUnit> units) {
  FixtureDatabase db;
  std::vector<std::pair<std::string, std::string>> records;
  for (const FixtureUnit& u : units) {
    records.emplace_back(u.name,
                         DifIndexRecordBytes(static_cast<uint8_t>(u.name.size()), u.name,
                                             static_cast<uint16_t>(u.samples.size()),
                                             static_cast<uint32_t>(db.samples.size())));
    db.samples += u.samples;
  }
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return CompareUnitNames(a.first, b.first) < 0;
  });
  for (const auto& r : records) db.index += r.second;
  return db;
}

// `n` samples that never sit on the silence value 128, starting at `first`,
// so a test can tell which unit a run of samples came from.
inline std::string UnitSamples(size_t n, uint8_t first) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    uint8_t v = static_cast<uint8_t>(first + i % 7);
    if (v == 128) v = 129;
    s[i] = static_cast<char>(v);
  }
  return s;
}

// Records the files it was asked to load; transcribes by wrapping the text.
class RecordingPhoneticRules : public PhoneticRules {
 public:
  bool LtsLoadRules(const std::string& path) override {
    loaded.push_back(path);
    return rules_ok;
  }
  bool LtsLoadExceptions(const std::string& path) override {
    loaded.push_back(path);
    return exceptions_ok;
  }
  void LtsFreeRules() override { ++freed; }
  std::string LtsTranscribe(std::string_view text) override {
    std::string phonetic = "[";
    phonetic.append(text);
    return phonetic.append("]");
  }

  std::vector<std::string> loaded;
  bool rules_ok = true;
  bool exceptions_ok = true;
  int freed = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_DIPHONE_FIXTURE_H_
