#ifndef PAVODIN_TTS_MBROLA_BINDING_H_
#define PAVODIN_TTS_MBROLA_BINDING_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/shared_library.h"
#include "tts/mbrola_backend.h"

// The MBROLA synthesizer library, loaded at run time and bound by the names
// of its 23 entry points. The binding is complete only when all of them are
// found; otherwise nothing stays loaded.

namespace pavodin {

// The library the engine loads unless configured otherwise.
inline constexpr char kDefaultMbrolaLibrary[] = "libmbrola.so";

// The entry points, in the order they are resolved.
inline constexpr std::array<const char*, 23> kMbrolaEntryPoints = {
    "init_MBR",          "init_rename_MBR",    "write_MBR",        "flush_MBR",
    "read_MBR",          "readtype_MBR",       "close_MBR",        "reset_MBR",
    "lastError_MBR",     "lastErrorStr_MBR",   "setNoError_MBR",   "getNoError_MBR",
    "setFreq_MBR",       "getFreq_MBR",        "setVolumeRatio_MBR", "getVolumeRatio_MBR",
    "getVersion_MBR",    "getDatabaseInfo_MBR", "setParser_MBR",   "init_Phone",
    "reset_Phone",       "close_Phone",        "appendf0_Phone"};

class MbrolaBinding {
 public:
  // `libraries` is not owned and must outlive the binding.
  explicit MbrolaBinding(SharedLibraries* libraries) : libraries_(libraries) {}
  ~MbrolaBinding() { UnloadMbrola(); }
  MbrolaBinding(const MbrolaBinding&) = delete;
  MbrolaBinding& operator=(const MbrolaBinding&) = delete;

  // Loads `library` (a file name on the library path, or a path) and binds
  // every entry point. False, with nothing left loaded, when the library is
  // missing or lacks any of them; `err` (may be null) then says which.
  // A library loaded before is unloaded first.
  bool LoadMbrola(const std::string& library, std::string* err = nullptr);

  // Unloads the library; nothing when none is loaded.
  void UnloadMbrola();

  bool loaded() const { return handle_ != nullptr; }

  // The entry points the engine calls. Valid while loaded.
  int init_MBR(const std::string& database) const;
  void setNoError_MBR(int no_error) const;
  void reset_MBR() const;
  int write_MBR(const std::string& line) const;
  int lastError_MBR() const;
  int flush_MBR() const;
  int read_MBR(int16_t* buffer, int wanted) const;
  void close_MBR() const;

 private:
  void* Entry(const char* name) const;

  SharedLibraries* libraries_;
  void* handle_ = nullptr;
  std::array<void*, kMbrolaEntryPoints.size()> entries_{};
};

// The engine's back end on a loaded binding: each call goes to the entry point
// of the same name. The binding is not owned and must stay loaded.
class MbrolaLibraryBackend : public MbrolaBackend {
 public:
  explicit MbrolaLibraryBackend(MbrolaBinding* binding) : binding_(binding) {}
  int Init(const std::string& database) override { return binding_->init_MBR(database); }
  void SetNoError(int no_error) override { binding_->setNoError_MBR(no_error); }
  void Reset() override { binding_->reset_MBR(); }
  void Write(const std::string& line) override { binding_->write_MBR(line); }
  int LastError() override { return binding_->lastError_MBR(); }
  void Flush() override { binding_->flush_MBR(); }
  int Read(int16_t* samples, int capacity) override { return binding_->read_MBR(samples, capacity); }
  void Close() override { binding_->close_MBR(); }

 private:
  MbrolaBinding* binding_;
};

// A back end on its own binding of `library`: the library is unloaded when the
// back end goes. Null when LoadMbrola fails (`err`, may be null, says why).
std::unique_ptr<MbrolaBackend> LoadMbrolaLibrary(SharedLibraries* libraries, const std::string& library,
                                                 std::string* err = nullptr);

}  // namespace pavodin

#endif  // PAVODIN_TTS_MBROLA_BINDING_H_
