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

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_RECORDED_FILES_H_
