#ifndef PAVODIN_DOCGEN_INITIAL_FORMATTING_H_
#define PAVODIN_DOCGEN_INITIAL_FORMATTING_H_

#include <string>
#include <string_view>

#include "platform/file_system.h"

// Which initial-formatting file is meant. [PAVODIN] ARQFENDITRA names it;
// empty, or naming the shipped file (c:\tarmil\fenditra.ini, that is
// <data directory>/fenditra.ini), it means the user's own copy of the shipped
// file (<user folder>/fenditra.ini) once there is one: the installed file
// belongs to the system and an ordinary user cannot change it. Editing makes
// that copy; Generate and Print read it from then on.

namespace pavodin {

// The default of ARQFENDITRA, before mapping to the Linux layout.
inline constexpr std::string_view kDefaultInitialFormattingPath = "c:\\tarmil\\fenditra.ini";

struct InitialFormattingPlaces {
  std::string configured;  // ARQFENDITRA as read (may be empty)
  std::string data_dir;    // stands for c:\tarmil
  std::string user_dir;    // the user's own folder; empty: no per-user copy
};

// The configured file on this system, ignoring any per-user copy.
std::string ConfiguredInitialFormattingPath(const InitialFormattingPlaces& places);

// The per-user copy that stands for the configured file, or empty when the
// configuration names a file of its own.
std::string UserInitialFormattingPath(const InitialFormattingPlaces& places);

// The file documents start from: the per-user copy when it exists,
// otherwise the configured file. Whether that exists is the reader's concern.
std::string InitialFormattingToRead(const InitialFormattingPlaces& places, FileSystem* files);

// The file to give the editor. The per-user copy, made first when missing
// (the folder too) with the shipped file's contents, or empty when that
// cannot be read; a file the configuration names itself is returned as it
// is, existing or not. When the copy cannot be made (the folder cannot be
// written, or the name is taken by a folder, a FIFO or a device) the answer
// is empty and `err` says why.
std::string InitialFormattingToEdit(const InitialFormattingPlaces& places, FileSystem* files,
                                    std::string* err);

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_INITIAL_FORMATTING_H_
