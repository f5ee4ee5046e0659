/*
 * Finds recorded files whatever the case of the letters A-Z in their names. An exact path is tried
 * first; only when it is absent is the directory listed and each entry compared with case folded.
 * AnyCaseFileSystem splits a full path into directory and name and runs the same search for reads
 * and existence checks.
 */
#include "speech/recorded_files.h"

#include <algorithm>

namespace pavodin {
namespace {

// Only ASCII A-Z fold; accented Windows-1252 letters must match as written.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace

std::optional<std::string> FindRecordedFile(FileSystem* files, const std::string& dir,
                                            std::string_view name) {
  if (name.empty()) return std::nullopt;
  const std::string exact = dir + std::string(name);
  if (files->FileExists(exact)) return exact;
  // Listing the directory costs more than one look, and happens only for
  // names that are absent as written (a missing prompt, a differently cased set).
  for (const std::string& entry : files->ListDirectory(dir.empty() ? "." : dir)) {
    // FileExists drops entries that match but are not files, such as a directory of that name.
    if (SameIgnoringCase(entry, name) && files->FileExists(dir + entry)) return dir + entry;
  }
  return std::nullopt;
}

std::optional<std::string> AnyCaseFileSystem::Find(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  return FindRecordedFile(base_, dir, std::string_view(path).substr(dir.size()));
}

bool AnyCaseFileSystem::ReadFile(const std::string& path, std::string* contents, std::string* err) {
  if (base_->ReadFile(path, contents, err)) return true;
  const std::optional<std::string> found = Find(path);
  // A found path equal to the one that just failed would only fail again, so it is not retried.
  return found && *found != path && base_->ReadFile(*found, contents, err);
}

bool AnyCaseFileSystem::FileExists(const std::string& path) { return Find(path).has_value(); }

}  // namespace pavodin
