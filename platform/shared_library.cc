/*
 * Wraps the POSIX loader calls; Open fills err from dlerror, or a fallback naming the library, and
 * Close ignores null.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace pavodin {

void* DlSharedLibraries::Open(const std::string& name, std::string* err) {
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr && err != nullptr) {
    const char* why = dlerror();
    *err = why != nullptr ? why : name + ": cannot be loaded";
  }
  return handle;
}

void* DlSharedLibraries::Symbol(void* handle, const char* name) {
  // Clears any older loader error so one read after dlsym describes this lookup.
  dlerror();
  return dlsym(handle, name);
}

void DlSharedLibraries::Close(void* handle) {
  if (handle != nullptr) dlclose(handle);
}

}  // namespace pavodin
