/*
 * Tests of the atomic writer against a real folder, made fresh for each test under /tmp and
 * removed afterward. They save through DiskFileSystem's WriteFileAtomic and OpenWriter, or call
 * OpenAtomicFileWriter directly. Each test then checks the contents, permission bits, owners and
 * the folder's listing. Forked children act as other processes: one is killed mid-save and one is
 * left running, so that leftover removal can be checked against a writer that is still alive.
 */
#include "platform/atomic_file_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace pavodin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

class AtomicFileWriterTest : public ::testing::Test {
 protected:
  AtomicFileWriterTest() {
    char pattern[] = "/tmp/pavodin-save-XXXXXX";
    // mkdtemp fills in the X's of the pattern in place; dir_ copies the result before the array
    // goes out of scope.
    dir_ = ::mkdtemp(pattern);
  }
  // Removes the folder with everything left in it, leftovers included.
  ~AtomicFileWriterTest() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // Sorted so that listings compare by value whatever order the folder returns them in.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static void Put(const std::string& path, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed by the end of the statement.
    std::ofstream(path, std::ios::binary) << text;
  }

  // A writer of `name` started in a child process, which is then killed in
  // the middle of its save, as kill -9 would.
  void KilledInTheMiddle(const std::string& name) {
    // SIGKILL skips every destructor, so the child's temporary stays with half a document. Its pid
    // no longer exists once waitpid has reaped it.
    const pid_t child = ::fork();
    if (child == 0) {
      std::string err;
      std::unique_ptr<FileWriter> writer = OpenAtomicFileWriter(Path(name), &err);
      if (writer) writer->Write("half a document", &err);
      ::raise(SIGKILL);
      ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }

  // The temporary files of saves of `name` in the folder.
  std::vector<std::string> Leftovers(const std::string& name) const {
    // A bare name gives a bare prefix, which is compared with the bare file names the listing
    // returns.
    const std::string prefix = TemporaryNamePrefix(name);
    std::vector<std::string> found;
    for (const std::string& n : Names())
      if (n.compare(0, prefix.size(), prefix) == 0) found.push_back(n);
    return found;
  }

  std::string dir_;
  DiskFileSystem files_;
};

// What a name is, for "nothing changed" checks: its type, inode and mode.
std::string Identity(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return "missing";
  // The string is mode, inode and size; replacing or rewriting the name changes at least one of
  // them.
  return std::to_string(st.st_mode) + "/" + std::to_string(st.st_ino) + "/" + std::to_string(st.st_size);
}

TEST_F(AtomicFileWriterTest, NamesThatAreNotFilesAreRefusedAndLeftAsTheyAre) {
  struct Kind {
    const char* name;
    std::function<bool(const std::string&)> make;
    const char* why;
  } kinds[] = {
      {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }, "folder"},
      {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "FIFO"},
      {"socket",
       [](const std::string& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         // Copies at most one byte less than sun_path, so the zeroed last byte ends the string.
         p.copy(addr.sun_path, sizeof addr.sun_path - 1);
         // The bound socket's file stays in the folder after the descriptor closes.
         const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
         ::close(fd);
         return bound;
       },
       "socket"},
      {"device-link", [](const std::string& p) { return ::symlink("/dev/null", p.c_str()) == 0; }, "device"},
      {"device",
       [](const std::string& p) {
         // Only root may make a device; others meet one through the link above.
         return ::geteuid() != 0 || ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
       },
       "device"},
      {"link-to-nothing", [](const std::string& p) { return ::symlink("nowhere", p.c_str()) == 0; }, "nothing"},
      {"link-to-folder", [this](const std::string& p) { return ::symlink(dir_.c_str(), p.c_str()) == 0; },
       "folder"},
  };
  for (const Kind& kind : kinds) {
    const std::string path = Path(kind.name);
    ASSERT_TRUE(kind.make(path)) << kind.name;
    if (Identity(path) == "missing") continue;  // the device, when not root
    const std::string before = Identity(path);
    const std::vector<std::string> names = Names();
    std::string err;
    // Each kind is refused twice, once by a whole save and once by opening a writer, and err must
    // name both the path and the reason.
    EXPECT_FALSE(files_.WriteFileAtomic(path, "document", &err)) << kind.name;
    EXPECT_THAT(err, HasSubstr(path)) << kind.name;
    EXPECT_THAT(err, HasSubstr(kind.why)) << kind.name;
    EXPECT_EQ(Identity(path), before) << kind.name;
    // Compared with the listing taken before the save, so neither a temporary nor a new file may
    // appear.
    EXPECT_EQ(Names(), names) << kind.name << ": nothing is left beside it";
    err.clear();
    EXPECT_EQ(files_.OpenWriter(path, &err), nullptr) << kind.name;
    EXPECT_FALSE(err.empty()) << kind.name;
  }
  // The save through the link to /dev/null wrote nothing into the device.
  EXPECT_EQ(Contents("/dev/null"), "");
}

