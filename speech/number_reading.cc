#include "speech/number_reading.h"

#include <algorithm>

#include "platform/wave_riff.h"
#include "speech/recorded_files.h"
#include "speech/word_tables.h"

namespace pavodin {
namespace {

constexpr size_t kHeaderBytes = 44;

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

// A key waiting stops the sound at once (the sink's poll) and ends the wait.
void WaitUntilEnded(const WordRecordings& voice) {
  while (voice.sound->IsPlaying()) voice.loop->WaitMessage();
}

// The play buffer: a header and room for kWordBufferSamples samples.
class WordBuffer {
 public:
  explicit WordBuffer(const WordRecordings& voice) : voice_(voice), image_(kHeaderBytes) {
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
    voice_.sound->PlayImage(image_.data(), image_.size(), Shaping::kSpeech);
    WaitUntilEnded(voice_);
    image_.resize(kHeaderBytes);
  }

 private:
  size_t Held() const { return image_.size() - kHeaderBytes; }

  const WordRecordings& voice_;
  std::vector<uint8_t> image_;
};

}  // namespace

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
  WordBuffer buffer(voice);
  std::string contents;
  for (const std::string& name : numberWordNames(words, feminine)) {
    if (!ReadRecording(voice, name, &contents)) continue;
    if (contents.size() > kHeaderBytes) {
      buffer.Append(std::string_view(contents).substr(kHeaderBytes));
    }
  }
  buffer.Play();
}

void playWordPrompt(const WordRecordings& voice, std::string_view name) {
  if (name.empty() || voice.loop->KeyAvailable()) return;
  const std::string file = std::string(name) + ".wav";
  // A missing file is handed over as named: the sink answers it with silence.
  voice.sound->PlayFile(FindRecordedFile(voice.files, voice.letters_dir, file).value_or(voice.letters_dir + file));
  WaitUntilEnded(voice);
}

}  // namespace pavodin
