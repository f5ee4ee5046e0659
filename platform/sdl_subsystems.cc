#include "platform/sdl_subsystems.h"

#include <SDL.h>

#include <mutex>
#include <thread>

namespace pavodin {
namespace {

std::mutex& SubsystemLock() {
  static std::mutex lock;
  return lock;
}

// The audio start begun early, until a caller of StartSdlAudio takes it.
struct EarlyAudio {
  std::mutex lock;
  std::thread starter;
  bool begun = false;
  bool taken = false;
  bool running = false;  // written by the starter, read after joining it

  // A program that ends before any sound still waits for the start, which
  // takes milliseconds: the thread must not outlive the process's statics.
  ~EarlyAudio() {
    if (starter.joinable()) starter.join();
  }
};

EarlyAudio& Early() {
  // The lock first, so that it outlives the start the end of the process
  // waits for.
  SubsystemLock();
  static EarlyAudio early;
  return early;
}

}  // namespace

bool InitSdlSubSystem(uint32_t flags) {
  std::lock_guard<std::mutex> hold(SubsystemLock());
  return SDL_InitSubSystem(flags) == 0;
}

void QuitSdlSubSystem(uint32_t flags) {
  std::lock_guard<std::mutex> hold(SubsystemLock());
  SDL_QuitSubSystem(flags);
}

void BeginSdlAudioStart() {
  EarlyAudio& early = Early();
  std::lock_guard<std::mutex> hold(early.lock);
  if (early.begun) return;
  early.begun = true;
  early.starter = std::thread([&early] {
    early.running = InitSdlSubSystem(SDL_INIT_AUDIO);
    // SDL keeps an error buffer for every thread that calls it, and frees
    // it by itself only for threads it made.
    SDL_TLSCleanup();
  });
}

bool StartSdlAudio() {
  EarlyAudio& early = Early();
  {
    std::lock_guard<std::mutex> hold(early.lock);
    if (early.begun && !early.taken) {
      early.taken = true;
      early.starter.join();
      return early.running;
    }
  }
  return InitSdlSubSystem(SDL_INIT_AUDIO);
}

}  // namespace pavodin
