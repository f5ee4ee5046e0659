/*
 * Checks RecordedWordList against the readers that use it. Names must be unique, short and made of
 * letters, and a chosen set must say their whole words. Every recording that number, time or date
 * reading asks for must be listed; the last two checks drive the real readers over many values and
 * collect the names requested.
 */
#include "speech/recorded_words.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "speech/date_time_reading.h"
#include "speech/number_reading.h"
#include "testing/recording_sound.h"

namespace pavodin {
namespace {

std::map<std::string, std::string> ListByName() {
  std::map<std::string, std::string> by_name;
  for (const RecordedWord& w : RecordedWordList()) {
    // emplace fails on a name seen before, which is reported as a duplicate.
    EXPECT_TRUE(by_name.emplace(w.name, w.text).second) << "twice: " << w.name;
  }
  return by_name;
}

TEST(RecordedWordsTest, NamesAreShortUniqueAndSayTheirWords) {
  const std::map<std::string, std::string> by_name = ListByName();
  for (const auto& [name, text] : by_name) {
    EXPECT_GE(name.size(), 2u) << name;
    // Eight characters at most, the length numberWordNames cuts to.
    EXPECT_LE(name.size(), 8u) << name;
    EXPECT_EQ(name[0], '_') << name;
    for (char c : name.substr(1)) {
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << name;
    }
    EXPECT_FALSE(text.empty()) << name;
    // One word per recording, since readings are joined from single words.
    EXPECT_EQ(text.find(' '), std::string::npos) << name;
  }
}

TEST(RecordedWordsTest, ShortenedAndAccentedNamesSayTheWholeWord) {
  const std::map<std::string, std::string> by_name = ListByName();
  const std::map<std::string, std::string> expected = {
      {"_quatroc", "quatrocentos"}, {"_dezeset", "dezessete"}, {"_dezesse", "dezesseis"},
      {"_tres", "tr\xEAs"},         {"_milhoes", "milh\xF5" "es"}, {"_milhao", "milh\xE3o"},
      {"_Marco", "mar\xE7o"},       {"_Terca", "ter\xE7" "a"},   {"_Sabado", "s\xE1" "bado"},
      {"_Feverei", "fevereiro"},    {"_Setembr", "setembro"},    {"_primeir", "primeiro"},
      {"_uma", "uma"},              {"_duas", "duas"},           {"_cem", "cem"},
      {"_e", "e"},                  {"_de", "de"},               {"_minutos", "minutos"},
  };
  for (const auto& [name, text] : expected) {
    auto it = by_name.find(name);
    ASSERT_NE(it, by_name.end()) << name;
    EXPECT_EQ(it->second, text) << name;
  }
}

std::set<std::string> ListedNames() {
  std::set<std::string> names;
  for (const RecordedWord& w : RecordedWordList()) names.insert(w.name);
  return names;
}

TEST(RecordedWordsTest, ListHasEveryWordOfAnyNumber) {
  const std::set<std::string> listed = ListedNames();
  std::vector<uint32_t> values;
  // All values up to 2000, then samples: steps of 101 to a million, every thousand, 1 to 4 of each
  // scale for singular and plural, scale + 1, and 2 * scale + 22, which ends in "dois" for the
  // feminine "_duas".
  for (uint32_t v = 0; v <= 2000; ++v) values.push_back(v);
  for (uint32_t v = 2001; v <= 1000000; v += 101) values.push_back(v);
  for (uint32_t v = 1000; v <= 1000000; v += 1000) values.push_back(v);
  for (uint32_t scale : {1000u, 1000000u, 1000000000u}) {
    for (uint32_t m = 1; m <= 4; ++m) values.push_back(m * scale);
    values.push_back(scale + 1);
    values.push_back(2 * scale + 22);
  }
  // 4294967295, the largest value SpeakNumber can take.
  values.push_back(4294967295u);
  for (uint32_t v : values) {
    for (bool feminine : {false, true}) {
      for (const std::string& name : numberWordNames(CardinalWords(v, kRecordedNumberWords), feminine)) {
        ASSERT_TRUE(listed.contains(name)) << name << " for " << v;
      }
    }
  }
  // The scale words above the 32-bit range are listed too, for a caller that
  // passes words of its own.
  for (const char* name : {"_trilhao", "_trilhoe"}) EXPECT_TRUE(listed.contains(name)) << name;
}

// Keeps the path of every file asked for.
class ReadLogFileSystem : public MemoryFileSystem {
 public:
  bool ReadFile(const std::string& path, std::string* contents, std::string* err) override {
    read.push_back(path);
    return MemoryFileSystem::ReadFile(path, contents, err);
  }
  std::vector<std::string> read;
};

TEST(RecordedWordsTest, ListHasEveryWordOfAnyTimeOrDate) {
  const std::set<std::string> listed = ListedNames();
  const std::string dir = "/letras/";
  ReadLogFileSystem files;
  // Empty contents: only which names are read matters here.
  for (const std::string& name : listed) files.files[dir + name + ".wav"] = "";
  RecordingSound output;
  WordRecordings voice{&output, &output, &files, dir};
  for (uint16_t h = 0; h < 24; ++h) {
    for (uint16_t m = 0; m < 60; ++m) speakTime(voice, h, m);
  }
  for (uint16_t year : {1999, 2000, 2001, 2009, 2010, 2024, 2099, 2100}) {
    for (uint16_t month = 1; month <= 12; ++month) {
      for (uint16_t day = 1; day <= 31; ++day) speakDate(voice, day, month, year);
    }
  }
  std::set<std::string> asked;
  for (const std::string& path : files.read) {
    ASSERT_TRUE(path.starts_with(dir) && path.ends_with(".wav")) << path;
    // Strips the directory and ".wav" to get back the recording name.
    asked.insert(path.substr(dir.size(), path.size() - dir.size() - 4));
  }
  for (const auto& p : output.played) {
    // Recordings handed to the sink by name, without a read through `files`, count as asked for
    // too.
    if (p.is_file) asked.insert(p.prompt);
  }
  for (const std::string& name : asked) EXPECT_TRUE(listed.contains(name)) << name;
  // Every week day, month and fixed word was asked for.
  for (const char* name : {"_Domingo", "_Sabado", "_Feverei", "_Dezembr", "_primeir", "_de", "_e",
                           "_hora", "_horas", "_minuto", "_minutos", "_uma", "_duas"}) {
    EXPECT_TRUE(asked.contains(name)) << name;
  }
}

}  // namespace
}  // namespace pavodin
