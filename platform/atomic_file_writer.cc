/*
 * Saves a document by writing a hidden, locked, owner-only temporary file beside the target and
 * renaming it over the target on Commit, so the name leads either to the old file or to the whole
 * new one. OpenAtomicFileWriter follows a link to a regular file, refuses names that are not
 * regular files, clears away temporaries of the same name left by dead processes, and creates the
 * temporary. AtomicFileWriter then takes appends and in-place patches, and on Commit restores
 * owner and mode, syncs and renames. A writer dropped before Commit removes its temporary.
 * StandardOutputWriter is the non-seekable choice for piping into a program.
 */
#include "platform/atomic_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pavodin {
namespace {

constexpr char kTemporarySuffix[] = ".pavodin-tmp";
// At most this many bytes of the target's name go into a temporary name, so the temporary's length
// does not grow with the name's.
constexpr size_t kNameStartBytes = 24;

// Reads errno, so it must run right after the failing call.
std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Why a name that exists may not be replaced by a saved file; empty when it may.
std::string NotReplaceable(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return "";
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device";
  if (S_ISFIFO(st.st_mode)) return "it is a FIFO";
  if (S_ISSOCK(st.st_mode)) return "it is a socket";
  return "it is not a regular file";
}

// With no slash the folder is "."; "/a" gives "/" and "a". A trailing slash gives an empty base,
// which OpenAtomicFileWriter refuses.
void SplitPath(const std::string& path, std::string* dir, std::string* base) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    *dir = ".";
    *base = path;
  } else {
    *dir = slash == 0 ? "/" : path.substr(0, slash);
    *base = path.substr(slash + 1);
  }
}

// Avoids a double slash when the folder is the root.
std::string JoinPath(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

// ".<start of the name>.<hash>-": what every temporary file of one target
// name begins with. The start makes a leftover recognisable to a person; the
// hash of the whole name keeps names that start alike apart.
std::string NamePrefix(const std::string& base) {
  // A 10-byte name is kept whole. A 255-byte name is cut at 24 bytes, and the cut moves back while
  // the byte there is a UTF-8 continuation byte (10xxxxxx).
  size_t cut = std::min(base.size(), kNameStartBytes);
  // Never half of a UTF-8 character.
  while (cut > 0 && cut < base.size() && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
  // Every byte of the whole name is mixed in, not only the kept start; the multiply wraps modulo
  // 2^32.
  uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : base) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // Eight hex digits plus the terminating NUL.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", hash);
  // For "carta.docx" this gives ".carta.docx.<8 hex digits>-", to which the opener adds the pid, a
  // serial and the suffix.
  return "." + base.substr(0, cut) + "." + hex + "-";
}

// Signal 0 only tests whether the process exists: ESRCH means none does, while EPERM means one
// runs under another user, so it is not gone. pid must be positive because 0 and negative values
// address process groups.
bool ProcessIsGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Removes the temporary files of earlier saves of the same name whose
// writers died before finishing. A living writer holds the lock on its file;
// the pid in the name is checked as well, for file systems without locks.
void RemoveDeadLeftovers(const std::string& dir, const std::string& prefix) {
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    // Only names with this target's prefix and the temporary suffix are candidates, so the
    // leftovers of other documents are never touched.
    if (name.compare(0, prefix.size(), prefix) != 0 || !EndsWith(name, kTemporarySuffix)) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    // The pid must be digits followed by '-'. This process's own temporaries, and those whose
    // process still exists, are skipped.
    if (end == name.c_str() + prefix.size() || *end != '-' || pid == ::getpid() || !ProcessIsGone(pid))
      continue;
    const std::string path = JoinPath(dir, name);
    // O_NOFOLLOW refuses a link under that name, and O_NONBLOCK keeps a FIFO from blocking the
    // open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A failed lock counts as free unless the failure is contention or an interruption, so on file
    // systems without flock the pid check alone decides.
    const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR);
    if (regular && unlocked) ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(listing);
}

