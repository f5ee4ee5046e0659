#ifndef PAVODIN_ENGINES_DIPHONE_UNIT_STORE_H_
#define PAVODIN_ENGINES_DIPHONE_UNIT_STORE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Where the diphone synthesizer finds its recorded units. The program uses
// the ".IND"/".DIF" database (engines/diphone/diphone_database.h); the tool that
// builds a voice plugs in a `CollectingUnitStore` to learn which names the
// synthesizer asks for. Single-threaded.

namespace pavodin {

struct UnitLocation {
  uint32_t length = 0;  // samples
  uint32_t offset = 0;  // where ReadSamples finds the first one
};

class UnitStore {
 public:
  virtual ~UnitStore() = default;

  // Looks up a unit by its name: upper case (only a-z are raised), 1 to 8
  // characters; the synthesizer never asks for longer names, which no
  // database can hold. False when the unit is not there.
  virtual bool FindUnit(std::string_view key, UnitLocation* where) = 0;

  // Copies up to `count` samples starting at `offset` into `dest` and answers
  // how many there were: fewer when the unit runs past the end of the
  // samples, never more than `count`.
  virtual size_t ReadSamples(uint64_t offset, size_t count, uint8_t* dest) = 0;
};

// Answers every name as found, `unit_length` samples of silence each, and
// counts the names asked for: run the synthesizer over phonetic text with it
// and `asked` holds exactly the units a database must contain for that text
// to be spoken without any fallback.
class CollectingUnitStore : public UnitStore {
 public:
  explicit CollectingUnitStore(uint32_t unit_length = 1000) : unit_length_(unit_length) {}

  bool FindUnit(std::string_view key, UnitLocation* where) override {
    ++asked[std::string(key)];
    where->length = unit_length_;
    where->offset = 0;
    return true;
  }

  size_t ReadSamples(uint64_t, size_t count, uint8_t* dest) override {
    std::fill(dest, dest + count, uint8_t{128});
    return count;
  }

  std::map<std::string, int> asked;  // name -> times asked

 private:
  uint32_t unit_length_;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_UNIT_STORE_H_
