/*
 * Chooses which initial-formatting file to read or edit. The configured name, or the default when
 * it is empty, is mapped under data_dir by MapSuitePath; a per-user copy in user_dir replaces it
 * only when that mapping equals the default's. Reading uses the copy once it exists, and editing
 * first creates it from the configured file's contents.
 */
#include "docgen/initial_formatting.h"

#include "platform/paths.h"

namespace pavodin {

std::string ConfiguredInitialFormattingPath(const InitialFormattingPlaces& places) {
  return MapSuitePath(places.configured.empty() ? kDefaultInitialFormattingPath : places.configured,
                      places.data_dir);
}

std::string UserInitialFormattingPath(const InitialFormattingPlaces& places) {
  if (places.user_dir.empty()) return std::string();
  // Compared after mapping, so a differently written name that maps to the default's path still
  // counts as the default.
  if (ConfiguredInitialFormattingPath(places) != MapSuitePath(kDefaultInitialFormattingPath, places.data_dir))
    return std::string();
  return places.user_dir + "/fenditra.ini";
}

std::string InitialFormattingToRead(const InitialFormattingPlaces& places, FileSystem* files) {
  const std::string user = UserInitialFormattingPath(places);
  if (!user.empty() && files->FileExists(user)) return user;
  return ConfiguredInitialFormattingPath(places);
}

std::string InitialFormattingToEdit(const InitialFormattingPlaces& places, FileSystem* files,
                                    std::string* err) {
  const std::string user = UserInitialFormattingPath(places);
  if (user.empty()) return ConfiguredInitialFormattingPath(places);
  if (files->FileExists(user)) return user;
  std::string shipped;
  // A configured file that is missing or unreadable gives an empty copy rather than an error.
  if (!files->ReadFile(ConfiguredInitialFormattingPath(places), &shipped, nullptr)) shipped.clear();
  std::string why;
  // The folder is made before the file is written; either failure returns empty, with the reason
  // in err when err is given.
  if (!files->MakeDirectories(places.user_dir, &why) || !files->WriteFileAtomic(user, shipped, &why)) {
    if (err) *err = why;
    return std::string();
  }
  return user;
}

}  // namespace pavodin
