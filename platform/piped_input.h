#ifndef PAVODIN_PLATFORM_PIPED_INPUT_H_
#define PAVODIN_PLATFORM_PIPED_INPUT_H_

#include <atomic>
#include <thread>

#include "platform/message_source.h"

namespace pavodin {

// Whether bytes can be read from `fd` at once (none at the end of the input).
bool BytesWaiting(int fd);

// Key bytes read from a file descriptor that is not a terminal (a pipe or a
// file), for scripts: every byte is posted as a key byte as it arrives, and
// the end of the input is posted too, so that the program ends as when its
// window is closed once it needs a key that cannot come. A request to end
// from outside (SIGTERM, SIGHUP, SIGINT, see end_requests.h) is posted as a
// quit message.
//
// The bytes are read on a thread of its own, from a duplicate of `fd` taken
// at construction (a closed `fd` is an input that has ended), so a file the
// program opens later under the same number is never read as keys.
class PipedInput {
 public:
  // `messages` is not owned and must outlive this object.
  PipedInput(int fd, MessageSource* messages);
  ~PipedInput();  // Stop()

  PipedInput(const PipedInput&) = delete;
  PipedInput& operator=(const PipedInput&) = delete;

  // Ends the reading thread and waits for it, even while no input comes:
  // once Stop returns nothing more is posted. Further calls do nothing.
  void Stop();

  // Whether key bytes have come that are not posted yet: waiting unread at
  // the input, or read and being posted. Any thread, never blocks (the sound
  // device's audio thread asks it to silence the sound before the program's
  // own threads have run); false once the input has ended or Stop was called.
  bool KeyWaiting() const;

 private:
  void Run();

  int fd_;  // our own duplicate, open until destruction; -1 when the input was closed from the start
  std::atomic<bool> reading_{false};
  std::atomic<bool> in_hand_{false};  // bytes read and not all posted yet
  int stop_pipe_[2] = {-1, -1};
  MessageSource* messages_;
  std::thread reader_;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_PIPED_INPUT_H_
