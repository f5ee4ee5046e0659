#ifndef PAVODIN_ENGINES_DIPHONE_LTS_EXCEPTIONS_H_
#define PAVODIN_ENGINES_DIPHONE_LTS_EXCEPTIONS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engines/diphone/lts_word.h"

// The exception file ("portug.exc"): whole words the rules would get wrong,
// one "word=respelling|comment" a line. Keys are written as words come out
// of normalization; an upper-case vowel in a respelling marks the stress.

namespace pavodin {

struct LtsException {
  std::string key;
  std::string value;
};

// Sorts by key in unsigned byte order with the middle-pivot quicksort the
// format was defined with. It is not stable: among entries with equal keys,
// the one that the halving lookup reaches first is the one the file means,
// so the exact algorithm is part of the format.
void LtsSortExceptions(std::vector<LtsException>* entries);

class LtsExceptionTable {
 public:
  static constexpr size_t kCapacity = 15000;
  // Characters read of each line; the rest of a longer line is dropped.
  static constexpr size_t kLineLength = 255;

  // Replaces the entries with those of an exception file's text
  // (Windows-1252) and sorts them. Empty lines are skipped; a line without
  // "=" becomes a key ending in "|", which no word matches. Lines after the
  // 15,000th entry are ignored. Cut and ignored lines add notes to `notes`
  // (may be null).
  void Parse(std::string_view text, std::vector<std::string>* notes);

  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  const std::vector<LtsException>& entries() const { return entries_; }

  // The value of an entry whose key equals `key`, found by halving; null
  // when there is none. Valid until the table changes.
  const std::string* Find(std::string_view key) const;

 private:
  std::vector<LtsException> entries_;
};

// Replaces the word by its exception. A word not found loses its final "s"
// and "m" letters one by one until a form is found, and gets them back after
// the value ("casas" with "casa=cAza" gives "cAzas"); a word with no such
// form stays as it was. The counts of the word are those it was read with.
void LtsApplyExceptions(const LtsExceptionTable& table, LtsWord* word);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_LTS_EXCEPTIONS_H_
