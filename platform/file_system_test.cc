#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pavodin {
namespace {

TEST(MemoryFileSystem, DirectoriesAreWhereFilesOrNamedDirectoriesAre) {
  MemoryFileSystem fs;
  fs.files["/d/som/letras/_65.wav"] = "x";
  fs.files["/d/som/letras/_66.WAV"] = "y";
  fs.files["/d/somx"] = "z";
  fs.directories.insert("/d/vazio");
  EXPECT_TRUE(fs.DirectoryExists("/d/som"));
  EXPECT_TRUE(fs.DirectoryExists("/d/som/letras/"));
  EXPECT_TRUE(fs.DirectoryExists("/d/vazio"));
  EXPECT_FALSE(fs.DirectoryExists("/d/so"));
  EXPECT_FALSE(fs.DirectoryExists("/d/som/letras/_65.wav"));
  std::vector<std::string> names = fs.ListDirectory("/d");
  std::sort(names.begin(), names.end());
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
  ASSERT_TRUE(fs.WriteFileAtomic(dir + "/A.wav", "x", &err)) << err;
  EXPECT_TRUE(fs.DirectoryExists(dir));
  EXPECT_TRUE(fs.DirectoryExists(dir + "/"));
  EXPECT_FALSE(fs.DirectoryExists(dir + "/A.wav"));
  EXPECT_FALSE(fs.FileExists(dir));
  EXPECT_EQ(fs.ListDirectory(dir), std::vector<std::string>{"A.wav"});
  std::remove((dir + "/A.wav").c_str());
  ::rmdir(dir.c_str());
}

}  // namespace
}  // namespace pavodin
