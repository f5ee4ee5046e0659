/*
 * Tests the inventory and coverage functions end to end, with a table in place of the
 * letter-to-sound rules. CollectUnitNames is checked against the keys the synthesizer asks for.
 * MeasureCoverage is checked against databases built by BuildUnitDatabase, written into a memory
 * file system and opened with DiphoneDatabase, so the writer, the reader and the synthesizer run
 * together. TablePhoneticRules also records every run it is given, which lets the tests check the
 * encoding conversion and the splitting of lines into runs.
 */
#include "tools/voicebuild/unit_inventory.h"

#include <gtest/gtest.h>

#include <map>

#include "engines/diphone/diphone_database.h"
#include "engines/wave/pcm_convert.h"
#include "tools/voicebuild/unit_database_writer.h"
#include "platform/file_system.h"

namespace pavodin {
namespace {

// Transcribes from a table; anything else becomes an empty word.
class TablePhoneticRules : public PhoneticRules {
 public:
  explicit TablePhoneticRules(std::map<std::string, std::string> table) : table_(std::move(table)) {}
  bool LtsLoadRules(const std::string&) override { return true; }
  bool LtsLoadExceptions(const std::string&) override { return true; }
  void LtsFreeRules() override {}
  // Each run is recorded before lookup, so `transcribed` shows exactly the runs and encoding the
  // code under test passed in, including runs missing from the table.
  std::string LtsTranscribe(std::string_view text) override {
    transcribed.emplace_back(text);
    auto it = table_.find(std::string(text));
    return it == table_.end() ? "[]" : it->second;
  }
  std::vector<std::string> transcribed;

 private:
  std::map<std::string, std::string> table_;
};

// The keys are Windows-1252 text, as the rules receive it: "p\xE3o" is what the UTF-8 line
// "p\xC3\xA3o" becomes. "RJ" transcribes to two spelled letters rather than units.
TablePhoneticRules Rules() {
  return TablePhoneticRules({
      {"casa", "[ k/A/ z/a]"},
      {"p\xE3o", "[ p/A^w]"},
      {"tinta", "[ tch/I^/ t/a]"},
      {"guarda", "[ gw/A/r/ d/a]"},
      {"chuva", "[ x/U/ v/a]"},
      {"RJ", "[ /_r][ /_j]"},
  });
}

using Names = std::map<std::string, int>;

TEST(UnitInventoryTest, CollectsEveryNameTheSynthesizerAsksFor) {
  TablePhoneticRules rules = Rules();
  const Names names = CollectUnitNames(&rules, {"casa", "p\xC3\xA3o", "casa"});
  // $KA and $ZA are counted twice because "casa" is spoken twice; counts are per request, not per
  // distinct line.
  EXPECT_EQ(names, (Names{{"$KA", 2}, {"$ZA", 2}, {"$PACIRC", 1}, {"$AWCIRC", 1}}));
  // The word list is UTF-8; the rules get Windows-1252.
  EXPECT_EQ(rules.transcribed[1], "p\xE3o");
}

TEST(UnitInventoryTest, NamesTooLongForTheIndexGiveTheirFallbackParts) {
  TablePhoneticRules rules = Rules();
  // "$TCHICIRC" has nine characters: the synthesizer asks for "$TCH" and "$ICIRC".
  EXPECT_EQ(CollectUnitNames(&rules, {"tinta"}),
            (Names{{"$TCH", 1}, {"$ICIRC", 1}, {"$TA", 1}}));
}

TEST(UnitInventoryTest, SpeaksEachRunOfAHyphenatedLine) {
  TablePhoneticRules rules = Rules();
  // The hyphen splits the line into two runs, each transcribed on its own. The three names checked
  // come from both runs, so both must have been spoken.
  const Names names = CollectUnitNames(&rules, {"guarda-chuva"});
  EXPECT_EQ(rules.transcribed, (std::vector<std::string>{"guarda", "chuva"}));
  EXPECT_EQ(names.count("$GWA") + names.count("$XU") + names.count("$R"), 3u);
}

class CoverageTest : public ::testing::Test {
 protected:
  // A database of `names`, each unit `length` samples, read back through the
  // synthesizer's own database reader.
  void Build(const std::vector<std::string>& names, size_t length = 500) {
    std::map<std::string, std::vector<uint8_t>> units;
    // Every unit has the same content and `length`; coverage depends only on whether a unit is
    // present and whether any of it survives the cut.
    for (const std::string& name : names) units[name] = std::vector<uint8_t>(length, 150);
    UnitDatabaseBytes bytes;
    std::string err;
    ASSERT_TRUE(BuildUnitDatabase(units, &bytes, &err)) << err;
    // The database lives in the same memory file system that MeasureCoverage reads letter
    // recordings from.
    files_.files["/db/V.IND"] = bytes.index;
    files_.files["/db/V.DIF"] = bytes.samples;
    ASSERT_TRUE(database_.Open(&files_, "/db/V.IND", "/db/V.DIF"));
  }
  CoverageReport Measure(const std::vector<std::string>& lines, SynthTiming timing = {}) {
    // Keeps at most 10 failure descriptions. Letters are looked up under "/data", which holds
    // nothing unless a test adds it.
    return MeasureCoverage(&rules_, &database_, &files_, "/data", timing, lines, 10);
  }

