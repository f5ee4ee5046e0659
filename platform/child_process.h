#ifndef PAVODIN_PLATFORM_CHILD_PROCESS_H_
#define PAVODIN_PLATFORM_CHILD_PROCESS_H_

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One child program fed through its standard input and read through its
// standard output; its standard error goes nowhere. The pipe ends this side
// keeps are close-on-exec, so no other child inherits them, and writing to a
// child that has died fails with false instead of raising SIGPIPE.
//
// Single-threaded. The child is ended (SIGKILL by its pid) and reaped by Stop
// and by the destructor, so none is ever left behind as a zombie.

namespace pavodin {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `argv[0]` (searched on PATH when it has no "/") with `argv`. False
  // with `err` set when it cannot be started (no such program, no pipes).
  // A child already running is stopped first.
  bool Start(const std::vector<std::string>& argv, std::string* err);

  // Writes all the bytes. False when the child has closed its input or died.
  bool WriteAll(std::string_view bytes);

  // Reads at most `capacity` bytes, waiting at most `timeout_ms` for the first
  // (0: only what is there now; -1: no limit). The byte count; 0 when nothing
  // came in time; -1 when the child closed its output (ended) or reading failed.
  long Read(void* buffer, size_t capacity, int timeout_ms);

  // Kills the child by its pid, reaps it and closes the pipes. Nothing when no
  // child runs.
  void Stop();

  // Whether the child still runs; one that has ended is reaped and its pipes
  // closed, as by Stop.
  bool Alive();

  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int to_child_ = -1;    // the child's standard input
  int from_child_ = -1;  // the child's standard output
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_CHILD_PROCESS_H_
