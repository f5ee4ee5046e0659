/*
 * Reads a diphone list into a case-folded set of "first-second" pairs and a sorted list of the
 * distinct phoneme names. It also builds a PhonemePairIndex, which gives each name a small id in
 * an open-addressed table and keeps one bit for each ordered pair of ids. HasDiphone asks the
 * index once it is built and searches the set otherwise. FindJoin uses these lookups to join two
 * phonemes: directly, through a bridge phoneme, or by putting a variant in place of the next
 * phoneme.
 */
#include "tts/diphones.h"

#include <algorithm>

#include "platform/text_encoding.h"
#include "tts/tts_text.h"

namespace pavodin {
namespace {

bool IsPhonemeChar(char c) {
  return c == '2' || c == '@' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Each line that is not empty and does not start with !, * or ; gives a pair made from its first
// two runs of phoneme characters; e.g. "a  e2  130" yields "a-e2". Pairs that differ only in case
// fold into one entry.
void ParseDiphones(std::string_view text, DiphoneList* list) {
  list->pairs.clear();
  list->phonemes.clear();
  for (const std::string& raw : SplitFileLines(text)) {
    std::string_view line = TrimControls(raw);
    if (line.empty() || line[0] == '!' || line[0] == '*' || line[0] == ';') continue;
    size_t i = 0;
    while (i < line.size() && IsPhonemeChar(line[i])) ++i;
    std::string pair(line.substr(0, i));
    while (i < line.size() && !IsPhonemeChar(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && IsPhonemeChar(line[i])) ++i;
    pair += "-";
    pair += line.substr(start, i - start);
    list->pairs.insert(LowerCp1252(pair));
  }
  for (const std::string& pair : list->pairs) {
    // The first name cannot hold a "-", so the first one splits the pair.
    size_t dash = pair.find('-');
    for (std::string name : {pair.substr(0, dash), pair.substr(dash + 1)}) {
      if (!name.empty()) list->phonemes.push_back(std::move(name));
    }
  }
  // Sorting and then dropping neighbours keeps each name once, in byte order; PhonemeVariants
  // keeps this order among names of equal length.
  std::sort(list->phonemes.begin(), list->phonemes.end());
  list->phonemes.erase(std::unique(list->phonemes.begin(), list->phonemes.end()),
                       list->phonemes.end());
  // If Build refuses the names, the index stays unbuilt and HasDiphone searches the set.
  list->index.Build(list->pairs);
}

bool LoadDiphones(FileSystem& fs, const std::string& path, DiphoneList* list, std::string* err) {
  // Releasing first means a failed read leaves the list empty.
  ReleaseDiphones(list);
  std::string bytes;
  if (!fs.ReadFile(path, &bytes, err)) return false;
  ParseDiphones(FileTextToCp1252(bytes), list);
  return true;
}

void ReleaseDiphones(DiphoneList* list) {
  list->pairs.clear();
  list->phonemes.clear();
  list->index.Clear();
}

bool HasDiphone(const DiphoneList& list, std::string_view pair) {
  if (list.index.built()) {
    // No name holds a "-", so the first one splits the pair.
    const size_t dash = pair.find('-');
    if (dash == std::string_view::npos) return false;
    return list.index.Has(pair.substr(0, dash), pair.substr(dash + 1));
  }
  // A pair of the usual length is folded on the stack rather than the heap.
  char folded[64];
  // The set holds only lowered pairs, so the query is folded the same way before the lookup.
  if (pair.size() > sizeof folded) return list.pairs.find(LowerCp1252(pair)) != list.pairs.end();
  for (size_t i = 0; i < pair.size(); ++i) folded[i] = LowerCp1252(pair[i]);
  return list.pairs.find(std::string_view(folded, pair.size())) != list.pairs.end();
}

bool HasDiphone(const DiphoneList& list, std::string_view first, std::string_view second) {
  if (list.index.built()) return list.index.Has(first, second);
  std::string pair(first);
  pair += '-';
  pair += second;
  return HasDiphone(list, pair);
}

// Packs the length and then each lowered byte into one integer, so lookups ignore case; e.g. "a"
// gives 1 << 8 | 97 = 353. Names longer than kMaxName get -1, which matches no stored key.
int64_t PhonemePairIndex::Key(std::string_view name) {
  if (name.size() > kMaxName) return -1;
  uint64_t key = name.size();
  for (char c : name) key = key << 8 | static_cast<unsigned char>(LowerCp1252(c));
  return static_cast<int64_t>(key);
}

namespace {

// The first slot to try for a key in a table of `size` slots, a power of two.
size_t SlotOf(int64_t key, size_t size) {
  return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 40) &
         (size - 1);
}

}  // namespace

int PhonemePairIndex::IdOf(std::string_view name) const {
  const int64_t key = Key(name);
  if (key < 0) return -1;
  // Uses linear probing. Because Build keeps the table at most half full, an empty slot (key -1)
  // ends the search for any absent name.
  for (size_t i = SlotOf(key, slot_keys_.size());; i = (i + 1) & (slot_keys_.size() - 1)) {
    if (slot_keys_[i] == key) return slot_ids_[i];
    if (slot_keys_[i] < 0) return -1;
  }
}

// A name seen for the first time takes the next id, so ids run 0, 1, 2 in order of first
// appearance. Callers must keep names within kMaxName.
int PhonemePairIndex::AddName(std::string_view name) {
  const int64_t key = Key(name);
  size_t i = SlotOf(key, slot_keys_.size());
  while (slot_keys_[i] >= 0 && slot_keys_[i] != key) i = (i + 1) & (slot_keys_.size() - 1);
  if (slot_keys_[i] < 0) {
    slot_keys_[i] = key;
    slot_ids_[i] = static_cast<int>(names_++);
  }
  return slot_ids_[i];
}

bool PhonemePairIndex::Build(
    const std::unordered_set<std::string, DiphonePairHash, std::equal_to<>>& pairs) {
  Clear();
  struct Split {
    std::string_view first, second;
  };
  std::vector<Split> split;
  split.reserve(pairs.size());
  for (const std::string& pair : pairs) {
    const size_t dash = pair.find('-');
    Split s{std::string_view(pair).substr(0, dash), std::string_view(pair).substr(dash + 1)};
    if (s.first.size() > kMaxName || s.second.size() > kMaxName) return false;
    split.push_back(s);
  }
  // Every pair may bring two new names; the table stays under half full.
  const size_t most_names = std::min(2 * pairs.size(), kMaxNames);
  size_t slots = 16;
  while (slots < 2 * most_names) slots *= 2;
  slot_keys_.assign(slots, -1);
  slot_ids_.assign(slots, -1);
  std::vector<std::pair<int, int>> ids;
  ids.reserve(split.size());
  for (const Split& s : split) {
    const int a = AddName(s.first);
    if (names_ > kMaxNames) break;
    const int b = AddName(s.second);
    if (names_ > kMaxNames) break;
    ids.emplace_back(a, b);
  }
  if (names_ > kMaxNames) {
    Clear();
    return false;
  }
  // The index keeps one bit per ordered pair, row a and column b. With 3 names, pair (1, 2) is bit
  // 1*3+2 = 5 of word 0, and all 9 bits fit in one word.
  bits_.assign((names_ * names_ + 63) / 64, 0);
  for (const auto& [a, b] : ids) {
    const size_t bit = static_cast<size_t>(a) * names_ + static_cast<size_t>(b);
    bits_[bit / 64] |= uint64_t{1} << (bit % 64);
  }
  built_ = true;
  return true;
}

void PhonemePairIndex::Clear() {
  built_ = false;
  slot_keys_.clear();
  slot_ids_.clear();
  names_ = 0;
  bits_.clear();
}

bool PhonemePairIndex::Has(std::string_view first, std::string_view second) const {
  const int a = IdOf(first);
  if (a < 0) return false;
  const int b = IdOf(second);
  if (b < 0) return false;
  const size_t bit = static_cast<size_t>(a) * names_ + static_cast<size_t>(b);
  return (bits_[bit / 64] >> (bit % 64) & 1) != 0;
}

// Returns the other known names that start with the same lowered byte, shortest first; e.g. "A"
// among a, a2, a@, e gives a2, a@. An empty phoneme gives none.
std::vector<std::string> PhonemeVariants(const DiphoneList& list, std::string_view phoneme) {
  std::vector<std::string> variants;
  if (phoneme.empty()) return variants;
  const std::string self = LowerCp1252(phoneme);
  for (const std::string& p : list.phonemes) {
    if (!p.empty() && p[0] == self[0] && p != self) variants.push_back(p);
  }
  std::stable_sort(variants.begin(), variants.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  return variants;
}

namespace {

bool Joins(const DiphoneList& list, std::string_view a, std::string_view b) {
  return HasDiphone(list, a, b);
}

// `next` after `previous`, directly or through one of the bridges.
bool JoinAs(const DiphoneList& list, std::string_view previous, std::string_view next,
            const std::vector<std::string>& bridges, DiphoneJoin* join) {
  // On success, join holds the phoneme used and the first bridge that worked, or no bridge for a
  // direct join. On failure, join is left untouched.
  if (Joins(list, previous, next)) {
    join->bridge.clear();
    join->phoneme = next;
    return true;
  }
  for (const std::string& bridge : bridges) {
    if (Joins(list, previous, bridge) && Joins(list, bridge, next)) {
      join->bridge = bridge;
      join->phoneme = next;
      return true;
    }
  }
  return false;
}

}  // namespace

// Tries next first and then each variant in turn, each one directly and then through every bridge.
// The first join found wins.
bool FindJoin(const DiphoneList& list, std::string_view previous, std::string_view next,
              const std::vector<std::string>& bridges, DiphoneJoin* join) {
  if (JoinAs(list, previous, next, bridges, join)) return true;
  for (const std::string& variant : PhonemeVariants(list, next)) {
    if (JoinAs(list, previous, variant, bridges, join)) return true;
  }
  return false;
}

}  // namespace pavodin
