#ifndef PAVODIN_PLATFORM_FILE_SYSTEM_H_
#define PAVODIN_PLATFORM_FILE_SYSTEM_H_

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The files the core reads and writes. Paths are Linux paths; mapping the
// suite's Windows-style configured paths is done before they get here
// (platform/paths.h).

namespace pavodin {

// What a name stands for, symbolic links followed. A link that leads
// nowhere is kOther: writing through it would make a file elsewhere.
enum class FileKind { kMissing, kRegular, kDirectory, kOther };

// One file being written in place of whatever its name holds now. Nothing
// shows under the name until Commit succeeds; a writer destroyed without a
// successful Commit leaves the old file (or no file) as it was and removes
// what it had written. After a failure the writer is spent.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Appends bytes. False (and `err` set) when they could not be written.
  virtual bool Write(std::string_view bytes, std::string* err) = 0;
  // Whether WriteAt can change bytes already written (false for a pipe).
  virtual bool CanSeek() const = 0;
  // Overwrites bytes already written at `offset` (a header's sizes, say).
  virtual bool WriteAt(uint64_t offset, std::string_view bytes, std::string* err) = 0;
  // Puts the file in place, on the disk for good. False (and `err` set)
  // when that failed; what was there before is then unchanged.
  virtual bool Commit(std::string* err) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Whole contents of a regular file. False (and `err` set) when it cannot
  // be read; anything else (a folder, a FIFO, a device) is refused at once,
  // without waiting for a writer or touching the device.
  virtual bool ReadFile(const std::string& path, std::string* contents, std::string* err) = 0;

  // True when a regular file of that name exists.
  virtual bool FileExists(const std::string& path) = 0;

  // What the name stands for now.
  virtual FileKind KindOf(const std::string& path) = 0;

  // True when both names lead to one file (the same name, or links).
  virtual bool SameFile(const std::string& a, const std::string& b) = 0;

  // True when a directory of that name exists (a trailing "/" is allowed).
  virtual bool DirectoryExists(const std::string& path) = 0;

  // The names (not paths) of the entries of a directory, in no set order;
  // empty when it cannot be read. Recorded files copied from elsewhere differ
  // in the letter case of their names, so lookups may need to search.
  virtual std::vector<std::string> ListDirectory(const std::string& path) = 0;

  // Starts writing a file under `path`: the one way every document, sound
  // and copy is saved. Only a new name, a regular file or a link to one may
  // be written: for anything else (a folder, a device, a FIFO, a socket, a
  // link to nowhere) the answer is null with `err` saying so, and nothing
  // changes. A replaced file keeps its permissions (and, where the system
  // allows, its owner and group); a new one gets what the umask leaves of
  // 0666. A link keeps leading to the file, which is replaced.
  virtual std::unique_ptr<FileWriter> OpenWriter(const std::string& path, std::string* err) = 0;

  // The whole file in one go, through OpenWriter.
  virtual bool WriteFileAtomic(const std::string& path, const std::string& contents,
                               std::string* err);

  // Creates the directory and any missing ones above it (mode 0755). True
  // when it exists afterwards; false (and `err` set) when it cannot be made.
  virtual bool MakeDirectories(const std::string& path, std::string* err) = 0;
};

// The tools' way to name their output: "-" is standard output (for
// streaming into another program; refused when that is a terminal), any
// other name is `files`->OpenWriter.
std::unique_ptr<FileWriter> OpenOutput(FileSystem* files, const std::string& path, std::string* err);

// The real disk. A save writes a temporary file beside its target (named
// ".<start of the name>.<hash>-<pid>-<n>.pavodin-tmp") and renames it over
// the target. A save first removes the temporary files an earlier save of
// the same name left behind when its process was killed.
class DiskFileSystem : public FileSystem {
 public:
  bool ReadFile(const std::string& path, std::string* contents, std::string* err) override;
  bool FileExists(const std::string& path) override;
  FileKind KindOf(const std::string& path) override;
  bool SameFile(const std::string& a, const std::string& b) override;
  bool DirectoryExists(const std::string& path) override;
  std::vector<std::string> ListDirectory(const std::string& path) override;
  std::unique_ptr<FileWriter> OpenWriter(const std::string& path, std::string* err) override;
  bool MakeDirectories(const std::string& path, std::string* err) override;
};

// Files in memory, for tests: `files` may be filled and inspected directly.
// A directory exists when some file lies under it or it is in `directories`;
// `special` names stand for FIFOs, devices and sockets.
class MemoryFileSystem : public FileSystem {
 public:
  bool ReadFile(const std::string& path, std::string* contents, std::string* err) override;
  bool FileExists(const std::string& path) override;
  FileKind KindOf(const std::string& path) override;
  bool SameFile(const std::string& a, const std::string& b) override { return a == b; }
  bool DirectoryExists(const std::string& path) override;
  std::vector<std::string> ListDirectory(const std::string& path) override;
  std::unique_ptr<FileWriter> OpenWriter(const std::string& path, std::string* err) override;
  bool MakeDirectories(const std::string& path, std::string* err) override;

  std::map<std::string, std::string> files;
  std::set<std::string> directories;  // without a trailing "/"
  std::set<std::string> special;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_FILE_SYSTEM_H_
