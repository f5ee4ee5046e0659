// The shipped rule and exception files, as the synthesizer will use them.
#include <gtest/gtest.h>

#include <string>

#include "engines/diphone/letter_to_sound.h"
#include "tools/voicebuild/unit_inventory.h"
#include "tools/voicebuild/unit_phonemes.h"
#include "platform/file_system.h"
#include "build_paths.h"

namespace pavodin {
namespace {

// The fixture reads the rule and exception files from the source data directory, so unlike the
// built-voice test it never skips.
class ShippedRulesTest : public ::testing::Test {
 protected:
  // Rules load before exceptions. If either load fails, the test stops, and any note left from
  // loading fails it too. The streamed message is only built on failure, so front() is read only
  // when the list is not empty.
  void SetUp() override {
    const std::string dir = std::string(PAVODIN_SOURCE_DATA_DIR) + "/som/difones/";
    ASSERT_TRUE(lts_.LtsLoadRules(dir + "regras.rgr"));
    ASSERT_TRUE(lts_.LtsLoadExceptions(dir + "portug.exc"));
    EXPECT_TRUE(lts_.load_notes().empty()) << lts_.load_notes().front();
  }
  // Members are constructed in declaration order, so files_ exists before lts_ receives its
  // address.
  DiskFileSystem files_;
  LetterToSound lts_{&files_};
};

// Blanks separate the syllables and slashes separate the parts within one. In the expected text, É
// and Ó are the open e and o and E and O the closed ones, as the phoneme agreement code reads
// them.
TEST_F(ShippedRulesTest, TranscribesOneSyllablePerToken) {
  const std::pair<const char*, const char*> cases[] = {
      {"casa", "[ k/A/ z/a]"},
      {"carta", "[ k/A/r/ t/a]"},
      {"p\xE3o", "[ p/A^w]"},
      {"m\xE3" "e", "[ m/A^y]"},
      {"Maria", "[ m/a/ r/I/ a]"},
      {"dia", "[ dj/i/ a]"},  // the stress rules mark nothing from a first letter
      {"leite", "[ l/E/y/ tch/i]"},
      {"sol", "[ s/\xD3/w]"},
      {"quando", "[ kw/A^/ d/u]"},
      {"hoje", "[ /O/ j/i]"},
      {"carro", "[ k/A/ rr/u]"},
      {"filho", "[ f/i/ lh/u]"},
      {"\xEAxito", "[ E/ z/i/ t/u]"},
      {"cinquenta", "[ s/i^/ kw/E^/ t/a]"},  // from the exceptions
      {"pr\xF3ximo", "[ p/ r/\xD3/ s/i/ m/u]"},
  };
  for (const auto& [word, phonetic] : cases) {
    EXPECT_EQ(lts_.LtsTranscribe(word), phonetic) << word;
  }
}

TEST_F(ShippedRulesTest, SaysOpenAndClosedVowels) {
  const std::pair<const char*, const char*> cases[] = {
      {"av\xF3", "[ a/ v/\xD3]"},   // avó
      {"av\xF4", "[ a/ v/O]"},       // avô
      {"caf\xE9", "[ k/a/ f/\xC9]"},
      {"voc\xEA", "[ v/o/ s/E]"},
      {"n\xF3s", "[ n/\xD3/s]"},
      {"p\xF4r", "[ p/O/r]"},
      {"papel", "[ p/a/ p/\xC9/w]"},
      {"janela", "[ j/a/ n/\xC9/ l/a]"},
      {"escola", "[ i/s/ k/\xD3/ l/a]"},
      {"sol", "[ s/\xD3/w]"},
      {"terra", "[ t/\xC9/ rr/a]"},
      {"famosa", "[ f/a/ m/\xD3/ z/a]"},
      {"famoso", "[ f/a/ m/O/ z/u]"},
      {"crit\xE9rio", "[ k/ r/i/ t/\xC9/ r/i/ u]"},
      {"mist\xE9rio", "[ m/i/s/ t/\xC9/ r/i/ u]"},
      {"l\xF3gico", "[ l/\xD3/ j/i/ k/u]"},
      {"cabelo", "[ k/a/ b/E/ l/u]"},
      {"resposta", "[ rr/e/s/ p/\xD3/s/ t/a]"},
      {"corre", "[ k/\xD3/ rr/i]"},
      {"foram", "[ f/O/ r/a^w]"},  // from the exceptions: closed, unlike namoram
      {"namoram", "[ n/a/ m/\xD3/ r/a^w]"},
      {"p\xE9rola", "[ p/\xC9/ r/o/ l/a]"},  // -ola unstressed after an accent: closed
      {"pelada", "[ p/e/ l/A/ d/a]"},          // -el- unstressed: closed
  };
  for (const auto& [word, phonetic] : cases) {
    EXPECT_EQ(lts_.LtsTranscribe(word), phonetic) << word;
  }
}

// A stressed i or u after a vowel starts a syllable of its own (pa/ I/s). The diphthong of pais
// instead stays in one syllable, written y (p/A/y/s).
TEST_F(ShippedRulesTest, KeepsTheHiatusOfAStressedIOrU) {
  const std::pair<const char*, const char*> cases[] = {
      {"caiu", "[ k/a/ I/w]"},
      {"sa\xED" "da", "[ s/a/ I/ d/a]"},
      {"sa\xFA" "de", "[ s/a/ U/ dj/i]"},
      {"pa\xEDs", "[ p/a/ I/s]"},
      {"pais", "[ p/A/y/s]"},  // the plural of pai: a diphthong
      {"raiz", "[ rr/a/ I/s]"},
      {"juiz", "[ j/u/ I/s]"},
      {"sair", "[ s/a/ I/r]"},
      {"ruim", "[ rr/u/ I^]"},
      {"kiwi", "[ k/i/w/ I]"},  // from the exceptions
      {"contribuiu", "[ k/o^/ t/ r/i/ b/u/ I/w]"},
      {"pai", "[ p/A/y]"},
      {"meu", "[ m/E/w]"},
      {"reuni\xE3o", "[ rr/e/ u/ n/i/ A^w]"},  // re- before u
  };
  for (const auto& [word, phonetic] : cases) {
    EXPECT_EQ(lts_.LtsTranscribe(word), phonetic) << word;
  }
}

// The expected text writes x for the sh sound, and the cases cover x said as that, z, k s and s.
TEST_F(ShippedRulesTest, SaysXAsBraziliansDo) {
  const std::pair<const char*, const char*> cases[] = {
      {"xadrez", "[ x/a/ d/ r/E/s]"},
      {"peixe", "[ p/E/y/ x/i]"},
      {"enxame", "[ e^/ x/A/ m/i]"},
      {"lixo", "[ l/i/ x/u]"},
      {"exame", "[ e/ z/A/ m/i]"},
      {"exerc\xED" "cio", "[ e/ z/e/r/ s/I/ s/i/ u]"},
      {"inexistente", "[ i/ n/e/ z/i/s/ t/E^/ tch/i]"},
      {"fixo", "[ f/I/ k/ s/u]"},
      {"anexo", "[ a/ n/E/ k/ s/u]"},
      {"t\xF3xico", "[ t/\xD3/ k/ s/i/ k/u]"},
      {"oxig\xEAnio", "[ o/ k/ s/i/ j/E/ n/i/ u]"},
      {"auxiliar", "[ a/w/ s/i/ l/i/ A/r]"},
      {"aproximar", "[ a/ p/ r/o/ s/i/ m/A/r]"},
      {"trouxe", "[ t/ r/O/ s/i]"},
      {"texto", "[ t/E/s/ t/u]"},
      {"sexta", "[ s/E/s/ t/a]"},
      {"exceder", "[ i// s/e/ d/E/r]"},
      {"cres\xE7o", "[ k/ r/E// s/u]"},
  };
  for (const auto& [word, phonetic] : cases) {
    EXPECT_EQ(lts_.LtsTranscribe(word), phonetic) << word;
  }
}

TEST_F(ShippedRulesTest, EveryUnitOfCommonWordsCanBeRendered) {
  // These lines are UTF-8, unlike the Windows-1252 words the other cases hand to LtsTranscribe,
  // and they include a number and an acronym.
  const std::vector<std::string> lines = {
      "Bom dia, Maria.", "Este par\xC3\xA1grafo tem recuo esquerdo de 36 pontos",
      "cora\xC3\xA7\xC3\xA3o", "tinta", "ningu\xC3\xA9m", "guarda-chuva", "URL", "t\xC3\xA1xi"};
  // The map counts how often each unit name is met across the lines.
  const std::map<std::string, int> names = CollectUnitNames(&lts_, lines);
  EXPECT_GT(names.size(), 20u);
  // Each name appears at most once in the map, so the sum is 2 only when both units of tinta are
  // present.
  EXPECT_EQ(names.count("$TCH") + names.count("$ICIRC"), 2u);  // "tinta": $TCHICIRC is too long
  for (const auto& [name, count] : names) {
    UnitSpelling spelling;
    std::string err;
    // Every collected name must be spellable and at most 8 characters long.
    EXPECT_TRUE(SpellUnit(name, &spelling, &err)) << err;
    EXPECT_LE(name.size(), 8u);
  }
}

}  // namespace
}  // namespace pavodin