TEST_F(AtomicFileWriterTest, AFileAndAFileLinkedToAreReplacedKeepingTheirPermissions) {
  // Under umask 022 a new file would be 0644, so the 0600 and 0640 checked below can only come
  // from the old files.
  const mode_t old_umask = ::umask(022);
  Put(Path("carta.docx"), "old");
  ::chmod(Path("carta.docx").c_str(), 0600);
  Put(Path("real.pdf"), "old");
  ::chmod(Path("real.pdf").c_str(), 0640);
  ASSERT_EQ(::symlink("real.pdf", Path("link.pdf").c_str()), 0);
  std::string err;
  EXPECT_TRUE(files_.WriteFileAtomic(Path("carta.docx"), "new docx", &err)) << err;
  EXPECT_TRUE(files_.WriteFileAtomic(Path("link.pdf"), "new pdf", &err)) << err;
  ::umask(old_umask);
  EXPECT_EQ(Contents(Path("carta.docx")), "new docx");
  EXPECT_EQ(Contents(Path("real.pdf")), "new pdf");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.pdf"))) << "the link still leads to the file";
  struct stat st;
  ASSERT_EQ(::stat(Path("carta.docx").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "a private document stays private";
  ASSERT_EQ(::stat(Path("real.pdf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Only the three names remain: no temporary is left, and the link was not replaced by a plain
  // file.
  EXPECT_THAT(Names(), ElementsAre("carta.docx", "link.pdf", "real.pdf"));
}

TEST_F(AtomicFileWriterTest, ANewFileGetsWhatTheUmaskLeaves) {
  const struct {
    mode_t umask;
    mode_t mode;
  } cases[] = {{077, 0600}, {022, 0644}, {002, 0664}, {027, 0640}};
  for (const auto& c : cases) {
    const std::string path = Path("novo-" + std::to_string(c.umask));
    const mode_t old_umask = ::umask(c.umask);
    std::string err;
    const bool saved = files_.WriteFileAtomic(path, "x", &err);
    ::umask(old_umask);
    ASSERT_TRUE(saved) << err;
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode) << "umask " << c.umask;
  }
}

TEST_F(AtomicFileWriterTest, WhileWritingOnlyTheOwnerCanReadTheTemporaryFile) {
  Put(Path("carta.docx"), "old");
  ::chmod(Path("carta.docx").c_str(), 0600);
  // With umask 0 a new file would be 0666; the temporary must still have no group or other bits.
  const mode_t old_umask = ::umask(0);
  std::string err;
  std::unique_ptr<FileWriter> writer = files_.OpenWriter(Path("carta.docx"), &err);
  ::umask(old_umask);
  ASSERT_TRUE(writer) << err;
  ASSERT_TRUE(writer->Write("secret", &err));
  const std::vector<std::string> temps = Leftovers("carta.docx");
  // The writer is open and not committed, so its temporary is the only name with the prefix.
  ASSERT_EQ(temps.size(), 1u);
  struct stat st;
  ASSERT_EQ(::stat(Path(temps[0]).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(AtomicFileWriterTest, AReplacedFileKeepsItsOwnerWhenRootSaves) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  Put(Path("carta.docx"), "old");
  ASSERT_EQ(::chown(Path("carta.docx").c_str(), 65534, 65534), 0);
  ::chmod(Path("carta.docx").c_str(), 0604);
  std::string err;
  ASSERT_TRUE(files_.WriteFileAtomic(Path("carta.docx"), "new", &err)) << err;
  struct stat st;
  ASSERT_EQ(::stat(Path("carta.docx").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST_F(AtomicFileWriterTest, TheLongestNamesCanBeSaved) {
  std::string accented;  // 255 bytes, most of them two-byte characters
  while (accented.size() < 248) accented += "\xC3\xA7";
  const std::string names[] = {std::string(250, 'a') + ".docx", accented + "xy.docx"};
  for (const std::string& name : names) {
    ASSERT_EQ(name.size(), 255u);
    std::string err;
    std::unique_ptr<FileWriter> writer = files_.OpenWriter(Path(name), &err);
    ASSERT_TRUE(writer) << err;
    const std::vector<std::string> temps = Leftovers(name);
    ASSERT_EQ(temps.size(), 1u);
    // 1 + 24 + 1 + 8 + 1 bytes of prefix, then the pid, the serial and the 12-byte suffix: the
    // length stays the same for any name.
    EXPECT_LE(temps[0].size(), 80u);
    EXPECT_THAT(temps[0], HasSubstr(".pavodin-tmp"));
    // In the accented name byte 24 starts a character, so the cut stays at 24 and covers these
    // first 20 bytes.
    EXPECT_THAT(temps[0], HasSubstr(name.substr(0, 20))) << "a person can tell whose it is";
    ASSERT_TRUE(writer->Write("doc", &err) && writer->Commit(&err)) << err;
    EXPECT_EQ(Contents(Path(name)), "doc");
  }
  EXPECT_THAT(Names(), UnorderedElementsAreArray(names));
}

TEST_F(AtomicFileWriterTest, TheNextSaveRemovesWhatAKilledSaveOfTheSameNameLeft) {
  // A save of the same name still running in another process.
  int go_on[2], ready[2];
  ASSERT_EQ(::pipe(go_on), 0);
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t living = ::fork();
  // The child opens a writer, reports through ready, then blocks reading go_on until the parent
  // closes its end.
  if (living == 0) {
    ::close(go_on[1]);
    ::close(ready[0]);
    std::string err;
    std::unique_ptr<FileWriter> writer = OpenAtomicFileWriter(Path("carta.docx"), &err);
    char c = 'r';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(go_on[0], &c, 1);
    ::_exit(0);  // gone without committing or cleaning up
  }
  ::close(go_on[0]);
  ::close(ready[1]);
  // Should a check fail, the living writer goes too.
  struct Reap {
    pid_t pid;
    // Runs on every way out of the test, including an ASSERT's early return, so no child outlives
    // it.
    ~Reap() {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  } reap{living};
  char c;
  // Once this byte arrives, the living writer's temporary exists and is locked.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  KilledInTheMiddle("carta.docx");
  KilledInTheMiddle("outra.docx");
  // carta.docx has two: the living writer's and the killed writer's.
  ASSERT_EQ(Leftovers("carta.docx").size(), 2u) << "a save in progress is not a leftover";
  ASSERT_EQ(Leftovers("outra.docx").size(), 1u);

  std::string err;
  ASSERT_TRUE(files_.WriteFileAtomic(Path("carta.docx"), "new", &err)) << err;
  // This save's own temporary was renamed into place, so the one left is the living writer's.
  EXPECT_EQ(Leftovers("carta.docx").size(), 1u) << "the dead one is gone, the living one's is kept";
  EXPECT_EQ(Leftovers("outra.docx").size(), 1u) << "another document's leftover is not this save's to judge";

  ::close(go_on[1]);
  ::waitpid(living, nullptr, 0);
  ::close(ready[0]);
  // Closing go_on lets the child's read return end of file. The child exits without cleaning up,
  // and waitpid reaps it, so its pid is gone and this save removes its temporary.
  ASSERT_TRUE(files_.WriteFileAtomic(Path("carta.docx"), "newer", &err)) << err;
  EXPECT_TRUE(Leftovers("carta.docx").empty());
  EXPECT_EQ(Contents(Path("carta.docx")), "newer");
}

TEST_F(AtomicFileWriterTest, AStreamShowsNothingUntilCommittedAndMayPatchWhatItWrote) {
  std::string err;
  {
    // Dropped at the end of this block without a commit, which must remove its temporary.
    std::unique_ptr<FileWriter> writer = files_.OpenWriter(Path("fala.wav"), &err);
    ASSERT_TRUE(writer) << err;
    ASSERT_TRUE(writer->Write("RIFF????WAVE", &err));
    EXPECT_FALSE(std::filesystem::exists(Path("fala.wav")));
  }
  EXPECT_TRUE(Names().empty()) << "an abandoned save leaves nothing";

  std::unique_ptr<FileWriter> writer = files_.OpenWriter(Path("fala.wav"), &err);
  ASSERT_TRUE(writer) << err;
  ASSERT_TRUE(writer->CanSeek());
  ASSERT_TRUE(writer->Write("RIFF????WAVE", &err));
  ASSERT_TRUE(writer->Write("data", &err));
  // 16 bytes have been written: 4 bytes at offset 4 fit, but 3 bytes at offset 14 would reach 17.
  EXPECT_TRUE(writer->WriteAt(4, "1234", &err)) << err;
  EXPECT_FALSE(writer->WriteAt(14, "xyz", &err)) << "past the end";
  // Dropping the failed writer next must remove its temporary as well.
  EXPECT_FALSE(writer->Commit(&err)) << "a writer that failed stays failed";
  writer.reset();
  EXPECT_TRUE(Names().empty());

  writer = files_.OpenWriter(Path("fala.wav"), &err);
  ASSERT_TRUE(writer->Write("RIFF????WAVE", &err));
  ASSERT_TRUE(writer->WriteAt(4, "1234", &err)) << err;
  ASSERT_TRUE(writer->Commit(&err)) << err;
  EXPECT_EQ(Contents(Path("fala.wav")), "RIFF1234WAVE");
  EXPECT_FALSE(writer->Write("more", &err)) << "nothing more after the commit";
}

TEST_F(AtomicFileWriterTest, StandardOutputIsTheDash) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  // fd 1 becomes the pipe's write end, so standard output is not a terminal. The original is
  // restored before any assertion can print.
  const int saved_stdout = ::dup(1);
  ::dup2(out[1], 1);
  ::close(out[1]);
  std::string err;
  std::unique_ptr<FileWriter> writer = OpenOutput(&files_, "-", &err);
  const bool written = writer && !writer->CanSeek() && writer->Write("RIFF", &err) && writer->Commit(&err);
  ::dup2(saved_stdout, 1);
  ::close(saved_stdout);
  ASSERT_TRUE(written) << err;
  char buf[8] = {};
  // The pipe holds exactly the four bytes the writer wrote.
  EXPECT_EQ(::read(out[0], buf, sizeof buf), 4);
  EXPECT_EQ(std::string(buf), "RIFF");
  ::close(out[0]);
  EXPECT_TRUE(Names().empty()) << "no file named -";
}

}  // namespace
}  // namespace pavodin
