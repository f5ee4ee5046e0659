#ifndef PAVODIN_CONSOLE_MESSAGE_LOOP_H_
#define PAVODIN_CONSOLE_MESSAGE_LOOP_H_

#include <cstdint>
#include <functional>

// The program's message loop as sound and speech wait in it: the wave
// player for its blocks, the engines for their sound and notices, the
// speaking operations for silence. The console is the one real loop; tests
// drive a stand-in (testing/wave_test_host.h).
//
// Every member runs on the program's thread, except PostWakeUp, which any
// thread may call.

namespace pavodin {

class MessageLoop {
 public:
  virtual ~MessageLoop() = default;

  // Handles every pending message.
  virtual void PumpMessages() = 0;
  // Handles pending messages, then answers whether a key is queued, without
  // taking it.
  virtual bool KeyAvailable() = 0;
  // Blocks until the next message arrives (a key, a block done, a wake-up).
  virtual void WaitMessage() = 0;
  // Sleeps `ms` milliseconds (0 to 65,535), then handles pending messages.
  virtual void DelayMs(int ms) = 0;
  // Posts a wake-up message carrying `tag`: a WaitMessage returns.
  virtual void PostWakeUp(std::uintptr_t tag) = 0;

  // From now on the sound device's block-done messages go to `handler` (the
  // wave player's); an empty handler drops them.
  using WaveDoneHandler = std::function<void(std::uintptr_t wparam, std::uintptr_t lparam)>;
  virtual void SetWaveDoneHandler(WaveDoneHandler handler) = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_CONSOLE_MESSAGE_LOOP_H_
