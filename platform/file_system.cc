/*
 * Two FileSystem implementations. DiskFileSystem works through POSIX calls and saves through the
 * atomic file writer. MemoryFileSystem keeps everything in three containers: files, a sorted map
 * from path to contents; directories, the paths made explicitly; and special, the paths that are
 * neither file nor folder. Folders also exist implicitly as path prefixes of files. Its writer
 * buffers the bytes and stores them in files only on Commit. WriteFileAtomic and OpenOutput sit
 * above both and go through OpenWriter only, so either implementation can be used.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/atomic_file_writer.h"

namespace pavodin {
namespace {

std::string ErrnoText(const std::string& what, const std::string& path) {
  // Reads errno, so it must be called right after the failing call, before anything else can
  // change errno.
  return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

bool DiskFileSystem::ReadFile(const std::string& path, std::string* contents, std::string* err) {
  // Looked at before it is opened: opening a FIFO waits for a writer, and
  // opening a device may do something to it.
  struct stat before;
  if (::stat(path.c_str(), &before) != 0) {
    if (err) *err = ErrnoText("cannot open", path);
    return false;
  }
  if (!S_ISREG(before.st_mode)) {
    if (err) *err = "not a regular file: " + path;
    return false;
  }
  // Without waiting, should it have been swapped for a FIFO meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (err) *err = ErrnoText("cannot open", path);
    return false;
  }
  struct stat st;
  // Checks the opened descriptor itself, which catches a path that was replaced between stat and
  // open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (err) *err = "not a regular file: " + path;
    ::close(fd);
    return false;
  }
  contents->clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (err) *err = ErrnoText("cannot read", path);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    contents->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool DiskFileSystem::FileExists(const std::string& path) {
  struct stat st;
  // Directories and special files count as not existing.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileKind DiskFileSystem::KindOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode)) return FileKind::kRegular;
    return S_ISDIR(st.st_mode) ? FileKind::kDirectory : FileKind::kOther;
  }
  // stat follows links, so a dangling link fails stat but passes lstat; it is reported as kOther,
  // not kMissing.
  return ::lstat(path.c_str(), &st) == 0 ? FileKind::kOther : FileKind::kMissing;
}

bool DiskFileSystem::SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  // When either path cannot be examined, only identical spellings match: "a/x" and "a//x" both
  // missing give false.
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return a == b;
  // Device plus inode, so hard links and different spellings of one file match.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool DiskFileSystem::DirectoryExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DiskFileSystem::MakeDirectories(const std::string& path, std::string* err) {
  if (DirectoryExists(path)) return true;
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  const std::string dir = path.substr(0, end);
  const size_t slash = dir.rfind('/');
  // Parents are made first. A slash at index 0, as in "/a", stops the recursion at the root, and a
  // relative "a" has no slash at all.
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash), err)) return false;
  // EEXIST is accepted only when the existing entry is a folder, for example one made meanwhile by
  // someone else; a regular file there fails.
  if (::mkdir(dir.c_str(), 0755) != 0 && !(errno == EEXIST && DirectoryExists(dir))) {
    if (err) *err = ErrnoText("cannot create the folder", dir);
    return false;
  }
  return true;
}

std::vector<std::string> DiskFileSystem::ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // The names come in readdir's order, which is not sorted.
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

std::unique_ptr<FileWriter> DiskFileSystem::OpenWriter(const std::string& path, std::string* err) {
  return OpenAtomicFileWriter(path, err);
}

bool FileSystem::WriteFileAtomic(const std::string& path, const std::string& contents,
                                 std::string* err) {
  std::unique_ptr<FileWriter> writer = OpenWriter(path, err);
  return writer && writer->Write(contents, err) && writer->Commit(err);
}

std::unique_ptr<FileWriter> OpenOutput(FileSystem* files, const std::string& path, std::string* err) {
  if (path == "-") return OpenStandardOutputWriter(err);
  return files->OpenWriter(path, err);
}

bool MemoryFileSystem::ReadFile(const std::string& path, std::string* contents, std::string* err) {
  // Folders and special paths are refused, while a missing path goes on to the "no such file"
  // message.
  if (KindOf(path) != FileKind::kRegular && KindOf(path) != FileKind::kMissing) {
    if (err) *err = "not a regular file: " + path;
    return false;
  }
  auto it = files.find(path);
  if (it == files.end()) {
    if (err) *err = "no such file: " + path;
    return false;
  }
  *contents = it->second;
  return true;
}

bool MemoryFileSystem::FileExists(const std::string& path) { return files.count(path) != 0; }

FileKind MemoryFileSystem::KindOf(const std::string& path) {
  // Checked first, so a path that is in both special and files is kOther.
  if (special.count(path)) return FileKind::kOther;
  if (files.count(path)) return FileKind::kRegular;
  // A folder exists when it was made explicitly or when any file lies under it.
  return DirectoryExists(path) ? FileKind::kDirectory : FileKind::kMissing;
}

namespace {

// "/" stays as it is, while "/a/" becomes "/a".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

bool MemoryFileSystem::DirectoryExists(const std::string& path) {
  const std::string dir = WithoutTrailingSlashes(path);
  if (directories.count(dir)) return true;
  // The trailing slash keeps "/a" from matching "/ab/x". In the sorted map every key with the
  // prefix is contiguous, so lower_bound's first hit decides: with "/a/y" and "/ab/x", the prefix
  // "/a/" finds "/a/y".
  const std::string prefix = dir == "/" ? dir : dir + "/";
  const auto it = files.lower_bound(prefix);
  return it != files.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> MemoryFileSystem::ListDirectory(const std::string& path) {
  const std::string dir = WithoutTrailingSlashes(path);
  const std::string prefix = dir == "/" ? dir : dir + "/";
  std::set<std::string> names;
  for (auto it = files.lower_bound(prefix);
       it != files.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    const std::string rest = it->first.substr(prefix.size());
    // Only the first component is kept, so "/d/sub/f" listed under "/d" gives "sub". The set
    // removes duplicates and sorts the names.
    names.insert(rest.substr(0, rest.find('/')));
  }
  for (const std::string& d : directories) {
    // Only directories strictly below the prefix count, and each contributes its first component.
    if (d.size() > prefix.size() && d.compare(0, prefix.size(), prefix) == 0) {
      const std::string rest = d.substr(prefix.size());
      names.insert(rest.substr(0, rest.find('/')));
    }
  }
  return {names.begin(), names.end()};
}

bool MemoryFileSystem::MakeDirectories(const std::string& path, std::string*) {
  std::string dir = WithoutTrailingSlashes(path);
  // Inserts every ancestor: "/a/b/c" adds "/a/b/c", "/a/b" and "/a", while "x/y" adds "x/y" and
  // "x". It never fails.
  while (!dir.empty() && dir != "/") {
    directories.insert(dir);
    const size_t slash = dir.rfind('/');
    if (slash == std::string::npos) break;
    dir.erase(slash);
  }
  return true;
}

namespace {

class MemoryFileWriter : public FileWriter {
 public:
  MemoryFileWriter(MemoryFileSystem* fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  bool Write(std::string_view bytes, std::string*) override {
    bytes_.append(bytes);
    return true;
  }
  bool CanSeek() const override { return true; }
  bool WriteAt(uint64_t offset, std::string_view bytes, std::string* err) override {
    // Written with a subtraction so that offset plus length cannot overflow. With 10 bytes
    // written, offset 8 takes 2 bytes but not 3.
    if (offset > bytes_.size() || bytes.size() > bytes_.size() - offset) {
      if (err) *err = "cannot write " + path_ + ": past what was written";
      return false;
    }
    // Overwrites only; the buffer never grows here.
    bytes_.replace(static_cast<size_t>(offset), bytes.size(), bytes);
    return true;
  }
  bool Commit(std::string*) override {
    // The file appears only on Commit, so a writer dropped without Commit leaves files as they
    // were.
    fs_->files[path_] = std::move(bytes_);
    return true;
  }

 private:
  MemoryFileSystem* fs_;
  std::string path_;
  std::string bytes_;
};

}  // namespace

std::unique_ptr<FileWriter> MemoryFileSystem::OpenWriter(const std::string& path, std::string* err) {
  const FileKind kind = KindOf(path);
  // Only a missing path or a regular file can be written.
  if (kind == FileKind::kDirectory || kind == FileKind::kOther) {
    if (err) *err = "cannot save " + path + (kind == FileKind::kDirectory ? ": it is a folder" : ": it is not a regular file");
    return nullptr;
  }
  return std::make_unique<MemoryFileWriter>(this, path);
}

}  // namespace pavodin
