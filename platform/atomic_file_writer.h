#ifndef PAVODIN_PLATFORM_ATOMIC_FILE_WRITER_H_
#define PAVODIN_PLATFORM_ATOMIC_FILE_WRITER_H_

#include <memory>
#include <string>

#include "platform/file_system.h"

// The disk's FileWriters (see FileWriter in platform/file_system.h).

namespace pavodin {

// Writes beside `path` and renames over it on Commit. The temporary file is
// hidden, short whatever the length of the name (".<at most 24 bytes of the
// name>.<hash of the name>-<pid>-<n>.pavodin-tmp"), locked while its writer
// lives, and made with mode 0666 so that the umask (and a folder's default
// ACL) decides a new file's permissions. Before making its own, the writer
// removes the temporary files of the same name whose process has died
// (killed in the middle of a save): their lock is free and their pid gone.
std::unique_ptr<FileWriter> OpenAtomicFileWriter(const std::string& path, std::string* err);

// Standard output, for streaming into another program. Refused when it is
// a terminal. Commit only checks that everything was written.
std::unique_ptr<FileWriter> OpenStandardOutputWriter(std::string* err);

// The start of the names of the temporary files that saves of `path` make
// (the folder included), for tests and tools that look for leftovers.
std::string TemporaryNamePrefix(const std::string& path);

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_ATOMIC_FILE_WRITER_H_
