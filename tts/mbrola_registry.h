#ifndef PAVODIN_TTS_MBROLA_REGISTRY_H_
#define PAVODIN_TTS_MBROLA_REGISTRY_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

// The registry reader the text-to-speech engine finds its MBROLA database
// with. Linux has no registry: the only keys that answer are the ones the
// MBROLA installer writes on Windows, "SOFTWARE\TCTS\Mbrola\databases\<name>"
// under the local machine, and their unnamed value is the path of that
// database where Linux distributions install it (Debian: the voice package
// mbrola-<name> puts it in /usr/share/mbrola/<name>/<name>). Names are
// compared without regard to letter case, as the registry does.

namespace pavodin {

enum class RegistryRoot { kLocalMachine, kCurrentUser };

// Value types, numbered as in the registry.
inline constexpr int kRegSz = 1;
inline constexpr int kRegExpandSz = 2;

// Where an installed database is looked for, in order; "<name>" is the
// database name in lower case. In each of `voice_dirs` (the folders of
// SuitePaths::mbrola_dirs) "<dir>/<name>/<name>", then "<dir>/<name>".
std::vector<std::string> MbrolaDatabasePlaces(const std::vector<std::string>& voice_dirs);
// The same in the system's folders.
std::vector<std::string> MbrolaDatabasePlaces();

class MbrolaRegistry {
 public:
  // `files` is not owned and must outlive the reader. `places` as
  // MbrolaDatabasePlaces gives them.
  explicit MbrolaRegistry(FileSystem* files, std::vector<std::string> places = MbrolaDatabasePlaces())
      : files_(files), places_(std::move(places)) {}

  // `path` is the key's path, a backslash, and the value's name (empty: the
  // key's unnamed value). True when the value exists and is of `type`;
  // `value` then holds its bytes (a string with its terminating NUL). False,
  // with `value` untouched, for a path without a backslash, a key or value
  // that does not exist, or another type.
  bool ReadRegistryValue(RegistryRoot root, std::string_view path, int type, std::vector<uint8_t>* value);

  // A string value (type kRegSz only) without its terminating NUL. False,
  // with `text` untouched, as for ReadRegistryValue.
  bool ReadRegistryString(RegistryRoot root, std::string_view path, std::string* text);

 private:
  FileSystem* files_;
  std::vector<std::string> places_;
};

}  // namespace pavodin

#endif  // PAVODIN_TTS_MBROLA_REGISTRY_H_
