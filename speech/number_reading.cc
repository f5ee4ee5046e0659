#include "speech/number_reading.h"

#include <algorithm>
#include <array>

#include "platform/wave_riff.h"
#include "speech/word_tables.h"

namespace pavodin {
namespace {

constexpr size_t kHeaderBytes = 44;
constexpr size_t kGroups = 5;
constexpr size_t kThousandsGroup = 3;  // trilh\xF5es, bilh\xF5es, milh\xF5es, mil, units

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SameLetters(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// Recordings copied from Windows keep whatever letter case they were given
// there, so a name not found as written is looked for in any case.
bool ReadRecording(const WordRecordings& voice, const std::string& name, std::string* contents) {
  std::string err;
  const std::string file = name + ".wav";
  if (voice.files->ReadFile(voice.letters_dir + file, contents, &err)) return true;
  for (const std::string& entry : voice.files->ListDirectory(voice.letters_dir)) {
    if (entry != file && SameLetters(entry, file)) {
      return voice.files->ReadFile(voice.letters_dir + entry, contents, &err);
    }
  }
  return false;
}

// The play buffer: a header and room for kWordBufferSamples samples.
class WordBuffer {
 public:
  explicit WordBuffer(SpeechOutput* output) : output_(output), image_(kHeaderBytes) {
    image_.reserve(kHeaderBytes + kWordBufferSamples);
  }

  // Appends samples, playing what is held first when they would not fit.
  void Append(std::string_view samples) {
    if (Held() > 0 && Held() + samples.size() > kWordBufferSamples) Play();
    while (!samples.empty()) {
      const size_t n = std::min(samples.size(), kWordBufferSamples - Held());
      image_.insert(image_.end(), samples.begin(), samples.begin() + n);
      samples.remove_prefix(n);
      if (!samples.empty()) Play();
    }
  }

  void Play() {
    if (Held() == 0) return;
    WriteWaveHeader(image_.data(), static_cast<uint32_t>(Held()), 11025, 8, 1);
    output_->PlayBufferAndWait(image_.data(), image_.size());
    image_.resize(kHeaderBytes);
  }

 private:
  size_t Held() const { return image_.size() - kHeaderBytes; }

  SpeechOutput* output_;
  std::vector<uint8_t> image_;
};

}  // namespace

std::string groupToWords(std::string_view digits, bool* inner_e) {
  if (inner_e) *inner_e = false;
  if (digits.size() != 3 || !AllDigits(digits)) return "";
  const int h = digits[0] - '0', t = digits[1] - '0', u = digits[2] - '0';
  if (h == 0 && t == 0 && u == 0) return "";
  if (h == 1 && t == 0 && u == 0) return std::string(kHundredWord.word);
  std::string words;
  auto join = [&] {
    words += ' ';
    words += kJoinWord.word;
    words += ' ';
    if (inner_e) *inner_e = true;
  };
  if (h != 0) {
    words += kHundredsWords[h].word;
    if (t == 0 && u == 0) return words;
    join();
  }
  if (t == 1) return words += kTeenWords[u].word;
  if (t != 0) {
    words += kTensWords[t].word;
    if (u == 0) return words;
    join();
  }
  if (u != 0) words += kUnitWords[u].word;
  return words;
}

std::string scaledGroupWords(std::string_view digits, int group, bool* inner_e) {
  if (inner_e) *inner_e = false;
  if (digits.size() != 3 * kGroups || group < 0 || group >= static_cast<int>(kGroups)) return "";
  const std::string_view three = digits.substr(3 * group, 3);
  std::string words = groupToWords(three, inner_e);
  if (group < static_cast<int>(kScaleSingular.size()) && three != "000" && !words.empty()) {
    words += ' ';
    words += three == "001" ? kScaleSingular[group].word : kScalePlural[group].word;
    words += ' ';
  }
  return words;
}

std::string numberToWords(uint32_t value) {
  if (value == 0) return std::string(kUnitWords[0].word);
  std::string digits = std::to_string(value);
  digits.insert(0, 3 * kGroups - digits.size(), '0');

  std::array<std::string, kGroups> groups;
  std::array<bool, kGroups> inner_e{};
  int last = -1;
  for (int g = 0; g < static_cast<int>(kGroups); ++g) {
    groups[g] = scaledGroupWords(digits, g, &inner_e[g]);
    if (!groups[g].empty()) last = g;
  }
  // A thousand is "mil", wherever it stands: 1000 is "mil", 1001000 "um
  // milh\xE3o e mil"; a million stays "um milh\xE3o".
  const std::string one_thousand = std::string(kUnitWords[1].word) + " " +
                                   std::string(kScaleSingular[kThousandsGroup].word) + " ";
  if (groups[kThousandsGroup] == one_thousand) {
    groups[kThousandsGroup].erase(0, kUnitWords[1].word.size() + 1);
  }

  // A last group that holds its own " e " is not joined by another: 1120 is
  // "mil cento e vinte", not "mil e cento e vinte", as people say it and as
  // the text normalisation of the speech engine reads it too.
  std::string words;
  for (int g = 0; g <= last; ++g) {
    if (g == last && !words.empty() && !inner_e[g]) {
      words += kJoinWord.word;
      words += ' ';
    }
    words += groups[g];
  }
  return words;
}

std::vector<std::string> numberWordNames(std::string_view words, bool feminine) {
  std::vector<std::string> names;
  size_t pos = 0;
  while (pos < words.size()) {
    if (words[pos] == ' ') {
      ++pos;
      continue;
    }
    size_t end = words.find(' ', pos);
    if (end == std::string_view::npos) end = words.size();
    std::string name = NumberWordName(words.substr(pos, end - pos));
    if (feminine && end == words.size()) {
      static const std::string one = NumberWordName(kUnitWords[1].word);
      static const std::string two = NumberWordName(kUnitWords[2].word);
      if (name == one) name = NumberWordName(kFeminineOne.word);
      if (name == two) name = NumberWordName(kFeminineTwo.word);
    }
    names.push_back(std::move(name));
    pos = end;
  }
  return names;
}

void speakNumberWords(const WordRecordings& voice, std::string_view words, bool feminine) {
  WordBuffer buffer(voice.output);
  std::string contents;
  for (const std::string& name : numberWordNames(words, feminine)) {
    if (!ReadRecording(voice, name, &contents)) continue;
    if (contents.size() > kHeaderBytes) {
      buffer.Append(std::string_view(contents).substr(kHeaderBytes));
    }
  }
  buffer.Play();
}

}  // namespace pavodin
