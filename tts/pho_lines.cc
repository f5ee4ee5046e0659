#include "tts/pho_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace pavodin {
namespace {

constexpr unsigned char kDiaeresisMark = 0xA8;  // "¨"

// The product truncated toward zero and divided by 100, kept within the
// range of a 32-bit value whatever the data and the factors.
long long Percent(double product) {
  if (std::isnan(product)) return 0;
  constexpr double kMax = static_cast<double>(std::numeric_limits<int32_t>::max());
  if (product > kMax) product = kMax;
  if (product < -kMax) product = -kMax;
  return static_cast<long long>(std::trunc(product)) / 100;
}

class PhoBuilder {
 public:
  PhoBuilder(const ProsodyConfig& prosody, const DiphoneList& diphones, double pitch_factor,
             double duration_factor, std::string* current)
      : prosody_(prosody),
        durations_(prosody),
        diphones_(diphones),
        pitch_factor_(pitch_factor),
        duration_factor_(duration_factor),
        current_(*current) {}

  // About one line comes out for each line that goes in.
  void Reserve(size_t lines) { out_.reserve(lines + lines / 4); }

  void Add(const std::string& line, bool end_of_word) {
    if (line.empty()) {
      percentage_ = 100;
      current_.clear();
      out_.emplace_back();
      return;
    }
    if (line[0] == ';' && line.size() >= 5 && line[4] == '|') {
      pattern_.assign(line, 1, 3);
      word_length_ = line.size() - 4;  // ";" + token
      state_ = 0;
      // A comment writes no phoneme, so it joins nothing.
      out_.push_back(CommentLine(line));
      return;
    }
    AddPhoneme(line, end_of_word);
  }

  TtsLines Take() { return std::move(out_); }

 private:
  void AddPhoneme(std::string_view name, bool end_of_word) {
    if (name[0] == '>') {
      percentage_ = 145;
      name.remove_prefix(1);
      if (!name.empty() && static_cast<unsigned char>(name[0]) == kDiaeresisMark) {
        name.remove_prefix(1);
      }
      state_ = 2;
    } else if (static_cast<unsigned char>(name[0]) == kDiaeresisMark) {
      name.remove_prefix(1);
      percentage_ = 100;
    }
    long long d;
    if (!name.empty() && name[0] == '_') {
      if (name.size() == 1) {
        d = 100;
      } else if (name[1] == ' ') {
        int ms;
        d = ParseInt32(TrimControls(name.substr(2)), &ms) ? ms : 100;
      } else {
        d = durations_.Of(name);
      }
      name = name.substr(0, 1);  // the pause is "_" whatever its spelling
    } else {
      d = durations_.Of(name);
      if (state_ < 2) {
        if (word_length_ > 13) d = d * 80 / 100;
        else if (word_length_ > 9) d = d * 90 / 100;
      }
    }
    current_.assign(name.substr(0, kMaxPhonemeName));
    rest_.assign(1, ' ');
    AppendNumber(Percent(static_cast<double>(d) * percentage_ * duration_factor_), &rest_);
    AppendPitchTarget(end_of_word, &rest_);
    WritePhoneme();
  }

  static void AppendNumber(long long value, std::string* out) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out->append(digits, end);
  }

  // The comment is for a reader of the lines; MBROLA takes a control
  // character for the end of a line and stops on a line of 1,024 bytes.
  static std::string CommentLine(const std::string& line) {
    std::string out(1, ';');
    out.append(line, 5, kMaxCommentLength - 1);
    for (char& c : out) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return out;
  }

  // " position Hz" when the phoneme sets a pitch target.
  void AppendPitchTarget(bool end_of_word, std::string* out) {
    int index = 0, position = 0;
    switch (state_) {
      case 0: index = 0; position = 50; state_ = 1; break;
      case 2: index = 1; position = 80; state_ = 3; break;
      case 3:
        if (!end_of_word) return;
        index = 2; position = 50;
        break;
      default: return;
    }
    if (pattern_.size() <= static_cast<size_t>(index)) return;
    char level = pattern_[index];
    if (level < '0' || level > '9') return;
    int v = prosody_.pitch_levels[level - '0'];
    // A level of 0 (or a negative one, which no voice can sing) sets no target.
    if (v <= 0) return;
    long long hz = Percent(static_cast<double>(v) * pitch_factor_ * prosody_.base_pitch);
    *out += ' ';
    AppendNumber(position, out);
    *out += ' ';
    AppendNumber(hz, out);
  }

