/*
 * Tests, on real files in a per-process temporary directory, that OpenFileOutput shows nothing new
 * under the target's name until Commit and leaves no temporary file when dropped. They also check
 * that it refuses names that are not regular files, and how it sets the mode. Last, they check
 * that the standard-output variant rewrites only when standard output is a regular file not opened
 * for appending. The fixture creates the directory before each test and removes it after. Its
 * helpers read a file whole, list the directory and append text.
 */
#include "platform/streaming_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pavodin {
namespace {

class StreamingOutputTest : public ::testing::Test {
 protected:
  // The process id keeps runs that share the test temporary directory from using the same folder.
  StreamingOutputTest() : dir(::testing::TempDir() + "streaming_output_" + std::to_string(getpid())) {
    std::filesystem::create_directories(dir);
  }
  ~StreamingOutputTest() override { std::filesystem::remove_all(dir); }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Names are sorted so that comparisons do not depend on the directory's listing order.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool Append(StreamingOutput* out, const std::string& text) {
    std::string error;
    return out->Append(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &error);
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }

  std::string dir;
};

TEST_F(StreamingOutputTest, TheFileAppearsWholeOnCommitAndNotAtAllWithout) {
  const std::string path = dir + "/fala.wav";
  std::ofstream(path) << "antes";
  std::string error;
  {
    std::unique_ptr<StreamingOutput> out = OpenFileOutput(path, &error);
    ASSERT_NE(out, nullptr) << error;
    ASSERT_TRUE(Append(out.get(), "HEADxyz"));
    ASSERT_TRUE(out->Rewrite(0, reinterpret_cast<const uint8_t*>("RIFF"), 4));
    // Being written: the old file is still the one under the name.
    EXPECT_EQ(Contents(path), "antes");
    // The old fala.wav and the hidden temporary file being written.
    EXPECT_EQ(Entries().size(), 2u);
  }
  // Dropped without Commit: the old file is untouched and nothing is left.
  EXPECT_EQ(Contents(path), "antes");
  // The destructor removed the temporary file, so only the original name remains.
  EXPECT_EQ(Entries(), std::vector<std::string>{"fala.wav"});

  std::unique_ptr<StreamingOutput> out = OpenFileOutput(path, &error);
  ASSERT_NE(out, nullptr) << error;
  ASSERT_TRUE(Append(out.get(), "HEADxyz"));
  ASSERT_TRUE(out->Rewrite(0, reinterpret_cast<const uint8_t*>("RIFF"), 4));
  ASSERT_TRUE(out->Commit(&error)) << error;
  out.reset();
  // Rewrite replaced the first four bytes of "HEADxyz" after they had been appended, and the
  // committed file replaced "antes" whole.
  EXPECT_EQ(Contents(path), "RIFFxyz");
  EXPECT_EQ(Entries(), std::vector<std::string>{"fala.wav"});
}

