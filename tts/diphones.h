#ifndef PAVODIN_TTS_DIPHONES_H_
#define PAVODIN_TTS_DIPHONES_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"

// The diphone list file (".dfn"): the pairs of phonemes the MBROLA database
// holds. Each line names a pair by its two phonemes (runs of letters, digits
// 2, "@" and "_") with anything else between them: "a e", "a-e" and "a\te\t123"
// all give "a-e". Empty lines and lines beginning with "!", "*" or ";" are
// skipped. Pairs are compared without regard to letter case.

namespace pavodin {

// Hashes a pair given as any string type, so that a lookup needs no copy.
struct DiphonePairHash {
  using is_transparent = void;
  size_t operator()(std::string_view pair) const { return std::hash<std::string_view>{}(pair); }
};

// The pairs of a list as a table of bits, one row and one column per
// phoneme name. Every phoneme of every utterance is looked up at least once,
// and this finds a pair without building or hashing its text. It holds names
// of up to kMaxName characters and up to kMaxNames names, which is far more
// than any MBROLA database has; a list beyond that is not indexed.
class PhonemePairIndex {
 public:
  static constexpr size_t kMaxName = 7;
  static constexpr size_t kMaxNames = 512;

  // Replaces the index with one of `pairs` ("a-b", lower case); false, with
  // the index empty, when the list is beyond its limits.
  bool Build(const std::unordered_set<std::string, DiphonePairHash, std::equal_to<>>& pairs);
  void Clear();
  bool built() const { return built_; }

  // Whether the pair of the two names (any case) is listed. Only for a
  // built index.
  bool Has(std::string_view first, std::string_view second) const;

 private:
  // A name of at most kMaxName characters, folded to lower case, as one
  // number: its length, then its bytes. -1 for a longer name.
  static int64_t Key(std::string_view name);
  int IdOf(std::string_view name) const;  // -1 when not a name of the list
  int AddName(std::string_view name);

  bool built_ = false;
  std::vector<int64_t> slot_keys_;  // open addressing: key of each slot, or -1
  std::vector<int> slot_ids_;
  size_t names_ = 0;
  std::vector<uint64_t> bits_;  // row of the first name, column of the second
};

struct DiphoneList {
  // "a-b" in lower case, once each.
  std::unordered_set<std::string, DiphonePairHash, std::equal_to<>> pairs;
  std::vector<std::string> phonemes;  // every name of a pair, lower case, sorted, once each
  PhonemePairIndex index;             // the pairs again, for lookups
};

// Replaces the list with the pairs of the Windows-1252 file text.
void ParseDiphones(std::string_view text, DiphoneList* list);

// Reads and parses the file. False, with an empty list and `err` set, when
// it cannot be read.
bool LoadDiphones(FileSystem& fs, const std::string& path, DiphoneList* list, std::string* err);

void ReleaseDiphones(DiphoneList* list);

// Whether the pair "a-b" (any case) is in the list.
bool HasDiphone(const DiphoneList& list, std::string_view pair);

// Whether the pair of `first` and `second` (any case) is in the list; the
// same as HasDiphone of first + "-" + second.
bool HasDiphone(const DiphoneList& list, std::string_view first, std::string_view second);

// How to write a phoneme after another so that MBROLA, which stops on a pair
// its database lacks, finds every pair.
struct DiphoneJoin {
  std::string bridge;   // a phoneme to put between the two, or empty
  std::string phoneme;  // the phoneme to write: the one asked for, or a variant of it
};

// The variants of a phoneme: the listed phonemes whose name begins with the
// same letter (any case), shortest name first, the phoneme itself left out.
// MBROLA databases name the forms of one sound that way (r, r2, rr; s, s2).
std::vector<std::string> PhonemeVariants(const DiphoneList& list, std::string_view phoneme);

// Joins `next` to `previous`: directly when their pair is listed; else
// through the first of `bridges` whose pairs with both are listed; else the
// same, in order, for each variant of `next`. False when nothing joins.
bool FindJoin(const DiphoneList& list, std::string_view previous, std::string_view next,
              const std::vector<std::string>& bridges, DiphoneJoin* join);

}  // namespace pavodin

#endif  // PAVODIN_TTS_DIPHONES_H_
