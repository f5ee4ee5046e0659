// The registry reader on any key path (the database name comes from the
// configuration): no crash, and an answer only for an installed database.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tts/mbrola_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static pavodin::MemoryFileSystem* files = [] {
    auto* f = new pavodin::MemoryFileSystem;
    f->files["/usr/share/mbrola/br4/br4"] = "db";
    f->files["/usr/local/share/mbrola/us1"] = "db";
    return f;
  }();
  pavodin::MbrolaRegistry registry(files);
  const int type = data[0] & 3;
  const auto root = (data[0] & 4) ? pavodin::RegistryRoot::kCurrentUser : pavodin::RegistryRoot::kLocalMachine;
  const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<uint8_t> value;
  if (registry.ReadRegistryValue(root, path, type, &value)) {
    if (value.empty() || value.back() != 0) std::abort();
    if (!files->FileExists(std::string(value.begin(), value.end() - 1))) std::abort();
  }
  std::string text;
  if (registry.ReadRegistryString(root, path, &text) && !files->FileExists(text)) std::abort();
  return 0;
}
