/*
 * Checks LouisTranslator against real liblouis tables. Each test builds a translator and feeds it
 * UTF-32 text with one emphasis byte per character through the Translate helper. Brf renders the
 * resulting cells as braille ASCII, so the expected output can be written and read as plain
 * letters.
 */
#include "docgen/louis_translator.h"

#include <gtest/gtest.h>

#include <vector>

#include "docgen/braille_text.h"

namespace pavodin {
namespace {

// The cells as braille ASCII, for reading.
std::string Brf(const std::string& cells) {
  std::string out;
  for (char c : cells) out.push_back(BrfCharOfCell(static_cast<uint8_t>(c)));
  return out;
}

// Resizes the emphasis to exactly one byte per character of `text`, padding with zeros (no
// emphasis). A failed translation fails the test with the translator's error and returns whatever
// cells were produced.
std::string Translate(LouisTranslator* t, std::u32string_view text, std::vector<uint8_t> emphasis = {}) {
  emphasis.resize(text.size());
  std::string cells, err;
  EXPECT_TRUE(t->Translate(text, emphasis, &cells, &err)) << err;
  return cells;
}

TEST(LouisTranslatorTest, PortugueseGradeOneSpellsAccentsNumbersAndCapitals) {
  LouisTranslator t(kDefaultBrailleTable);
  // Dots 46 mark the capital, "&>" are ç and ã, "#" the number sign.
  EXPECT_EQ(Brf(Translate(&t, U"Ação 10")), ".A&>O #AJ");
}

TEST(LouisTranslatorTest, EmphasisIsMarkedWithTheTablesIndicators) {
  LouisTranslator t(kDefaultBrailleTable);
  // Characters 3 to 6, "dois", carry the same emphasis bit in each round below, so the indicators
  // must wrap only that word.
  const std::string plain = Translate(&t, U"um dois");
  for (const uint8_t e : {kEmphasisBold, kEmphasisItalic, kEmphasisUnderline}) {
    // pt-pt-g1 opens and closes each with dots 35 ("9").
    EXPECT_EQ(Brf(Translate(&t, U"um dois", {0, 0, 0, e, e, e, e})), "UM 9DOIS9") << int(e);
  }
  EXPECT_EQ(Brf(plain), "UM DOIS");
}

TEST(LouisTranslatorTest, ATableWithoutEmphasisLeavesItOut) {
  LouisTranslator t("pt-pt-comp8.ctb");
  const std::string plain = Translate(&t, U"um dois");
  EXPECT_EQ(Translate(&t, U"um dois", {0, 0, 0, kEmphasisBold, kEmphasisBold, kEmphasisItalic, kEmphasisUnderline}),
            plain);
  // One cell per character; together with the equality above, this shows the emphasised text
  // gained no indicator cells at all.
  EXPECT_EQ(plain.size(), 7u);
}

TEST(LouisTranslatorTest, ATextLongerThanOnePieceIsTranslatedWhole) {
  LouisTranslator t(kDefaultBrailleTable);
  std::u32string text;
  // 6000 characters, more than one piece holds. The expected text shows that no cell is dropped or
  // repeated where the pieces meet.
  for (int i = 0; i < 2000; ++i) text += U"ab ";
  const std::string cells = Translate(&t, text);
  std::string expected;
  for (int i = 0; i < 2000; ++i) expected += "AB ";
  EXPECT_EQ(Brf(cells), expected);
}

TEST(LouisTranslatorTest, ATableThatCannotBeReadIsAFailureWithItsName) {
  // The table is only read on the first translation, so both a missing file and an empty table
  // list must fail there, and the error must name the table.
  for (const char* table : {"nao-existe.utb", ""}) {
    LouisTranslator t(table);
    std::string cells, err;
    const std::vector<uint8_t> emphasis(2, 0);
    EXPECT_FALSE(t.Translate(U"um", emphasis, &cells, &err)) << table;
    EXPECT_NE(err.find(std::string("braille table ") + table), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace pavodin
