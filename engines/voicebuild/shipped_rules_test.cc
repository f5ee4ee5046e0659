// The shipped rule and exception files, as the synthesizer will use them.
#include <gtest/gtest.h>

#include <string>

#include "engines/letter_to_sound.h"
#include "engines/voicebuild/unit_inventory.h"
#include "engines/voicebuild/unit_phonemes.h"
#include "platform/file_system.h"
#include "build_paths.h"

namespace pavodin {
namespace {

// Each test loads the shipped rules and exceptions from the source data directory into a
// LetterToSound reading through the disk file system.
class ShippedRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = std::string(PAVODIN_SOURCE_DATA_DIR) + "/som/difones/";
    ASSERT_TRUE(lts_.LtsLoadRules(dir + "regras.rgr"));
    ASSERT_TRUE(lts_.LtsLoadExceptions(dir + "portug.exc"));
    // Any load note fails the test; the streamed front() is evaluated only on failure, so an empty
    // list is never indexed.
    EXPECT_TRUE(lts_.load_notes().empty()) << lts_.load_notes().front();
  }
  DiskFileSystem files_;
  LetterToSound lts_{&files_};
};

TEST_F(ShippedRulesTest, TranscribesOneSyllablePerToken) {
  // Words are written one byte per accented letter; "m\xE3" "e" is split because the e would
  // otherwise join the hex escape.
  const std::pair<const char*, const char*> cases[] = {
      {"casa", "[ k/A/ z/a]"},
      {"carta", "[ k/A/r/ t/a]"},
      {"p\xE3o", "[ p/A^w]"},
      {"m\xE3" "e", "[ m/A^y]"},
      {"Maria", "[ m/a/ r/I/ a]"},
      {"dia", "[ dj/i/ a]"},  // the stress rules mark nothing from a first letter
      {"leite", "[ l/E/y/ tch/i]"},
      {"sol", "[ s/O/w]"},
      {"quando", "[ kw/A^/ d/u]"},
      {"hoje", "[ /O/ j/i]"},
      {"carro", "[ k/A/ rr/u]"},
      {"filho", "[ f/i/ lh/u]"},
      {"\xEAxito", "[ E/ z/i/ t/u]"},
      {"cinquenta", "[ s/i^/ kw/E^/ t/a]"},  // from the exceptions
      {"pr\xF3ximo", "[ p/ r/O/ s/i/ m/u]"},
  };
  for (const auto& [word, phonetic] : cases) {
    EXPECT_EQ(lts_.LtsTranscribe(word), phonetic) << word;
  }
}

TEST_F(ShippedRulesTest, EveryUnitOfCommonWordsCanBeRendered) {
  // Unlike the words above, these lines use two-byte UTF-8 sequences.
  const std::vector<std::string> lines = {
      "Bom dia, Maria.", "Este par\xC3\xA1grafo tem recuo esquerdo de 36 pontos",
      "cora\xC3\xA7\xC3\xA3o", "tinta", "ningu\xC3\xA9m", "guarda-chuva", "URL", "t\xC3\xA1xi"};
  const std::map<std::string, int> names = CollectUnitNames(&lts_, lines);
  EXPECT_GT(names.size(), 20u);
  // Both halves must appear: "$TCHICIRC" would be nine characters, one over the limit checked
  // below.
  EXPECT_EQ(names.count("$TCH") + names.count("$ICIRC"), 2u);  // "tinta": $TCHICIRC is too long
  for (const auto& [name, count] : names) {
    UnitSpelling spelling;
    std::string err;
    EXPECT_TRUE(SpellUnit(name, &spelling, &err)) << err;
    EXPECT_LE(name.size(), 8u);
  }
}

}  // namespace
}  // namespace pavodin
