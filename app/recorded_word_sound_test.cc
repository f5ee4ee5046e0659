// Each recorded word must sound as it does inside the readings that join it
// to others: espeak-ng's phonemes of what the build renders for the word
// equal the word's phonemes inside a phrase the program says with it. A word
// said alone always takes a stress, so stress marks are not compared.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/recording_set.h"
#include "engines/espeak/espeak_renderer.h"
#include "platform/text_encoding.h"
#include "speech/date_time_reading.h"
#include "speech/number_reading.h"
#include "speech/recorded_words.h"
#include "speech/shared_prompts.h"
#include "testing/recording_sound.h"

namespace pavodin {
namespace {

constexpr char kLetters[] = "/letras/";

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string Unstressed(std::string phonemes) {
  std::erase_if(phonemes, [](char c) { return c == '\'' || c == ','; });
  return phonemes;
}

// The names of the recordings each reading joins, in order: word files
// whose samples spell their names, prompts recorded by name.
class Readings {
 public:
  Readings() {
    for (const RecordedWord& w : RecordedWordList())
      files_.files[std::string(kLetters) + w.name + ".wav"] = std::string(44, 'H') + w.name + " ";
    voice_ = {&output_, &output_, &files_, kLetters};
  }

  template <typename Read>
  std::vector<std::string> Names(Read read) {
    output_.played.clear();
    read(voice_);
    std::vector<std::string> names;
    for (const std::string& heard : output_.Heard())
      for (const std::string& name : Words(heard)) names.push_back(name);
    return names;
  }

 private:
  MemoryFileSystem files_;
  RecordingSound output_;
  WordRecordings voice_;
};

std::vector<std::vector<std::string>> PhrasesOfTheProgram() {
  Readings readings;
  std::vector<std::vector<std::string>> phrases;
  std::vector<uint32_t> values;
  for (uint32_t v = 0; v <= 130; ++v) values.push_back(v);
  for (uint32_t h = 200; h <= 900; h += 100) {
    values.push_back(h);
    values.push_back(h + 5);
  }
  for (uint32_t v : {1000u, 1001u, 1120u, 2000u, 2026u, 21000u, 1000000u, 1000005u, 2000000u,
                     1000000000u, 2000000000u, 4294967295u})
    values.push_back(v);
  for (uint32_t v : values) {
    for (bool feminine : {false, true}) {
      phrases.push_back(readings.Names([&](const WordRecordings& voice) {
        speakNumberWords(voice, CardinalWords(v, kRecordedNumberWords), feminine);
      }));
    }
  }
  for (int h : {0, 1, 2, 13, 21, 22})
    for (int m : {0, 1, 2, 30})
      phrases.push_back(readings.Names([&](const WordRecordings& voice) { speakTime(voice, h, m); }));
  for (int month = 1; month <= 12; ++month)
    for (int day : {1, 2, 3, 4, 5, 6, 7})
      phrases.push_back(readings.Names([&](const WordRecordings& voice) {
        speakDate(voice, static_cast<uint16_t>(day), static_cast<uint16_t>(month), 2026);
      }));
  // Above the 32-bit range, and the prompts of a walk through a text.
  phrases.push_back({"_um", "_trilhao", "_e", "_dois"});
  phrases.push_back({"_dois", "_trilhoe", "_e", "_dois"});
  phrases.push_back({"_dois", "_trilhoe"});
  phrases.push_back({std::string(kMinusPrompt), "_cinco"});
  return phrases;
}

TEST(RecordedWordSoundTest, EveryWordSoundsAsInsideThePhrasesThatUseIt) {
  std::string error;
  auto espeak = EspeakRenderer::Create({}, &error);
  ASSERT_NE(espeak, nullptr) << error;

  std::map<std::string, RecordedWord> words;
  for (const RecordedWord& w : RecordedWordList()) words[w.name] = w;
  for (const RecordedWord& w : SharedPromptList()) words.emplace(w.name, w);

  // Each word's phonemes in every phrase it stands in.
  std::map<std::string, std::set<std::string>> in_phrases;
  for (const std::vector<std::string>& names : PhrasesOfTheProgram()) {
    std::string phrase;
    for (const std::string& name : names) {
      ASSERT_TRUE(words.contains(name)) << name;
      phrase += words[name].text + " ";
    }
    std::string phonemes;
    ASSERT_TRUE(espeak->TranscribeCp1252(phrase, &phonemes, &error)) << error;
    const std::vector<std::string> said = Words(phonemes);
    ASSERT_EQ(said.size(), names.size()) << Cp1252ToUtf8(phrase) << " -> " << phonemes;
    for (size_t i = 0; i < names.size(); ++i) in_phrases[names[i]].insert(Unstressed(said[i]));
  }

  std::vector<int16_t> samples;
  for (const Recording& r : RecordingSet()) {
    const std::string name = r.path.substr(r.path.rfind('/') + 1, r.path.size() - r.path.rfind('/') - 5);
    if (!words.contains(name)) continue;
    SCOPED_TRACE(name + " \"" + Cp1252ToUtf8(r.text) + "\"");
    const auto& contexts = in_phrases[name];
    ASSERT_FALSE(contexts.empty()) << "no phrase says it";
    // Rendered as the build renders it.
    ASSERT_TRUE(r.phonemes.empty() ? espeak->RenderCp1252(r.text, &samples, &error)
                                   : espeak->RenderPhonemes(r.phonemes, &samples, &error))
        << error;
    const std::string rendered = Unstressed(espeak->last_phonemes());
    std::string heard_in;
    for (const std::string& p : contexts) heard_in += " " + p;
    EXPECT_TRUE(contexts.contains(rendered)) << "rendered " << rendered << ", in phrases:" << heard_in;
    words.erase(name);
  }
  // Every recorded word and shared prompt was checked.
  for (const auto& [name, w] : words) ADD_FAILURE() << name << " is not in the recording set";
}

}  // namespace
}  // namespace pavodin
