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
  std::sort(list->phonemes.begin(), list->phonemes.end());
  list->phonemes.erase(std::unique(list->phonemes.begin(), list->phonemes.end()),
                       list->phonemes.end());
}

bool LoadDiphones(FileSystem& fs, const std::string& path, DiphoneList* list, std::string* err) {
  ReleaseDiphones(list);
  std::string bytes;
  if (!fs.ReadFile(path, &bytes, err)) return false;
  ParseDiphones(FileTextToCp1252(bytes), list);
  return true;
}

void ReleaseDiphones(DiphoneList* list) {
  list->pairs.clear();
  list->phonemes.clear();
}

bool HasDiphone(const DiphoneList& list, std::string_view pair) {
  // A pair of the usual length is folded on the stack rather than the heap.
  char folded[64] = {};
  if (pair.size() > sizeof folded) return list.pairs.find(LowerCp1252(pair)) != list.pairs.end();
  for (size_t i = 0; i < pair.size(); ++i) folded[i] = LowerCp1252(pair[i]);
  return list.pairs.find(std::string_view(folded, pair.size())) != list.pairs.end();
}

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
  std::string pair(a);
  pair += '-';
  pair += b;
  return HasDiphone(list, pair);
}

// `next` after `previous`, directly or through one of the bridges.
bool JoinAs(const DiphoneList& list, std::string_view previous, std::string_view next,
            const std::vector<std::string>& bridges, DiphoneJoin* join) {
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

bool FindJoin(const DiphoneList& list, std::string_view previous, std::string_view next,
              const std::vector<std::string>& bridges, DiphoneJoin* join) {
  if (JoinAs(list, previous, next, bridges, join)) return true;
  for (const std::string& variant : PhonemeVariants(list, next)) {
    if (JoinAs(list, previous, variant, bridges, join)) return true;
  }
  return false;
}

}  // namespace pavodin
