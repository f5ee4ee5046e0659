/*
 * Checks how exception files parse into the table: line shapes, unsigned byte order, and the
 * tie-breaking among equal keys that the middle-pivot quicksort fixes. It also covers a large
 * shuffled table, the 15000-entry cap, the 255-character cut, and the stripping of final s and m
 * in LtsApplyExceptions.
 */
#include "engines/diphone/lts_exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pavodin {
namespace {

TEST(LtsExceptionsTest, ReadsKeyAndValue) {
  LtsExceptionTable t;
  std::vector<std::string> notes;
  // The CR LF and empty lines are skipped. "bare" has no "=", so the appended "|=|" makes its key
  // "bare|" with an empty value; "=z" gives an empty key and "w=" an empty value: five entries.
  t.Parse("casa=cAza|a house\r\n\r\nx=y\nbare\n=z\nw=\n", &notes);
  EXPECT_TRUE(notes.empty());
  struct {
    const char* key;
    const char* value;  // null: not found
  } cases[] = {
      {"casa", "cAza"}, {"x", "y"}, {"bare|", ""}, {"", "z"}, {"w", ""},
      {"bare", nullptr}, {"cas", nullptr}, {"casa|", nullptr}, {"zz", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string* v = t.Find(c.key);
    if (!c.value) {
      EXPECT_EQ(v, nullptr);
    } else {
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(*v, c.value);
    }
  }
  EXPECT_EQ(t.size(), 5u);
}

std::vector<std::string> Keys(const std::vector<LtsException>& e) {
  std::vector<std::string> keys;
  for (const LtsException& x : e) keys.push_back(x.key);
  return keys;
}

TEST(LtsExceptionsTest, SortsInUnsignedByteOrderWithPrefixesFirst) {
  std::vector<LtsException> e = {{"b", ""},   {"\xE1", ""}, {"ab", ""}, {"a", ""},
                                 {"B", ""},   {"", ""},     {"a'", ""}, {"~", ""}};
  LtsSortExceptions(&e);
  // The empty key is a prefix of all and sorts first. "B" (66) sorts before "a" (97), "'" (39)
  // puts "a'" before "ab", and 0xE1 is compared unsigned, so it follows "~" (126).
  EXPECT_EQ(Keys(e), (std::vector<std::string>{"", "B", "a", "a'", "ab", "b", "~", "\xE1"}));
}

TEST(LtsExceptionsTest, TheMiddlePivotSortDecidesAmongEqualKeys) {
  // Worked through by hand: [b1 a1 b2] sorts to [a1 b2 b1] and the lookup
  // meets b2 first; three equal keys come out reversed and the lookup
  // meets the middle one.
  struct {
    const char* file;
    const char* key;
    const char* value;
  } cases[] = {
      {"b=1\na=1\nb=2\n", "b", "2"},
      {"b=1\na=1\nb=2\n", "a", "1"},
      {"a=1\na=2\na=3\n", "a", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    LtsExceptionTable t;
    t.Parse(c.file, nullptr);
    ASSERT_NE(t.Find(c.key), nullptr);
    EXPECT_EQ(*t.Find(c.key), c.value);
  }
  LtsExceptionTable t;
  t.Parse("b=1\na=1\nb=2\n", nullptr);
  std::vector<std::string> values;
  for (const LtsException& x : t.entries()) values.push_back(x.key + x.value);
  EXPECT_EQ(values, (std::vector<std::string>{"a1", "b2", "b1"}));
}

TEST(LtsExceptionsTest, FindsEveryKeyOfALargeShuffledTable) {
  std::string file;
  for (int i = 0; i < 3000; ++i) {
    // 7919 shares no factor with 3000, so i*7919 mod 3000 meets each k once.
    const int k = (i * 7919) % 3000;  // a permutation
    file += "k" + std::to_string(k) + "=v" + std::to_string(k) + "\n";
  }
  LtsExceptionTable t;
  t.Parse(file, nullptr);
  ASSERT_EQ(t.size(), 3000u);
  // Strictly increasing in byte order, where "k10" sorts before "k2".
  for (size_t i = 1; i < t.size(); ++i) EXPECT_LT(t.entries()[i - 1].key, t.entries()[i].key);
  for (int k = 0; k < 3000; ++k) {
    const std::string* v = t.Find("k" + std::to_string(k));
    ASSERT_NE(v, nullptr) << k;
    EXPECT_EQ(*v, "v" + std::to_string(k));
  }
}

TEST(LtsExceptionsTest, ReadsAtMost15000Entries) {
  std::string file;
  for (int i = 0; i < 15003; ++i) file += "w" + std::to_string(i) + "=x\n\n";
  LtsExceptionTable t;
  std::vector<std::string> notes;
  t.Parse(file, &notes);
  EXPECT_EQ(t.size(), 15000u);
  EXPECT_NE(t.Find("w14999"), nullptr);
  EXPECT_EQ(t.Find("w15000"), nullptr);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].rfind("line 30001: ", 0), 0u) << notes[0];
}

TEST(LtsExceptionsTest, ReadsTheFirst255CharactersOfALine) {
  // 250 k, "=" and 4 value characters make 255. In the last case "a=" and 253 v fill the cut, so
  // the "|" is lost and the appended "|=|" ends the value.
  const std::string key(250, 'k');
  struct {
    std::string line;
    std::string key;
    std::string value;
  } cases[] = {
      // "=" within the first 255: the value is cut
      {key + "=abcdefgh", key, "abcd"},
      // "=" beyond: the first 255 characters are a key without "="
      {std::string(300, 'k') + "=v", std::string(255, 'k') + "|", ""},
      // "|" beyond the cut: the value runs to the cut
      {"a=" + std::string(260, 'v') + "|c", "a", std::string(253, 'v')},
  };
  for (const auto& c : cases) {
    LtsExceptionTable t;
    std::vector<std::string> notes;
    t.Parse(c.line + "\n", &notes);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t.entries()[0].key, c.key);
    EXPECT_EQ(t.entries()[0].value, c.value);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind("line 1: ", 0), 0u) << notes[0];
  }
}

TEST(LtsExceptionsTest, StripsFinalSAndMToFindABaseForm) {
  LtsExceptionTable t;
  // "casams" loses s and m to reach "casa" and gets "ms" back after "cAza". "bens" stops at n, and
  // "mss" is stripped to nothing, so it is left as it was.
  t.Parse("casa=cAza\ncasas=kazAs\nbem=bEim\n", nullptr);
  struct {
    const char* word;
    const char* out;
  } cases[] = {
      {"casa", "cAza"},
      {"casas", "kazAs"},  // the whole word first
      {"casam", "cAzam"},
      {"casams", "cAzams"},
      {"casasm", "kazAsm"},
      {"bems", "bEims"},
      {"bens", "bens"},  // only s and m are stripped
      {"cas", "cas"},
      {"s", "s"},
      {"mss", "mss"},
      {"ca", "ca"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    LtsWord w;
    w.text = c.word;
    w.vowels = 7;
    LtsApplyExceptions(t, &w);
    EXPECT_EQ(w.text, c.out);
    EXPECT_EQ(w.vowels, 7);  // counted when read
  }
}

}  // namespace
}  // namespace pavodin
