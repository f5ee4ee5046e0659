/*
 * Tests the index parser and search on records built by the diphone test fixture. They cover
 * little-endian fields and an ignored remainder, unsigned byte order with shorter names first, a
 * search that finds each stored name and nothing near it, and garbled or out-of-order records.
 */
#include "engines/diphone/diphone_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/diphone_fixture.h"

namespace pavodin {
namespace {

TEST(DiphoneIndexTest, ReadsLittleEndianFieldsAndIgnoresARemainder) {
  const std::string one = DifIndexRecordBytes(3, "$KA", 0xBEEF, 0x12345678);
  const std::string two = DifIndexRecordBytes(2, "$K\xFF\xFF", 7, 9);  // bytes after the name are noise
  // A 14-byte tail is one byte short of a record, so both runs must give the same two records.
  for (const std::string& tail : {std::string(), std::string(14, 'x')}) {
    const std::vector<DifIndexRecord> r = ParseDifIndex(one + two + tail);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Name(), "$KA");
    EXPECT_EQ(r[0].length, 0xBEEF);
    EXPECT_EQ(r[0].offset, 0x12345678u);
    EXPECT_EQ(r[1].Name(), "$K");
    EXPECT_FALSE(r[1].garbled);
  }
  // Fourteen bytes hold no whole record.
  EXPECT_TRUE(ParseDifIndex(std::string(14, '\x01')).empty());
}

TEST(DiphoneIndexTest, OrdersNamesByUnsignedBytesThenShorterFirst) {
  EXPECT_LT(CompareUnitNames("$K", "$KA"), 0);
  EXPECT_GT(CompareUnitNames("$KA", "$K"), 0);
  EXPECT_EQ(CompareUnitNames("$KA", "$KA"), 0);
  // 'Z' is 0x5A and 0xC1 is larger as an unsigned byte; compared as a signed char, 0xC1 would be
  // negative and sort first.
  EXPECT_LT(CompareUnitNames("$Z", "$\xC1"), 0);  // a byte over 127 sorts after letters
  EXPECT_LT(CompareUnitNames("", "$"), 0);
}

TEST(DiphoneIndexTest, HalvingSearchFindsEveryNameAndNothingElse) {
  const std::vector<std::string> names = {"$A",  "$AA", "$CIRC", "$K",  "$KA",
                                          "$NN", "$SS", "$\xC1", "_65", "ZZZZZZZZ"};
  std::vector<FixtureUnit> units;
  for (const std::string& n : names) units.push_back({n, "x"});
  const std::vector<DifIndexRecord> records = ParseDifIndex(BuildDiphoneDatabase(units).index);
  ASSERT_EQ(records.size(), names.size());
  for (const std::string& n : names) {
    const DifIndexRecord* r = FindDifUnit(records, n);
    ASSERT_NE(r, nullptr) << n;
    EXPECT_EQ(r->Name(), n);
  }
  // "" sorts before every name and "!" before "$"; "$Ka" differs from "$KA" because the search is
  // exact; nine Z's are more than a record can hold.
  for (const char* absent : {"", "!", "$", "$AB", "$KAA", "$Ka", "ZZZZZZZZZ", "\xFF"}) {
    EXPECT_EQ(FindDifUnit(records, absent), nullptr) << absent;
  }
  // With no records, `high` starts at -1 and the loop never runs.
  EXPECT_EQ(FindDifUnit({}, "$A"), nullptr);
}

TEST(DiphoneIndexTest, RecordWithANameLengthOver8IsNeverFound) {
  // Its name bytes spell "$K" padded: without the check the search would
  // take the length byte on trust and read into the length field.
  const std::string index = DifIndexRecordBytes(2, "$A", 1, 0) +
                            DifIndexRecordBytes(200, "$K", 1, 1) +
                            DifIndexRecordBytes(3, "$KA", 1, 2);
  const std::vector<DifIndexRecord> records = ParseDifIndex(index);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(records[1].garbled);
  EXPECT_EQ(records[1].Name().size(), 8u);
  // Even a key equal to the garbled record's 8 stored bytes is refused.
  EXPECT_EQ(FindDifUnit(records, std::string("$K\0\0\0\0\0\0", 8)), nullptr);
  EXPECT_NE(FindDifUnit(records, "$A"), nullptr);
  EXPECT_NE(FindDifUnit(records, "$KA"), nullptr);
}

TEST(DiphoneIndexTest, UnsortedIndexEndsTheSearch) {
  const std::string index = DifIndexRecordBytes(2, "$Z", 1, 0) + DifIndexRecordBytes(2, "$A", 1, 0) +
                            DifIndexRecordBytes(2, "$M", 1, 0);
  const std::vector<DifIndexRecord> records = ParseDifIndex(index);
  // Of three records the first probe is index 1, "$A"; for "$Z" the search then moves right past
  // "$M" and stops.
  EXPECT_NE(FindDifUnit(records, "$A"), nullptr);  // the middle record
  EXPECT_EQ(FindDifUnit(records, "$Z"), nullptr);  // out of order, so missed
}

}  // namespace
}  // namespace pavodin
