/*
 * Tests SuiteConfig against an in-memory file system. They cover where KELDAM.INI is looked for
 * and under which spellings, how the "@" marker is expanded, how overrides win over the file, and
 * how a configured path is mapped. The paths given make /cfg the configuration directory, /start
 * the starting one and /data the data one.
 */
#include "platform/suite_config.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

class SuiteConfigTest : public ::testing::Test {
 protected:
  // Each call builds a fresh SuiteConfig over the shared `files`. The file is read on every
  // lookup, so files added later are seen by a configuration made earlier.
  SuiteConfig Make() { return SuiteConfig(&files, SuitePaths{"/cfg", "/data", "/start", "/home/ana/.config/pavodin"}); }
  MemoryFileSystem files;
};

TEST_F(SuiteConfigTest, ExpandsTheProgramDirectoryMarker) {
  struct Case {
    const char* pgm;  // PGMKELDAM, nullptr: absent
    const char* value;
    const char* expected;
  } cases[] = {
      {"c:\\tarmil", "@\\som\\", "c:\\tarmil\\som\\"},
      {"", "@\\som\\", "/start\\som\\"},
      {nullptr, "@\\som\\", "/start\\som\\"},
      {"@x", "@\\som", "/start\\som"},               // PGMKELDAM beginning with "@"
      {"c:\\tarmil", "x@\\y", "xc:\\tarmil\\y"},
      {"c:\\tarmil", "a@b", "a@b"},                  // "@" not followed by a backslash stays
      {"c:\\tarmil", "@som", "c:\\tarmilsom"},       // inserted without a backslash
      {"c:\\tarmil", "@@x", "c:\\tarmil@x"},         // only the leading one
      {"c:\\@\\q", "@\\a", "c:\\@\\q\\a"},           // inserted text is not searched again
      {"c:\\tarmil", "a@\\b@\\c", "ac:\\tarmil\\bc:\\tarmil\\c"},
  };
  for (const Case& c : cases) {
    std::string ini = "[KELDAM]\n";
    if (c.pgm) ini += std::string("PGMKELDAM=") + c.pgm + "\n";
    ini += std::string("[PAVODIN]\nDIRPAVODIN=") + c.value + "\n";
    // Each case replaces the whole file, so no PGMKELDAM line is carried over from the case
    // before.
    files.files["/cfg/KELDAM.INI"] = ini;
    EXPECT_EQ(Make().ReadSuiteSetting("PAVODIN", "DIRPAVODIN"), c.expected) << c.value;
  }
}

TEST_F(SuiteConfigTest, LooksInTheConfigDirectoryThenTheStartingDirectory) {
  SuiteConfig config = Make();
  EXPECT_EQ(config.ReadSuiteSetting("PAVODIN", "DIRPAVODIN"), "");  // no file anywhere

  files.files["/start/KELDAM.INI"] = "[KELDAM]\nEDITOR=vi\n[VIDEO]\nFONTE=X\n";
  // Only the starting directory's copy exists, and an empty section reads [KELDAM].
  EXPECT_EQ(config.ReadSuiteSetting("", "EDITOR"), "vi");  // empty section: KELDAM
  // The console's keys come from the configuration directory's copy only.
  EXPECT_FALSE(config.ReadConfigDirSetting("VIDEO", "FONTE", 79).has_value());

  // The lower-case name in the configuration directory is found by the second candidate name, and
  // it now wins over the copy in /start.
  files.files["/cfg/keldam.ini"] = "[KELDAM]\nEDITOR=nano\n[VIDEO]\nFONTE=Y\n";
  EXPECT_EQ(config.ReadSuiteSetting("KELDAM", "EDITOR"), "nano");
  EXPECT_EQ(config.ReadConfigDirSetting("VIDEO", "FONTE", 79), "Y");
}

TEST_F(SuiteConfigTest, AnOverrideReplacesTheFilesValueForTheRun) {
  SuiteConfig config = Make();
  config.Override("servfala", "TipoSapi", "5");
  // Names match whatever their case, and the override answers even though no file exists.
  EXPECT_EQ(config.ReadSuiteSetting("SERVFALA", "TIPOSAPI"), "5");  // no file at all
  files.files["/cfg/KELDAM.INI"] = "[KELDAM]\nPGMKELDAM=c:\\p\n[SERVFALA]\nTIPOSAPI=3\nVOZ=2\n";
  EXPECT_EQ(config.ReadSuiteSetting("SERVFALA", "TIPOSAPI"), "5");
  EXPECT_EQ(config.ReadSuiteSetting("SERVFALA", "VOZ"), "2");
  config.Override("PAVODIN", "DIRPAVODIN", "@\\som");
  // The override's value is "@"-expanded with PGMKELDAM taken from the file.
  EXPECT_EQ(config.ReadSuiteSetting("PAVODIN", "DIRPAVODIN"), "c:\\p\\som");
}

TEST_F(SuiteConfigTest, MapsConfiguredPathsOntoTheDataDirectory) {
  // Expected: the file name under the data directory, with the Windows directory dropped.
  EXPECT_EQ(Make().MapPath("c:\\tarmil\\fenditra.ini"), "/data/fenditra.ini");
}

}  // namespace
}  // namespace pavodin
