/*
 * Checks the byte layout that BuildUnitDatabase produces. Records follow std::map's byte-wise
 * order, offsets accumulate, and lengths and offsets are little-endian. Names or lengths that the
 * 15-byte record cannot hold are refused with a message.
 */
#include "tools/voicebuild/unit_database_writer.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

TEST(UnitDatabaseWriterTest, WritesSortedRecordsAndConsecutiveSamples) {
  std::map<std::string, std::vector<uint8_t>> units;
  units["$KA"] = {1, 2, 3};
  units["$A"] = {9};
  units["$ACIRC"] = {7, 7};
  UnitDatabaseBytes db;
  std::string err;
  ASSERT_TRUE(BuildUnitDatabase(units, &db, &err)) << err;

  ASSERT_EQ(db.index.size(), 3 * kUnitRecordSize);
  // The samples follow map order: $A's 9, then $ACIRC's 7 7, then $KA's 1 2 3, so the records
  // carry offsets 0, 1 and 3.
  EXPECT_EQ(db.samples, std::string("\x09\x07\x07\x01\x02\x03", 6));
  // "$A" sorts before "$ACIRC" (a prefix first), which sorts before "$KA".
  const std::string expected =
      std::string("\x02$A\0\0\0\0\0\0\x01\x00\x00\x00\x00\x00", 15) +
      std::string("\x06$ACIRC\0\0\x02\x00\x01\x00\x00\x00", 15) +
      std::string("\x03$KA\0\0\0\0\0\x03\x00\x03\x00\x00\x00", 15);
  EXPECT_EQ(db.index, expected);
}

TEST(UnitDatabaseWriterTest, LengthAndOffsetAreLittleEndian) {
  std::map<std::string, std::vector<uint8_t>> units;
  units["$A"] = std::vector<uint8_t>(0x1234, 128);
  units["$B"] = std::vector<uint8_t>(kUnitSamplesMax, 128);
  UnitDatabaseBytes db;
  std::string err;
  ASSERT_TRUE(BuildUnitDatabase(units, &db, &err)) << err;
  // Bytes 9 to 14 of the first record: length 0x1234 written as 34 12, then offset 0 in four
  // bytes.
  EXPECT_EQ(db.index.substr(9, 6), std::string("\x34\x12\x00\x00\x00\x00", 6));
  // The second unit's 65,535 samples fill the 16-bit length as FF FF, and its offset is the first
  // unit's length, 0x1234.
  EXPECT_EQ(db.index.substr(15 + 9, 6), std::string("\xFF\xFF\x34\x12\x00\x00", 6));
  EXPECT_EQ(db.samples.size(), 0x1234u + kUnitSamplesMax);
}

TEST(UnitDatabaseWriterTest, RefusesWhatTheIndexCannotHold) {
  // An empty name, a nine-character name, and a unit one sample over the 16-bit length limit.
  const std::pair<std::string, size_t> bad[] = {
      {"", 1}, {"$TCHICIRC", 1}, {"$A", kUnitSamplesMax + 1}};
  for (const auto& [name, size] : bad) {
    std::map<std::string, std::vector<uint8_t>> units;
    units[name] = std::vector<uint8_t>(size, 128);
    UnitDatabaseBytes db;
    std::string err;
    EXPECT_FALSE(BuildUnitDatabase(units, &db, &err)) << name;
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
}  // namespace pavodin
