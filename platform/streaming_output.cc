/*
 * Writes an output either to a temporary file beside the target, which Commit renames over it, or
 * straight to standard output, behind the StreamingOutput interface. OpenFileOutput checks the
 * target and creates the temporary file with mkostemp. It gives that file the old file's owner and
 * mode, or the umask's default. The FileOutput it returns owns the descriptor and unlinks the
 * temporary name in its destructor unless Commit renamed it. Append writes at the current position
 * and Rewrite uses pwrite at an absolute offset, so a rewrite does not move where the next append
 * lands.
 */
#include "platform/streaming_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pavodin {
namespace {

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Loops because write may take fewer bytes than asked, or be interrupted by a signal before
// writing anything (EINTR, retried). Any other error ends it with false and errno set for the
// caller's message.
bool WriteAll(int fd, const uint8_t* data, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

// Same as WriteAll but at an explicit offset, advancing `at` by each partial write. The
// descriptor's own position is left where it was.
bool WriteAllAt(int fd, off_t at, const uint8_t* data, size_t length) {
  while (length > 0) {
    const ssize_t n = ::pwrite(fd, data, length, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    at += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

class FileOutput : public StreamingOutput {
 public:
  FileOutput(int fd, std::string temporary, std::string path)
      : fd_(fd), temporary_(std::move(temporary)), path_(std::move(path)) {}
  // Also runs after a failed Commit. The descriptor is then already -1, and since committed_ is
  // still false the temporary name is removed, so the old file under path_ is all that is left.
  ~FileOutput() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
  }

  // After Commit has closed the descriptor, fd_ is -1 and this fails.
  bool Append(const uint8_t* data, size_t length, std::string* error) override {
    if (fd_ >= 0 && WriteAll(fd_, data, length)) return true;
    *error = ErrnoText("cannot write", path_);
    return false;
  }

  bool Rewrite(uint64_t offset, const uint8_t* data, size_t length) override {
    return fd_ >= 0 && WriteAllAt(fd_, static_cast<off_t>(offset), data, length);
  }

  bool Commit(std::string* error) override {
    if (fd_ < 0) {
      *error = "cannot write " + path_ + ": already finished";
      return false;
    }
    // Both calls run even when fsync fails, so the descriptor is always released. fd_ is cleared
    // before any check, so neither the destructor nor a second Commit closes it again. The data
    // reaches the disk before the rename makes it the file.
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) {
      *error = ErrnoText("cannot write", path_);
      return false;
    }
    // The temporary file sits in the same directory, so rename replaces an existing file under
    // path_ in one step.
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
      *error = ErrnoText("cannot rename into", path_);
      return false;
    }
    committed_ = true;
    return true;
  }

 private:
  int fd_;
  std::string temporary_;
  std::string path_;
  bool committed_ = false;
};

class StandardOutput : public StreamingOutput {
 public:
  StandardOutput() {
    // A file opened for appending writes every pwrite at its end instead.
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    struct stat st;
    // lseek gives where the next write would go. A FIFO or terminal fails S_ISREG and leaves
    // start_ at -1, so Rewrite refuses.
    if (flags >= 0 && (flags & O_APPEND) == 0 && ::fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode))
      start_ = ::lseek(STDOUT_FILENO, 0, SEEK_CUR);
  }

  bool Append(const uint8_t* data, size_t length, std::string* error) override {
    if (WriteAll(STDOUT_FILENO, data, length)) return true;
    *error = std::string("cannot write to standard output: ") + std::strerror(errno);
    return false;
  }

  bool Rewrite(uint64_t offset, const uint8_t* data, size_t length) override {
    // Offsets count from the start of this output, not of the file: with 2 bytes already in the
    // file, start_ is 2 and Rewrite(0, ...) writes at byte 2.
    return start_ >= 0 && WriteAllAt(STDOUT_FILENO, start_ + static_cast<off_t>(offset), data, length);
  }

  // Nothing to finish: every Append already went straight to the descriptor.
  bool Commit(std::string*) override { return true; }

 private:
  off_t start_ = -1;  // where the output began in the file; -1 when it cannot be rewritten
};

}  // namespace

std::unique_ptr<StreamingOutput> OpenFileOutput(const std::string& path, std::string* error) {
  struct stat old;
  // stat follows symbolic links, so a link to a FIFO is judged by the FIFO and refused.
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    *error = path + " is not a regular file: it is left as it is";
    return nullptr;
  }
  const size_t slash = path.rfind('/');
  // Directory of the target: "fala.wav" gives ".", "/fala.wav" gives "/", and "a/b/fala.wav" gives
  // "a/b". The temporary file must be in that directory for rename to replace the target.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  std::string temporary = folder + (folder == "/" ? "" : "/") + ".pavodin-XXXXXX";
  // mkostemp replaces the six X in place, so `temporary` then holds the real name. It creates the
  // file exclusively, readable by its owner only, until the mode is set below. A missing directory
  // fails here.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    *error = ErrnoText("cannot create a file beside", path);
    return nullptr;
  }
  if (exists) {
    // Whoever could read the file before still can, and nobody else.
    if (::geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Left to root then, with the old permissions.
    }
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With umask
    // 022 the new file gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  return std::make_unique<FileOutput>(fd, std::move(temporary), path);
}

std::unique_ptr<StreamingOutput> OpenStandardOutput() { return std::make_unique<StandardOutput>(); }

bool MemoryOutput::Append(const uint8_t* data, size_t length, std::string* error) {
  // Subtracting instead of adding keeps the size check from wrapping. With room 10 and 8 bytes
  // held, appending 3 fails since 8 > 10 - 3 = 7.
  if (length > room || bytes.size() > room - length) {
    *error = "no room left";
    return false;
  }
  bytes.insert(bytes.end(), data, data + length);
  return true;
}

bool MemoryOutput::Rewrite(uint64_t offset, const uint8_t* data, size_t length) {
  // Only bytes already appended can be replaced: with 7 bytes held, offset 4 with length 3
  // succeeds and length 4 fails.
  if (!can_rewrite || offset > bytes.size() || length > bytes.size() - offset) return false;
  std::memcpy(bytes.data() + offset, data, length);
  return true;
}

}  // namespace pavodin
