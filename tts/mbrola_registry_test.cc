/*
 * Checks that MbrolaRegistry answers only the unnamed value of an MBROLA database key under the
 * local machine, with a string-type value holding the first place where that database is
 * installed. Every other path, root or type must fail and leave the output untouched. The
 * fixture's memory file system is changed between reads, so the tests rely on each read looking at
 * the files anew.
 */
#include "tts/mbrola_registry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pavodin {
namespace {

class MbrolaRegistryTest : public ::testing::Test {
 protected:
  // The registry keeps its default places, the system folders, so "/usr/share/mbrola/br4/br4" is
  // the "<dir>/<name>/<name>" place of br4 in the first of them.
  MbrolaRegistryTest() : registry(&files) { files.files["/usr/share/mbrola/br4/br4"] = "db"; }
  MemoryFileSystem files;
  MbrolaRegistry registry;
};

TEST_F(MbrolaRegistryTest, DatabaseKeysAnswerWithTheInstalledPath) {
  struct Case {
    const char* path;
    const char* expected;  // null: no answer
  } cases[] = {
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\br4\\", "/usr/share/mbrola/br4/br4"},
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\BR4\\", "/usr/share/mbrola/br4/br4"},
      {"software\\tcts\\mbrola\\DATABASES\\Br4\\", "/usr/share/mbrola/br4/br4"},
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\br1\\", nullptr},          // not installed
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\br4\\Path", nullptr},      // a named value
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\br4", nullptr},            // the key without "\"
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\\\", nullptr},             // no name
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\..\\", nullptr},
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\br4/../br4\\", nullptr},
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\x\\br4\\", nullptr},       // a deeper key
      {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\", nullptr},
      {"no backslash at all", nullptr},
      {"", nullptr},
  };
  // Each case starts from "unchanged", so a failed read that still wrote into the output would
  // show.
  for (const Case& c : cases) {
    std::string value = "unchanged";
    const bool found = registry.ReadRegistryString(RegistryRoot::kLocalMachine, c.path, &value);
    EXPECT_EQ(found, c.expected != nullptr) << c.path;
    EXPECT_EQ(value, c.expected ? c.expected : "unchanged") << c.path;
  }
}

TEST_F(MbrolaRegistryTest, OnlyTheLocalMachineAndStringTypeAnswer) {
  std::string value = "unchanged";
  EXPECT_FALSE(registry.ReadRegistryString(RegistryRoot::kCurrentUser, "SOFTWARE\\TCTS\\Mbrola\\databases\\br4\\",
                                           &value));
  // The single byte 9 is a marker: a refused read must leave the vector exactly as it was.
  std::vector<uint8_t> bytes{9};
  EXPECT_FALSE(registry.ReadRegistryValue(RegistryRoot::kLocalMachine, "SOFTWARE\\TCTS\\Mbrola\\databases\\br4\\",
                                          kRegExpandSz, &bytes));
  EXPECT_EQ(bytes, std::vector<uint8_t>{9});
  ASSERT_TRUE(registry.ReadRegistryValue(RegistryRoot::kLocalMachine, "SOFTWARE\\TCTS\\Mbrola\\databases\\br4\\",
                                         kRegSz, &bytes));
  const std::string expected = "/usr/share/mbrola/br4/br4";
  // The 25 bytes of the path come back as 26 because a string value keeps its terminating NUL.
  ASSERT_EQ(bytes.size(), expected.size() + 1);  // with its NUL
  EXPECT_EQ(bytes.back(), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end() - 1), expected);
  // The string read at the start was refused, so it must still hold its marker after the later
  // byte reads.
  EXPECT_EQ(value, "unchanged");
}

TEST_F(MbrolaRegistryTest, OtherPlacesAreLookedAtInOrder) {
  // Only br3 is installed here, in two folders, so the order of the search decides which path
  // answers.
  files.files.clear();
  files.files["/usr/local/share/mbrola/br3/br3"] = "db";
  files.files["/usr/share/mbrola/br3"] = "db";  // the older flat layout comes first
  std::string value;
  // "BR3" is looked for as "br3"; with both files present, the flat place in the first folder wins
  // over the nested place in a later folder, because folders are tried before layouts.
  ASSERT_TRUE(registry.ReadRegistryString(RegistryRoot::kLocalMachine, "SOFTWARE\\TCTS\\Mbrola\\databases\\BR3\\",
                                          &value));
  EXPECT_EQ(value, "/usr/share/mbrola/br3");
  // Once the first folder's file is gone, the search goes on to the later folder's nested place.
  files.files.erase("/usr/share/mbrola/br3");
  ASSERT_TRUE(registry.ReadRegistryString(RegistryRoot::kLocalMachine, "SOFTWARE\\TCTS\\Mbrola\\databases\\BR3\\",
                                          &value));
  EXPECT_EQ(value, "/usr/local/share/mbrola/br3/br3");
}

}  // namespace
}  // namespace pavodin