TEST_F(StreamingOutputTest, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
  const std::string fifo = dir + "/fifo", folder = dir + "/pasta", socket_path = dir + "/sock";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directories(folder);
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
  // Binding creates the socket's file in the directory, which the loop below must refuse.
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string link_to_fifo = dir + "/link";
  // The link leads to the FIFO, so the refusal has to look through links.
  std::filesystem::create_symlink(fifo, link_to_fifo);

  for (const std::string& path : {fifo, folder, socket_path, link_to_fifo, std::string("/dev/null")}) {
    std::string error;
    EXPECT_EQ(OpenFileOutput(path, &error), nullptr) << path;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << path << ": " << error;
  }
  close(s);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_socket(socket_path));
  EXPECT_TRUE(std::filesystem::is_symlink(link_to_fifo));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  // No refusal left a temporary file behind, and none of the refused names was changed or removed.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"fifo", "link", "pasta", "sock"}));

  std::string error;
  // The path names a regular file in a directory that does not exist, so creating the temporary
  // file beside it fails instead.
  EXPECT_EQ(OpenFileOutput(dir + "/no/such/folder/fala.wav", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(StreamingOutputTest, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  struct Case {
    mode_t umask;
    mode_t old_mode;  // 0: no file there before
    mode_t expected;
  };
  // A new file gets 0666 less the umask (022 gives 0644, 027 gives 0640). A replaced one keeps its
  // old mode, even 0664 under umask 077.
  const Case cases[] = {{022, 0, 0644}, {077, 0, 0600}, {027, 0, 0640}, {022, 0600, 0600}, {077, 0664, 0664}};
  for (const Case& c : cases) {
    const std::string path = dir + "/fala.wav";
    std::filesystem::remove(path);
    if (c.old_mode != 0) {
      std::ofstream(path) << "antes";
      chmod(path.c_str(), c.old_mode);
    }
    // The umask only has to be in force while OpenFileOutput runs, and it is put back before any
    // assertion can leave the loop.
    const mode_t before = umask(c.umask);
    std::string error;
    std::unique_ptr<StreamingOutput> out = OpenFileOutput(path, &error);
    umask(before);
    ASSERT_NE(out, nullptr) << error;
    ASSERT_TRUE(Append(out.get(), "novo"));
    ASSERT_TRUE(out->Commit(&error)) << error;
    EXPECT_EQ(ModeOf(path), c.expected) << std::oct << "umask " << c.umask << ", old " << c.old_mode;
  }
}

// Runs `body` with standard output on `fd`.
template <typename Body>
void WithStandardOutput(int fd, Body body) {
  // Text buffered by stdio is flushed first, so it reaches the real standard output and not the
  // file or pipe swapped in.
  fflush(stdout);
  // The duplicate keeps the real standard output open so it can be restored after body.
  const int saved = dup(STDOUT_FILENO);
  dup2(fd, STDOUT_FILENO);
  body();
  dup2(saved, STDOUT_FILENO);
  close(saved);
}

TEST_F(StreamingOutputTest, StandardOutputIsRewrittenOnlyWhereItCanBe) {
  // A regular file, with something before the output: the header written
  // first is found where the output began.
  const std::string path = dir + "/saida";
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Two bytes before the output put its start at offset 2 in the file.
  ASSERT_EQ(write(fd, "ab", 2), 2);
  bool rewritten = false;
  WithStandardOutput(fd, [&] {
    std::unique_ptr<StreamingOutput> out = OpenStandardOutput();
    Append(out.get(), "....data");
    // Append wrote "....data" at file offsets 2 to 9, so rewriting offset 0 of the output puts
    // "HEAD" over bytes 2 to 5, giving "abHEADdata".
    rewritten = out->Rewrite(0, reinterpret_cast<const uint8_t*>("HEAD"), 4);
    std::string error;
    out->Commit(&error);
  });
  close(fd);
  EXPECT_TRUE(rewritten);
  EXPECT_EQ(Contents(path), "abHEADdata");

  // Opened for appending, or a pipe: the first bytes stay.
  fd = open(path.c_str(), O_WRONLY | O_APPEND);
  WithStandardOutput(fd, [&] {
    std::unique_ptr<StreamingOutput> out = OpenStandardOutput();
    Append(out.get(), "++");
    rewritten = out->Rewrite(0, reinterpret_cast<const uint8_t*>("X"), 1);
  });
  close(fd);
  // In append mode the constructor leaves start_ at -1, so Rewrite refuses and "++" is only added
  // at the end.
  EXPECT_FALSE(rewritten);
  EXPECT_EQ(Contents(path), "abHEADdata++");

  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  WithStandardOutput(pipe_fds[1], [&] {
    std::unique_ptr<StreamingOutput> out = OpenStandardOutput();
    Append(out.get(), "pipe");
    rewritten = out->Rewrite(0, reinterpret_cast<const uint8_t*>("X"), 1);
  });
  close(pipe_fds[1]);
  char got[8] = {};
  // The pipe holds only the 4 appended bytes. The rest of got stays zero, so it reads as a string.
  EXPECT_EQ(read(pipe_fds[0], got, sizeof got), 4);
  close(pipe_fds[0]);
  EXPECT_FALSE(rewritten);
  EXPECT_STREQ(got, "pipe");
}

}  // namespace
}  // namespace pavodin