// write may take only part of the bytes, so the loop continues until all are written. EINTR is
// retried; any other error fails with errno's text.
bool WriteAll(int fd, std::string_view bytes, const std::string& name, std::string* err) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (err) *err = ErrnoText("cannot write", name);
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Owns the temporary's descriptor until Commit or destruction. size_ counts appended bytes and
// bounds WriteAt. Once failed_ or committed_ is set, Usable refuses every later call.
class AtomicFileWriter : public FileWriter {
 public:
  AtomicFileWriter(int fd, std::string temp, std::string target, bool replacing, const struct stat& old,
                   mode_t new_mode)
      : fd_(fd),
        temp_(std::move(temp)),
        target_(std::move(target)),
        replacing_(replacing),
        old_(old),
        new_mode_(new_mode) {}

  // Without a commit the temporary is unlinked, so an abandoned or failed save leaves nothing
  // beside the target.
  ~AtomicFileWriter() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
  }

  bool Write(std::string_view bytes, std::string* err) override {
    if (!Usable(err)) return false;
    if (!WriteAll(fd_, bytes, target_, err)) return Fail();
    // Only appends grow size_; WriteAt never does.
    size_ += bytes.size();
    return true;
  }

  bool CanSeek() const override { return true; }

  bool WriteAt(uint64_t offset, std::string_view bytes, std::string* err) override {
    if (!Usable(err)) return false;
    // offset > size_ is tested first, so the subtraction cannot wrap and offset plus length is
    // never formed. With 16 bytes written, WriteAt(14, "xyz") fails because 3 > 2.
    if (offset > size_ || bytes.size() > size_ - offset) {
      if (err) *err = "cannot write " + target_ + ": past what was written";
      return Fail();
    }
    while (!bytes.empty()) {
      // pwrite leaves the file offset alone, so later Writes still append at the end.
      const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
      if (n < 0) {
        if (errno == EINTR) continue;
        if (err) *err = ErrnoText("cannot write", target_);
        return Fail();
      }
      bytes.remove_prefix(static_cast<size_t>(n));
      offset += static_cast<uint64_t>(n);
    }
    return true;
  }

  bool Commit(std::string* err) override {
    if (!Usable(err)) return false;
    // Owner first: changing it may clear the set-id bits the mode restores.
    if (replacing_ && (old_.st_uid != ::geteuid() || old_.st_gid != ::getegid()))
      (void)!::fchown(fd_, old_.st_uid, old_.st_gid);
    // A replaced file gets its old bits back, set-id and sticky bits included. A new one gets
    // new_mode_, what the umask left at creation. A failed fchown above is ignored.
    if (::fchmod(fd_, replacing_ ? old_.st_mode & 07777 : new_mode_) != 0) {
      if (err) *err = ErrnoText("cannot set the permissions of", target_);
      return Fail();
    }
    // The data must be on disk before the rename makes the name lead to it.
    if (::fsync(fd_) != 0) {
      if (err) *err = ErrnoText("cannot write", target_);
      return Fail();
    }
    const int fd = fd_;
    // Cleared before close, so the destructor never closes the descriptor twice, even when close
    // fails.
    fd_ = -1;
    if (::close(fd) != 0) {
      if (err) *err = ErrnoText("cannot write", target_);
      return Fail();
    }
    // Something else may have taken the name since the writer was opened.
    struct stat now;
    // If lstat fails because the name has vanished, the save goes on and rename creates the name.
    if (::lstat(target_.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
      if (err) *err = "cannot save " + target_ + ": " + NotReplaceable(now);
      return Fail();
    }
    // For a link, target_ is the resolved file, so the rename replaces that file and the link
    // stays.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
      if (err) *err = ErrnoText("cannot save", target_);
      return Fail();
    }
    // Set before the folder sync, whose failure is ignored, so the destructor never unlinks what
    // now carries the target's name.
    committed_ = true;
    std::string dir, base;
    SplitPath(target_, &dir, &base);
    const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
      ::fsync(dir_fd);  // the rename itself survives a power cut
      ::close(dir_fd);
    }
    return true;
  }

 private:
  bool Usable(std::string* err) {
    if (!failed_ && !committed_ && fd_ >= 0) return true;
    // An earlier message in err is kept, so the caller sees the first failure's text.
    if (err && err->empty()) *err = "cannot write " + target_ + ": the save has already ended";
    return false;
  }
  bool Fail() {
    failed_ = true;
    return false;
  }

  int fd_;
  std::string temp_;
  std::string target_;
  bool replacing_;
  struct stat old_;
  mode_t new_mode_;
  uint64_t size_ = 0;
  bool committed_ = false;
  bool failed_ = false;
};

