/*
 * Checks the case-insensitive lookup directly and through AnyCaseFileSystem, over in-memory file
 * systems.
 */
#include "speech/recorded_files.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

TEST(RecordedFilesTest, FoundWhateverTheLetterCaseOfTheName) {
  MemoryFileSystem files;
  files.files["/som/PVOK.WAV"] = "RIFF";
  files.files["/som/_Marco.wav"] = "RIFF";
  files.files["/som/_marco.wav"] = "RIFF";
  // A directory whose name matches a search must not be returned as a recording.
  files.directories.insert("/som/pvinic.wav");  // a folder, not a recording
  struct Case {
    const char* name;
    std::optional<std::string> path;
  } cases[] = {
      {"PVOK.WAV", "/som/PVOK.WAV"},
      {"pvok.wav", "/som/PVOK.WAV"},
      {"_marco.wav", "/som/_marco.wav"},  // the exact name wins
      {"_MARCO.wav", "/som/_Marco.wav"},  // otherwise the first listed
      {"PVINIC.wav", std::nullopt},
      {"PVFIM.wav", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FindRecordedFile(&files, "/som/", c.name), c.path) << c.name;
  // A directory with no entries finds nothing.
  EXPECT_EQ(FindRecordedFile(&files, "/nowhere/", "pvok.wav"), std::nullopt);
}

TEST(RecordedFilesTest, ReadersOpeningFilesThemselvesFindThemToo) {
  MemoryFileSystem disk;
  disk.files["/som/_Vinte.WAV"] = "vinte";
  AnyCaseFileSystem files(&disk);
  std::string contents;
  // "_Vinte.WAV" is read when asked for as "_vinte.wav".
  EXPECT_TRUE(files.ReadFile("/som/_vinte.wav", &contents, nullptr));
  EXPECT_EQ(contents, "vinte");
  EXPECT_TRUE(files.FileExists("/som/_VINTE.wav"));
  std::string err;
  EXPECT_FALSE(files.ReadFile("/som/_trinta.wav", &contents, &err));
  // Case is folded only in the name; "/outra/" holds no files.
  EXPECT_FALSE(files.FileExists("/outra/_vinte.wav"));
}

}  // namespace
}  // namespace pavodin
