#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace pavodin {
namespace {

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

bool DiskFileSystem::ReadFile(const std::string& path, std::string* contents, std::string* err) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (err) *err = ErrnoText("cannot open", path);
    return false;
  }
  struct stat st;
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
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash), err)) return false;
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
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool DiskFileSystem::WriteFileAtomic(const std::string& path, const std::string& contents,
                                     std::string* err) {
  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    if (err) *err = ErrnoText("cannot create a file beside", path);
    return false;
  }
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (err) *err = ErrnoText("cannot write", tmp);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  ::fchmod(fd, 0644);
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    if (err) *err = ErrnoText("cannot write", tmp);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    if (err) *err = ErrnoText("cannot rename into", path);
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool MemoryFileSystem::ReadFile(const std::string& path, std::string* contents, std::string* err) {
  auto it = files.find(path);
  if (it == files.end()) {
    if (err) *err = "no such file: " + path;
    return false;
  }
  *contents = it->second;
  return true;
}

bool MemoryFileSystem::FileExists(const std::string& path) { return files.count(path) != 0; }

namespace {

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

bool MemoryFileSystem::DirectoryExists(const std::string& path) {
  const std::string dir = WithoutTrailingSlashes(path);
  if (directories.count(dir)) return true;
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
    names.insert(rest.substr(0, rest.find('/')));
  }
  for (const std::string& d : directories) {
    if (d.size() > prefix.size() && d.compare(0, prefix.size(), prefix) == 0) {
      const std::string rest = d.substr(prefix.size());
      names.insert(rest.substr(0, rest.find('/')));
    }
  }
  return {names.begin(), names.end()};
}

bool MemoryFileSystem::MakeDirectories(const std::string& path, std::string*) {
  std::string dir = WithoutTrailingSlashes(path);
  while (!dir.empty() && dir != "/") {
    directories.insert(dir);
    const size_t slash = dir.rfind('/');
    if (slash == std::string::npos) break;
    dir.erase(slash);
  }
  return true;
}

bool MemoryFileSystem::WriteFileAtomic(const std::string& path, const std::string& contents,
                                       std::string*) {
  files[path] = contents;
  return true;
}

}  // namespace pavodin
