#include "engines/diphone/lts_stress.h"

#include <gtest/gtest.h>

#include <string>

#include "engines/diphone/lts_normalize.h"

namespace pavodin {
namespace {

std::string Marked(const char* text) {
  LtsWord w;
  size_t pos = 0;
  const std::string n = LtsNormalize(text);
  EXPECT_TRUE(LtsNextWord(n, &pos, &w));
  LtsMarkStress(&w);
  return w.text;
}

TEST(LtsStressTest, MarksTheStressedVowel) {
  struct {
    const char* word;
    const char* marked;
  } cases[] = {
      {"casa", "cAsa"},        // 5 at a, 6 at the first a
      {"papel", "papEl"},      // 1 at l, 6 at e
      {"sol", "sOl"},          // one vowel and a final l
      {"mel", "mEl"},
      {"mar", "mar"},          // one vowel
      {"bom", "bom"},
      {"ao", "ao"},            // 6 at the first character marks nothing
      {"caf\xE9", "cafe'"},    // a written accent keeps no computed mark
      {"p\xE3o", "pa~o"},
      {"pingu\"im", "pingu\"Im"},  // no written accent; after "g\xFC" the i
      {"pinguim", "pingUim"},
      {"cantor", "cantOr"},
      {"xerox", "xerOx"},
      {"homem", "hOmem"},      // 2 at m, 5 at e, 6 at o
      {"falam", "fAlam"},
      {"bombom", "bombOm"},    // 2 at m, 6 at o
      {"casas", "cAsas"},      // 4 at s
      {"jardins", "jardIns"},  // 4, 3 at i, 7 at d: the i
      {"tatu", "tatU"},        // 3 at u, 7 at t
      {"peru", "perU"},
      {"paraguai", "paraguaI"},  // 3, then a after "gu": 7
      {"saia", "sAia"},        // 5, 8 at i, 6 at a
      {"rainha", "raInha"},    // 8 at i, then "nh" after a: 7
      {"cairra", "caIrra"},    // "rr"
      {"quieto", "quiEto"},
      {"ml", "ml"},            // no vowel
      {"ia", "ia"},            // 8 at the first character
      {"uai", "uAi"},          // 3: nothing before the a
      {"quia", "quIa"},        // 8: u after q
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Marked(c.word), c.marked);
  }
}

TEST(LtsStressTest, UpperCaseLettersFromExceptionsLeaveTheStateAlone) {
  // A respelling with its own mark: the lower-case-only states pass over it.
  LtsWord w;
  w.text = "kAza";
  w.vowels = 2;
  LtsMarkStress(&w);
  EXPECT_EQ(w.text, "kAza");
}

}  // namespace
}  // namespace pavodin
