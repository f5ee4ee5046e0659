#include "app/recording_set.h"

#include <gtest/gtest.h>

#include <map>

#include "app/messages.h"
#include "speech/recorded_words.h"
#include "speech/shared_prompts.h"
#include "tts/char_names.h"

namespace pavodin {
namespace {

std::map<std::string, std::string> SetByPath() {
  std::map<std::string, std::string> by_path;
  for (const Recording& r : RecordingSet()) {
    EXPECT_TRUE(by_path.emplace(r.path, r.text).second) << "twice: " << r.path;
    EXPECT_FALSE(r.text.empty()) << r.path;
  }
  return by_path;
}

TEST(RecordingSetTest, EchoedBytesAreTheKeysAndTheDefinedCharacters) {
  struct Case {
    int byte;
    bool echoed;
  } cases[] = {{0, false},    {7, false},    {8, true},     {9, true},     {10, false},
               {13, true},    {27, true},    {31, false},   {32, true},    {126, true},
               {127, false},  {0x80, true},  {0x81, false}, {0x8D, false}, {0x8F, false},
               {0x90, false}, {0x9D, false}, {0x9F, true},  {0xA0, true},  {0xFF, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsEchoedByte(static_cast<unsigned char>(c.byte)), c.echoed) << c.byte;
  }
}

TEST(RecordingSetTest, EveryEchoedByteHasAName) {
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    if (IsEchoedByte(b)) {
      EXPECT_FALSE(EchoName(b).empty()) << c;
      // The character names come first, except where they name another sign.
      if (!CharName(b).empty() && b != 0xF7) {
        EXPECT_EQ(EchoName(b), CharName(b)) << c;
      }
    } else {
      EXPECT_EQ(EchoName(b), "") << c;
    }
  }
  EXPECT_EQ(EchoName(13), "enter");
  EXPECT_EQ(EchoName(0xE0), "A grave");
  EXPECT_EQ(EchoName(0xF7), "dividido por");
  EXPECT_EQ(EchoName('?'), "interroga\xE7\xE3o");
}

TEST(RecordingSetTest, HoldsEveryFileTheProgramCanAskFor) {
  const std::map<std::string, std::string> set = SetByPath();
  size_t letters = 0;
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    const auto it = set.find("som/letras/_" + std::to_string(c) + ".wav");
    EXPECT_EQ(it != set.end(), IsEchoedByte(b)) << c;
    if (it != set.end()) {
      EXPECT_EQ(it->second, EchoName(b));
      ++letters;
    }
  }
  EXPECT_EQ(letters, 95u + 4 + 123);
  for (const RecordedWord& w : RecordedWordList()) {
    const auto it = set.find("som/letras/" + w.name + ".wav");
    ASSERT_NE(it, set.end()) << w.name;
    EXPECT_EQ(it->second, w.text);
  }
  EXPECT_EQ(set.at("som/letras/_MENOS.wav"), "menos");
  EXPECT_EQ(set.at("som/letras/_zero.wav"), "zero");
  for (const CatalogueEntry& e : MessageCatalogue()) {
    EXPECT_EQ(set.at("som/pavodin/" + std::string(e.key) + ".wav"), messageText(e.key));
  }
  EXPECT_EQ(set.at("som/pavodin/PVINIC.wav"), "Gerador de arquivo DOC e Impressor com qualidade");
}

}  // namespace
}  // namespace pavodin