  // Writes the current phoneme followed by rest_ (its duration and target)
  // so that MBROLA, which stops on a pair its database lacks, finds every
  // pair. A missing pair is bridged by a short "_" or "y": the usual one
  // first ("_" after an "r2" that ends in silence, else "y" when the previous
  // phoneme joins it, else "_"), the other when only that one joins both
  // sides; when neither does, a variant of the phoneme ("r" for "r2") is
  // written instead. A phoneme that nothing joins is left out.
  void WritePhoneme() {
    // A line of only a stress mark names no phoneme.
    if (current_.empty()) return;
    if (HasDiphone(diphones_, previous_, current_)) {
      previous_.assign(current_);
    } else {
      std::vector<std::string> bridges{"_", "y"};
      if (!(previous_ == "r2" && HasDiphone(diphones_, "r2", "_")) &&
          HasDiphone(diphones_, previous_, "y")) {
        std::swap(bridges[0], bridges[1]);
      }
      DiphoneJoin join;
      if (!FindJoin(diphones_, previous_, current_, bridges, &join) ||
          join.phoneme.size() > kMaxPhonemeName) {
        return;
      }
      if (!join.bridge.empty()) out_.push_back(join.bridge + " 50");
      previous_ = std::move(join.phoneme);
    }
    std::string& line = out_.emplace_back();
    line.reserve(previous_.size() + rest_.size());
    line += previous_;
    line += rest_;
  }

  const ProsodyConfig& prosody_;
  const DurationTable durations_;
  const DiphoneList& diphones_;
  const double pitch_factor_;
  const double duration_factor_;
  std::string& current_;
  int percentage_ = 100;
  std::string pattern_ = "555";
  int state_ = 0;
  size_t word_length_ = 0;
  std::string previous_ = "_";  // the last phoneme written; MBROLA starts each utterance in silence
  std::string rest_;             // the duration and target of the phoneme being written
  TtsLines out_;
};

}  // namespace

DurationTable::DurationTable(const ProsodyConfig& prosody) {
  by_key_.reserve(prosody.durations.size());
  for (const DurationEntry& entry : prosody.durations) {
    if (entry.phoneme.size() <= 2) by_key_.emplace_back(Key(entry.phoneme), entry.ms);
  }
  // The first entry for a name wins, as it does in the file.
  std::stable_sort(by_key_.begin(), by_key_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  by_key_.erase(std::unique(by_key_.begin(), by_key_.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                by_key_.end());
  one_letter_.fill(100);
  for (const auto& [key, ms] : by_key_) {
    if (key >> 16 == 1) one_letter_[(key >> 8) & 0xFF] = ms;
  }
}

uint32_t DurationTable::Key(std::string_view phoneme) {
  uint32_t key = static_cast<uint32_t>(phoneme.size()) << 16;
  if (phoneme.size() > 0) key |= static_cast<uint32_t>(static_cast<unsigned char>(phoneme[0])) << 8;
  if (phoneme.size() > 1) key |= static_cast<unsigned char>(phoneme[1]);
  return key;
}

int DurationTable::Of(std::string_view phoneme) const {
  if (phoneme.size() == 1) return one_letter_[static_cast<unsigned char>(phoneme[0])];
  if (phoneme.size() > 2) return 100;
  const uint32_t key = Key(phoneme);
  const auto it = std::lower_bound(by_key_.begin(), by_key_.end(), key,
                                   [](const auto& entry, uint32_t k) { return entry.first < k; });
  return it != by_key_.end() && it->first == key ? it->second : 100;
}

TtsLines BuildPhoLines(const ProsodyConfig& prosody, const DiphoneList& diphones,
                       const TtsLines& phonemes, double pitch_factor, double duration_factor,
                       std::string* current_phoneme) {
  std::string local;
  PhoBuilder builder(prosody, diphones, pitch_factor, duration_factor,
                     current_phoneme != nullptr ? current_phoneme : &local);
  builder.Reserve(phonemes.size());
  for (size_t i = 0; i < phonemes.size(); ++i) {
    bool end_of_word = i + 1 == phonemes.size() || phonemes[i + 1].empty();
    builder.Add(phonemes[i], end_of_word);
  }
  return builder.Take();
}

std::string FirstMissingPair(const DiphoneList& diphones, const TtsLines& lines) {
  std::string_view previous = "_";
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == ';') continue;
    const std::string_view phoneme = std::string_view(line).substr(0, line.find(' '));
    if (!HasDiphone(diphones, previous, phoneme)) {
      std::string pair(previous);
      pair += '-';
      pair += phoneme;
      return pair;
    }
    previous = phoneme;
  }
  return "";
}

}  // namespace pavodin
