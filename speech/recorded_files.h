#ifndef PAVODIN_SPEECH_RECORDED_FILES_H_
#define PAVODIN_SPEECH_RECORDED_FILES_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

// Recorded sound files (prompts, letters, words) by name. Recording sets
// copied from Windows differ in the letter case of their names, and Linux
// names are case-sensitive, so a name is matched without regard to the case
// of the letters A-Z when no file has exactly that name.

namespace pavodin {

// The path of the file `name` (extension included) in `dir` (a path ending
// in "/", or empty for the current directory); nothing when there is none.
// The exact name wins over other spellings; among those, the first listed.
std::optional<std::string> FindRecordedFile(FileSystem* files, const std::string& dir,
                                            std::string_view name);

// A file system that finds files to read whatever the letter case of their
// names (as FindRecordedFile), for readers of recorded files that open them
// by name themselves. Writing and listing go to `base` unchanged. `base` is
// not owned.
class AnyCaseFileSystem : public FileSystem {
 public:
  explicit AnyCaseFileSystem(FileSystem* base) : base_(base) {}

  bool ReadFile(const std::string& path, std::string* contents, std::string* err) override;
  bool FileExists(const std::string& path) override;
  FileKind KindOf(const std::string& path) override { return base_->KindOf(path); }
  bool SameFile(const std::string& a, const std::string& b) override { return base_->SameFile(a, b); }
  bool DirectoryExists(const std::string& path) override { return base_->DirectoryExists(path); }
  std::vector<std::string> ListDirectory(const std::string& path) override { return base_->ListDirectory(path); }
  std::unique_ptr<FileWriter> OpenWriter(const std::string& path, std::string* err) override {
    return base_->OpenWriter(path, err);
  }
  bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* err) override {
    return base_->WriteFileAtomic(path, contents, err);
  }
  bool MakeDirectories(const std::string& path, std::string* err) override {
    return base_->MakeDirectories(path, err);
  }

 private:
  std::optional<std::string> Find(const std::string& path);

  FileSystem* base_;
};

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_RECORDED_FILES_H_