// Writes to descriptor 1 with no temporary file. The first failed write, or any WriteAt, ends it
// for good.
class StandardOutputWriter : public FileWriter {
 public:
  bool Write(std::string_view bytes, std::string* err) override {
    if (failed_) return false;
    failed_ = !WriteAll(1, bytes, "standard output", err);
    return !failed_;
  }
  bool CanSeek() const override { return false; }
  bool WriteAt(uint64_t, std::string_view, std::string* err) override {
    if (err) *err = "cannot go back in standard output";
    failed_ = true;
    return false;
  }
  bool Commit(std::string* err) override {
    if (failed_ && err && err->empty()) *err = "cannot write standard output";
    return !failed_;
  }

 private:
  bool failed_ = false;
};

}  // namespace

std::string TemporaryNamePrefix(const std::string& path) {
  std::string dir, base;
  SplitPath(path, &dir, &base);
  const std::string prefix = NamePrefix(base);
  // A bare name gives a bare prefix, matching the names a folder listing shows. "d/x" gives
  // "d/.x.<hash>-".
  return path.find('/') == std::string::npos ? prefix : JoinPath(dir, prefix);
}

std::unique_ptr<FileWriter> OpenAtomicFileWriter(const std::string& path, std::string* err) {
  std::string target = path;
  struct stat old{};
  bool replacing = false;
  struct stat link;
  // When the name does not exist, old stays zeroed and replacing stays false, so Commit applies
  // new_mode_ and changes no owner.
  if (::lstat(path.c_str(), &link) == 0) {
    // For a link, the file it leads to is judged: a link to a folder or a device is refused with
    // that reason.
    if (S_ISLNK(link.st_mode)) {
      if (::stat(path.c_str(), &old) != 0) {
        if (err) *err = "cannot save " + path + ": it is a link to nothing";
        return nullptr;
      }
      if (S_ISREG(old.st_mode)) {
        // Replacing the file the link leads to keeps the link.
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) {
          if (err) *err = ErrnoText("cannot save", path);
          return nullptr;
        }
        target = real;
        std::free(real);
      }
    } else {
      old = link;
    }
    const std::string why = NotReplaceable(old);
    if (!why.empty()) {
      if (err) *err = "cannot save " + path + ": " + why;
      return nullptr;
    }
    replacing = true;
  }
  std::string dir, base;
  SplitPath(target, &dir, &base);
  // Paths ending in a slash, or naming "." or "..", leave no file name to rename over.
  if (base.empty() || base == "." || base == "..") {
    if (err) *err = "cannot save " + path + ": no file name";
    return nullptr;
  }
  const std::string prefix = NamePrefix(base);
  RemoveDeadLeftovers(dir, prefix);
  // The serial is shared by all openers in the process, so two writers of one name never try the
  // same temporary name. O_EXCL guards against other processes; on EEXIST the next serial is
  // tried, up to 100 times in all.
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = JoinPath(dir, prefix + std::to_string(::getpid()) + "-" +
                                               std::to_string(serial++) + kTemporarySuffix);
    // 0666: the umask and the folder's default ACL decide, as for any new file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      if (err) *err = ErrnoText("cannot save", path);
      return nullptr;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);  // tells later saves this file's writer lives
    // What the system gave is what a new file gets; until it is in place
    // only its owner may read it, whatever the document it replaces allowed.
    struct stat made;
    // With umask 022 the file is made 0644, narrowed to 0600 while it is written, and set back to
    // 0644 on Commit. With umask 077 it stays 0600 throughout.
    if (::fstat(fd, &made) != 0 || ::fchmod(fd, made.st_mode & 0700) != 0) {
      if (err) *err = ErrnoText("cannot save", path);
      ::close(fd);
      ::unlink(temp.c_str());
      return nullptr;
    }
    return std::make_unique<AtomicFileWriter>(fd, temp, target, replacing, old, made.st_mode & 07777);
  }
  if (err) *err = "cannot save " + path + ": no free temporary name";
  return nullptr;
}

std::unique_ptr<FileWriter> OpenStandardOutputWriter(std::string* err) {
  // The descriptor is tested, so a redirected standard output passes.
  if (::isatty(1)) {
    if (err) *err = "standard output is a terminal; name a file or send the output into a program";
    return nullptr;
  }
  return std::make_unique<StandardOutputWriter>();
}

}  // namespace pavodin
