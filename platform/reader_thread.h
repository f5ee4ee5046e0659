#ifndef PAVODIN_PLATFORM_READER_THREAD_H_
#define PAVODIN_PLATFORM_READER_THREAD_H_

#include <unistd.h>

#include <cerrno>
#include <thread>

namespace pavodin {

// Ends a key-reader thread that blocks in poll() on, among others, the read
// end of a stop pipe: one byte written to `stop_fd` wakes it, and the call
// returns once it has ended, so nothing it posts to can go away under it.
// Does nothing when the thread is not running.
inline void WakeAndJoinReader(std::thread* reader, int stop_fd) {
  if (!reader->joinable()) return;
  const char b = 'x';
  ssize_t n;
  do {
    n = ::write(stop_fd, &b, 1);
  } while (n < 0 && errno == EINTR);
  reader->join();
}

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_READER_THREAD_H_
