/*
 * Finds an entry point in one of the program's modules. A module loaded with dlopen is kept in a
 * map keyed by file name, so later calls only run dlsym. The candidates are beside the running
 * executable, then under a module folder relative to it. A candidate is used only if its
 * pavodin_module_build string equals this build's.
 */
#include "platform/program_modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <map>
#include <mutex>

namespace pavodin {
namespace {

std::string ProgramDirectory() {
  char path[PATH_MAX];
  // readlink does not add a terminating null, so the string is built from the length n. Returns
  // "." when the link cannot be read or holds no slash; "/opt/p/bin/pavodin" gives "/opt/p/bin".
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace

void* ProgramModuleEntry(const std::string& file_name, const char* entry, std::string* err) {
  // Loaded once, whichever thread asks first; never unloaded, since objects
  // it made may live until the end.
  static std::mutex lock;
  static std::map<std::string, void*> loaded;
  std::lock_guard<std::mutex> guard(lock);
  // operator[] inserts a null handle on first use. A failed load leaves it null, so a later call
  // tries the paths again.
  void*& handle = loaded[file_name];
  std::string why;
  if (handle == nullptr) {
    const std::string dir = ProgramDirectory();
    for (const std::string& path : {dir + "/" + file_name, dir + "/" PAVODIN_MODULE_DIR_FROM_PROGRAM "/" + file_name}) {
      handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!why.empty()) why += "; ";
      if (handle == nullptr) {
        const char* error = dlerror();
        why += error != nullptr ? error : path + ": cannot be loaded";
        continue;
      }
      const char* build = static_cast<const char*>(dlsym(handle, "pavodin_module_build"));
      // A module without the build symbol counts as another build, just like one whose string
      // differs.
      if (build != nullptr && std::strcmp(build, PAVODIN_MODULE_BUILD) == 0) break;
      dlclose(handle);
      handle = nullptr;
      why += path + " belongs to another build of the program";
    }
  }
  if (handle == nullptr) {
    if (err) *err = "the module " + file_name + " cannot be loaded: " + why;
    return nullptr;
  }
  void* address = dlsym(handle, entry);
  if (address == nullptr && err) *err = "the module " + file_name + " has no " + entry;
  return address;
}

}  // namespace pavodin
