#ifndef PAVODIN_PLATFORM_SHARED_LIBRARY_H_
#define PAVODIN_PLATFORM_SHARED_LIBRARY_H_

#include <string>

// Loading outside libraries at run time and finding their entry points by
// name. Single-threaded use; a handle stays valid until it is closed.

namespace pavodin {

class SharedLibraries {
 public:
  virtual ~SharedLibraries() = default;

  // Loads a library by file name (searched on the system's library path) or
  // by path. Null when it cannot be loaded; `err` then says why.
  virtual void* Open(const std::string& name, std::string* err) = 0;

  // The address of an exported symbol; null when the library has none.
  virtual void* Symbol(void* handle, const char* name) = 0;

  // Releases a handle Open returned.
  virtual void Close(void* handle) = 0;
};

// The system's dynamic loader: symbols resolved at load time and kept private
// to the library, so two versions of an entry point never clash.
class DlSharedLibraries : public SharedLibraries {
 public:
  void* Open(const std::string& name, std::string* err) override;
  void* Symbol(void* handle, const char* name) override;
  void Close(void* handle) override;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_SHARED_LIBRARY_H_
