#include "engines/diphone/lts_exceptions.h"

#include <utility>

#include "engines/diphone/lts_file_lines.h"

namespace pavodin {
namespace {

// std::string_view compares as unsigned bytes (char_traits<char>::compare
// goes through memcmp), a prefix sorting first.
int Compare(std::string_view a, std::string_view b) { return a.compare(b); }

void Sort(std::vector<LtsException>& e, std::ptrdiff_t lo, std::ptrdiff_t hi) {
  // The smaller part is sorted by recursion and the larger one by the loop,
  // which keeps the depth logarithmic; the parts are disjoint, so the order
  // in which they are sorted does not change the result.
  while (lo < hi) {
    const std::string pivot = e[static_cast<size_t>((lo + hi) / 2)].key;
    std::ptrdiff_t i = lo;
    std::ptrdiff_t j = hi;
    do {
      while (Compare(e[static_cast<size_t>(i)].key, pivot) < 0) ++i;
      while (Compare(pivot, e[static_cast<size_t>(j)].key) < 0) --j;
      if (i <= j) {
        std::swap(e[static_cast<size_t>(i)], e[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) Sort(e, lo, j);
      lo = i;
    } else {
      if (i < hi) Sort(e, i, hi);
      hi = j;
    }
  }
}

}  // namespace

void LtsSortExceptions(std::vector<LtsException>* entries) {
  if (entries->size() > 1) Sort(*entries, 0, static_cast<std::ptrdiff_t>(entries->size()) - 1);
}

void LtsExceptionTable::Parse(std::string_view text, std::vector<std::string>* notes) {
  entries_.clear();
  bool full_noted = false;
  LtsForEachLine(text, [&](std::string_view line, size_t number) {
    if (line.empty()) return;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (entries_.size() >= kCapacity) {
      if (notes && !full_noted) {
        notes->push_back(where + "more than 15000 entries; this line and the rest are ignored");
      }
      full_noted = true;
      return;
    }
    if (line.size() > kLineLength) {
      if (notes) notes->push_back(where + "longer than 255 characters; cut");
      line = line.substr(0, kLineLength);
    }
    // "|=|" gives every line its "=" and "|", so a line without them still
    // yields a key and a value.
    std::string full(line);
    full.append("|=|");
    const size_t eq = full.find('=');
    const size_t bar = full.find('|', eq + 1);
    entries_.push_back({full.substr(0, eq), full.substr(eq + 1, bar - eq - 1)});
  });
  LtsSortExceptions(&entries_);
}

const std::string* LtsExceptionTable::Find(std::string_view key) const {
  std::ptrdiff_t low = 0;
  std::ptrdiff_t high = static_cast<std::ptrdiff_t>(entries_.size()) - 1;
  while (low <= high) {
    const std::ptrdiff_t middle = (low + high) / 2;
    const LtsException& e = entries_[static_cast<size_t>(middle)];
    const int order = Compare(key, e.key);
    if (order == 0) return &e.value;
    if (order > 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return nullptr;
}

void LtsApplyExceptions(const LtsExceptionTable& table, LtsWord* word) {
  std::string_view w = word->text;
  while (true) {
    if (const std::string* value = table.Find(w)) {
      word->text = *value + word->text.substr(w.size());
      return;
    }
    if (w.empty() || (w.back() != 's' && w.back() != 'm')) return;
    w.remove_suffix(1);
    if (w.empty()) return;
  }
}

}  // namespace pavodin
