/*
 * Tests both file systems: how directories are found and listed, how nested folders are made, and
 * the refusal to read or write anything but regular files. Each disk test works in a fresh folder
 * from mkdtemp and removes what it made at its end.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pavodin {
namespace {

TEST(MemoryFileSystem, DirectoriesAreWhereFilesOrNamedDirectoriesAre) {
  MemoryFileSystem fs;
  fs.files["/d/som/letras/_65.wav"] = "x";
  fs.files["/d/som/letras/_66.WAV"] = "y";
  // This shares the start of "/d/som" but lies beside it, so a directory is found only when a "/"
  // follows its name; it lists in "/d" as a plain name.
  fs.files["/d/somx"] = "z";
  fs.directories.insert("/d/vazio");
  EXPECT_TRUE(fs.DirectoryExists("/d/som"));
  EXPECT_TRUE(fs.DirectoryExists("/d/som/letras/"));
  EXPECT_TRUE(fs.DirectoryExists("/d/vazio"));
  EXPECT_FALSE(fs.DirectoryExists("/d/so"));
  EXPECT_FALSE(fs.DirectoryExists("/d/som/letras/_65.wav"));
  std::vector<std::string> names = fs.ListDirectory("/d");
  std::sort(names.begin(), names.end());
  // "/d" lists each name just below it once: "som" stands for its two files, and "vazio" comes
  // from `directories` alone.
  EXPECT_EQ(names, (std::vector<std::string>{"som", "somx", "vazio"}));
  names = fs.ListDirectory("/d/som/letras/");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"_65.wav", "_66.WAV"}));
  EXPECT_TRUE(fs.ListDirectory("/nada").empty());
}

TEST(DiskFileSystem, ListsAndTellsDirectoriesFromFiles) {
  DiskFileSystem fs;
  char tmpl[] = "/tmp/pavodin-fs-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  std::string err;
  // The file is made through the writer that every save uses, so the exact listing below also
  // shows that no temporary file is left beside it.
  ASSERT_TRUE(fs.WriteFileAtomic(dir + "/A.wav", "x", &err)) << err;
  EXPECT_TRUE(fs.DirectoryExists(dir));
  EXPECT_TRUE(fs.DirectoryExists(dir + "/"));
  EXPECT_FALSE(fs.DirectoryExists(dir + "/A.wav"));
  EXPECT_FALSE(fs.FileExists(dir));
  EXPECT_EQ(fs.ListDirectory(dir), std::vector<std::string>{"A.wav"});
  std::remove((dir + "/A.wav").c_str());
  ::rmdir(dir.c_str());
}

TEST(DiskFileSystem, MakesMissingFoldersOnTheWay) {
  DiskFileSystem fs;
  char tmpl[] = "/tmp/pavodin-fs-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  std::string err;
  ASSERT_TRUE(fs.MakeDirectories(dir + "/a/b/c/", &err)) << err;
  EXPECT_TRUE(fs.DirectoryExists(dir + "/a/b/c"));
  EXPECT_TRUE(fs.MakeDirectories(dir + "/a/b", &err)) << "an existing folder is fine: " << err;
  ASSERT_TRUE(fs.WriteFileAtomic(dir + "/a/f", "x", &err)) << err;
  // A regular file where a folder must go fails the whole call, and the message names the file
  // that is in the way.
  EXPECT_FALSE(fs.MakeDirectories(dir + "/a/f/g", &err)) << "a file is in the way";
  EXPECT_NE(err.find(dir + "/a/f"), std::string::npos) << err;
  std::remove((dir + "/a/f").c_str());
  // These go innermost first, since rmdir removes only empty folders; the empty suffix removes the
  // temporary folder itself.
  for (const char* d : {"/a/b/c", "/a/b", "/a", ""}) ::rmdir((dir + d).c_str());
}

// Opening a FIFO for reading waits for a writer: it must be refused before.
TEST(DiskFileSystem, ReadsOnlyRegularFilesAndNeverWaitsOnAFifo) {
  DiskFileSystem fs;
  char tmpl[] = "/tmp/pavodin-fs-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  ASSERT_EQ(::mkfifo((dir + "/fifo.txt").c_str(), 0600), 0);
  // The link's target is relative to the link's own folder, so it leads to the FIFO: reading
  // follows the link and still refuses what lies at its end.
  ASSERT_EQ(::symlink("fifo.txt", (dir + "/link.txt").c_str()), 0);
  ::alarm(20);  // a wait here would otherwise last for ever
  // The temporary folder is a directory and /dev/null a device; both are refused in the same way
  // as the FIFO.
  for (const std::string& name : {dir + "/fifo.txt", dir + "/link.txt", dir, std::string("/dev/null")}) {
    std::string contents = "unchanged", err;
    EXPECT_FALSE(fs.ReadFile(name, &contents, &err)) << name;
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
  }
  ::alarm(0);
  EXPECT_EQ(fs.KindOf(dir + "/fifo.txt"), FileKind::kOther);
  EXPECT_EQ(fs.KindOf(dir + "/link.txt"), FileKind::kOther);
  EXPECT_EQ(fs.KindOf(dir), FileKind::kDirectory);
  EXPECT_EQ(fs.KindOf(dir + "/nada"), FileKind::kMissing);
  std::remove((dir + "/fifo.txt").c_str());
  std::remove((dir + "/link.txt").c_str());
  ::rmdir(dir.c_str());
}

TEST(MemoryFileSystem, SpecialFilesAreNeitherReadNorWritten) {
  MemoryFileSystem fs;
  fs.special.insert("/d/fifo");
  fs.files["/d/pasta/a"] = "x";
  std::string contents, err;
  EXPECT_FALSE(fs.ReadFile("/d/fifo", &contents, &err));
  EXPECT_FALSE(fs.WriteFileAtomic("/d/fifo", "x", &err));
  // A name counts as a directory because a file lies under it, so it cannot be written; the size
  // check below shows no entry was added.
  EXPECT_FALSE(fs.WriteFileAtomic("/d/pasta", "x", &err));
  EXPECT_EQ(fs.files.size(), 1u);
  EXPECT_EQ(fs.KindOf("/d/fifo"), FileKind::kOther);
  EXPECT_EQ(fs.KindOf("/d/pasta"), FileKind::kDirectory);
  EXPECT_EQ(fs.KindOf("/d/pasta/a"), FileKind::kRegular);
  EXPECT_EQ(fs.KindOf("/d/b"), FileKind::kMissing);
}

TEST(MemoryFileSystem, MadeFoldersExistEmpty) {
  MemoryFileSystem fs;
  EXPECT_TRUE(fs.MakeDirectories("/home/ana/.config/pavodin/", nullptr));
  EXPECT_TRUE(fs.DirectoryExists("/home/ana/.config/pavodin"));
  EXPECT_TRUE(fs.DirectoryExists("/home"));
  EXPECT_TRUE(fs.ListDirectory("/home/ana/.config/pavodin").empty());
}

}  // namespace
}  // namespace pavodin
