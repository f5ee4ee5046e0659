#include "app/recording_set.h"

#include <gtest/gtest.h>

#include <map>

#include "app/messages.h"
#include "speech/recorded_words.h"
#include "speech/shared_prompts.h"
#include "speech/char_names.h"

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

// Any byte may reach the echo or spelling (a key, a control byte of a text,
// a byte the code page leaves undefined): each has a name, so none is heard
// as silence or noise.
TEST(RecordingSetTest, EveryByteHasAName) {
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    SCOPED_TRACE(c);
    EXPECT_FALSE(EchoName(b).empty());
    // The character names come first; the signs' are those of the one
    // table of signs.
    if (!CharName(b).empty()) {
      EXPECT_EQ(EchoName(b), CharName(b));
    }
    if (ReadSign(b).role != SignRole::kNone) {
      EXPECT_EQ(EchoName(b), ReadSign(b).name);
    }
  }
  struct Case {
    int byte;
    const char* name;
  } cases[] = {
      {0, "tecla especial"}, {1, "contr\xF4le a"},   {7, "contr\xF4le j\xEA"},
      {8, "retrocesso"},     {10, "nova linha"},     {13, "enter"},
      {27, "esc"},           {31, "contr\xF4le sublinhado"},
      {127, "apagar"},       {0x80, "euro"},         {0x81, "caractere indefinido"},
      {0x85, "retic\xEAncias"},                      {0x93, "aspas esquerdas"},
      {0xB0, "grau"},        {0xDF, "\xC9sse alem\xE3o"}, {0xE0, "A grave"},
      {0xF7, "dividido por"}, {'?', "interroga\xE7\xE3o"},
  };
  for (const Case& c : cases) EXPECT_EQ(EchoName(static_cast<unsigned char>(c.byte)), c.name) << c.byte;
}

TEST(RecordingSetTest, HoldsEveryFileTheProgramCanAskFor) {
  const std::map<std::string, std::string> set = SetByPath();
  for (int c = 0; c < 256; ++c) {
    const auto it = set.find("som/letras/_" + std::to_string(c) + ".wav");
    ASSERT_NE(it, set.end()) << c;
    EXPECT_EQ(it->second, EchoName(static_cast<unsigned char>(c)));
  }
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