  TablePhoneticRules rules_ = Rules();
  MemoryFileSystem files_;
  DiphoneDatabase database_;
};

TEST_F(CoverageTest, AWordIsCoveredWhenEveryUnitIsThere) {
  Build({"$KA", "$ZA", "$PACIRC", "$AWCIRC"});
  // Two lines have runs to speak; "-" is skipped rather than counted as uncovered.
  const CoverageReport report = Measure({"casa", "p\xC3\xA3o", "-"});
  EXPECT_EQ(report.words, 2);  // "-" has nothing to synthesize
  EXPECT_EQ(report.covered, 2);
  EXPECT_TRUE(report.failures.empty());
  EXPECT_DOUBLE_EQ(report.Share(), 1.0);
}

TEST_F(CoverageTest, AMissingUnitOrANoiseBurstCountsAgainstTheWord) {
  Build({"$KA", "$Z"});  // "$ZA" falls back to "$Z" + "$A", and "$A" is noise
  const CoverageReport report = Measure({"casa"});
  EXPECT_EQ(report.covered, 0);
  ASSERT_EQ(report.failures.size(), 1u);
  // Both faults of the one word appear in its single failure line, joined in the order they
  // occurred.
  EXPECT_NE(report.failures[0].find("unit $ZA not found"), std::string::npos) << report.failures[0];
  EXPECT_NE(report.failures[0].find("noise"), std::string::npos) << report.failures[0];
}

TEST_F(CoverageTest, AUnitCutAwayWholeCountsAgainstTheWord) {
  // 300-sample units, shorter than the 400-sample cut used below.
  Build({"$KA", "$ZA"}, 300);
  // Unstressed "$ZA" loses 400 samples with nothing kept: it plays nothing.
  const CoverageReport cut = Measure({"casa"}, SynthTiming{400, 0, 0});
  EXPECT_EQ(cut.covered, 0);
  ASSERT_EQ(cut.failures.size(), 1u);
  EXPECT_NE(cut.failures[0].find("unit $ZA plays nothing"), std::string::npos) << cut.failures[0];
  // Keeping 200 samples saves it.
  EXPECT_EQ(Measure({"casa"}, SynthTiming{400, 200, 0}).covered, 1);
}

TEST_F(CoverageTest, SpelledLettersNeedTheirRecordings) {
  Build({"$KA"});
  // The letters directory holds only _114.wav, the recording for the "/_r" letter, so only the
  // other spelled letter should be reported.
  files_.directories.insert("/data/som/letras");
  const std::vector<uint8_t> wave = BuildWave8(std::vector<uint8_t>(100, 140), 11025);
  files_.files["/data/som/letras/_114.wav"] = std::string(wave.begin(), wave.end());
  const CoverageReport report = Measure({"RJ"});
  EXPECT_EQ(report.covered, 0);
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_NE(report.failures[0].find("letter _106 not found"), std::string::npos) << report.failures[0];
  // A letter whose recording exists must not appear among the faults.
  EXPECT_EQ(report.failures[0].find("_114"), std::string::npos) << report.failures[0];
}

TEST(SplitLinesTest, DropsLineEndsAndEmptyLines) {
  // The "\r" of "\r\n" is dropped and the empty line between "a" and "b" is skipped.
  EXPECT_EQ(SplitLines("a\r\n\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
}  // namespace pavodin
