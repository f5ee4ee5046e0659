#include "speech/recorded_words.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace pavodin {
namespace {

std::map<std::string, std::string> ListByName() {
  std::map<std::string, std::string> by_name;
  for (const RecordedWord& w : RecordedWordList()) {
    EXPECT_TRUE(by_name.emplace(w.name, w.text).second) << "twice: " << w.name;
  }
  return by_name;
}

TEST(RecordedWordsTest, NamesAreShortUniqueAndSayTheirWords) {
  const std::map<std::string, std::string> by_name = ListByName();
  for (const auto& [name, text] : by_name) {
    EXPECT_GE(name.size(), 2u) << name;
    EXPECT_LE(name.size(), 8u) << name;
    EXPECT_EQ(name[0], '_') << name;
    for (char c : name.substr(1)) {
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << name;
    }
    EXPECT_FALSE(text.empty()) << name;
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

}  // namespace
}  // namespace pavodin
