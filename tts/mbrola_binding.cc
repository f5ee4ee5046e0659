/*
 * Binds the MBROLA library's entry points by name through a SharedLibraries provider and forwards
 * the engine's calls to them. LoadMbrola opens the library and resolves every name of
 * kMbrolaEntryPoints into entries_, in table order. handle_ is set only after every name is found,
 * so loaded() is true only with a full table. Each call wrapper finds its pointer by name, casts
 * it to the library's C signature and passes texts as fresh writable copies. LoadMbrolaLibrary
 * wraps a loaded binding in a back end that owns it.
 */
#include "tts/mbrola_binding.h"

#include <cstring>
#include <vector>

namespace pavodin {
namespace {

// The position of a name in kMbrolaEntryPoints, which is also its slot in entries_.
size_t IndexOf(const char* name) {
  for (size_t i = 0; i < kMbrolaEntryPoints.size(); ++i)
    if (std::strcmp(kMbrolaEntryPoints[i], name) == 0) return i;
  return kMbrolaEntryPoints.size();
}

// The library's C signatures; it takes its texts as writable char pointers.
using InitFn = int (*)(char*);
using VoidFn = void (*)();
using IntFn = int (*)();
using WriteFn = int (*)(char*);
using ReadFn = int (*)(short*, int);
using SetIntFn = void (*)(int);

template <typename Fn>
Fn As(void* entry) {
  return reinterpret_cast<Fn>(entry);
}

}  // namespace

bool MbrolaBinding::LoadMbrola(const std::string& library, std::string* err) {
  // Unloading first means a failed reload leaves nothing loaded, not the library loaded before.
  UnloadMbrola();
  std::string why;
  void* handle = libraries_->Open(library, &why);
  if (handle == nullptr) {
    if (err != nullptr) *err = why;
    return false;
  }
  for (size_t i = 0; i < kMbrolaEntryPoints.size(); ++i) {
    entries_[i] = libraries_->Symbol(handle, kMbrolaEntryPoints[i]);
    // One missing name fails the whole binding: the handle is closed and the table cleared, so no
    // partial set of pointers stays behind.
    if (entries_[i] == nullptr) {
      if (err != nullptr) *err = library + ": no entry point " + kMbrolaEntryPoints[i];
      libraries_->Close(handle);
      entries_.fill(nullptr);
      return false;
    }
  }
  // Set only after the loop, so loaded() never reports a half-resolved table.
  handle_ = handle;
  return true;
}

void MbrolaBinding::UnloadMbrola() {
  // Repeated calls, and the destructor's call after an explicit unload, do nothing.
  if (handle_ == nullptr) return;
  libraries_->Close(handle_);
  handle_ = nullptr;
  entries_.fill(nullptr);
}

void* MbrolaBinding::Entry(const char* name) const { return entries_[IndexOf(name)]; }

int MbrolaBinding::init_MBR(const std::string& database) const {
  // The library takes a non-const char*, so the text is copied into a writable, NUL-terminated
  // buffer instead of passing c_str().
  std::vector<char> path(database.begin(), database.end());
  path.push_back('\0');
  return As<InitFn>(Entry("init_MBR"))(path.data());
}

void MbrolaBinding::setNoError_MBR(int no_error) const { As<SetIntFn>(Entry("setNoError_MBR"))(no_error); }

void MbrolaBinding::reset_MBR() const { As<VoidFn>(Entry("reset_MBR"))(); }

int MbrolaBinding::write_MBR(const std::string& line) const {
  std::vector<char> text(line.begin(), line.end());
  text.push_back('\0');
  return As<WriteFn>(Entry("write_MBR"))(text.data());
}

int MbrolaBinding::lastError_MBR() const { return As<IntFn>(Entry("lastError_MBR"))(); }

int MbrolaBinding::flush_MBR() const { return As<IntFn>(Entry("flush_MBR"))(); }

int MbrolaBinding::read_MBR(int16_t* buffer, int wanted) const {
  return As<ReadFn>(Entry("read_MBR"))(reinterpret_cast<short*>(buffer), wanted);
}

void MbrolaBinding::close_MBR() const { As<VoidFn>(Entry("close_MBR"))(); }

namespace {

class OwnedLibraryBackend : public MbrolaLibraryBackend {
 public:
  // The base is initialised first, so binding.get() is read before binding_ takes ownership by the
  // move.
  explicit OwnedLibraryBackend(std::unique_ptr<MbrolaBinding> binding)
      : MbrolaLibraryBackend(binding.get()), binding_(std::move(binding)) {}

 private:
  // Owning the binding ties the library's lifetime to the back end: destroying the back end
  // unloads it.
  std::unique_ptr<MbrolaBinding> binding_;
};

}  // namespace

std::unique_ptr<MbrolaBackend> LoadMbrolaLibrary(SharedLibraries* libraries, const std::string& library,
                                                 std::string* err) {
  auto binding = std::make_unique<MbrolaBinding>(libraries);
  // On failure LoadMbrola has filled `err` (when not null) and left nothing loaded.
  if (!binding->LoadMbrola(library, err)) return nullptr;
  return std::make_unique<OwnedLibraryBackend>(std::move(binding));
}

}  // namespace pavodin
