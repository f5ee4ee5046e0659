#ifndef PAVODIN_TTS_MBROLA_PROGRAM_H_
#define PAVODIN_TTS_MBROLA_PROGRAM_H_

#include <sys/types.h>

#include <memory>
#include <string>

#include "platform/child_process.h"
#include "platform/shared_library.h"
#include "tts/mbrola_backend.h"

// MBROLA reached as a program (Debian packages it so, as "mbrola"): one
// long-lived child "mbrola -e <database> - -" reads phoneme lines on its
// standard input, synthesises what it has on a flush line "#", and writes raw
// 16-bit samples on its standard output.
//
// The program does not say where an utterance's sound ends, so the back end
// counts it: the samples the written lines' durations call for (16 a
// millisecond). After the flush it waits for them (at most `stall_ms` for each
// piece; longer is a fault), then for at most `quiet_ms` for a short tail.
// A program that dies, stalls or refuses a line is a fault: LastError answers
// 1, the child is ended, and the next Reset starts it again. Stop ends the
// child at once (its pid is killed and reaped) and starts a fresh one.
// Single-threaded.

namespace pavodin {

class MbrolaProgram : public MbrolaBackend {
 public:
  explicit MbrolaProgram(std::string program, int quiet_ms = 50, int stall_ms = 3000)
      : program_(std::move(program)), quiet_ms_(quiet_ms), stall_ms_(stall_ms) {}

  // Starts the program on the database: -1 when the database is not a
  // readable file or the program cannot be started.
  int Init(const std::string& database) override;
  // Without 1 the program is restarted without its "-e" option.
  void SetNoError(int no_error) override;
  void Reset() override;
  void Write(const std::string& line) override;
  int LastError() override { return error_; }
  void Flush() override;
  int Read(int16_t* samples, int capacity) override;
  void Close() override { child_.Stop(); }
  void Stop() override;

  // The running child's pid; -1 when none runs.
  pid_t pid() const { return child_.pid(); }

 private:
  bool StartChild();
  void Fault();
  void NewUtterance();

  std::string program_;
  int quiet_ms_;
  int stall_ms_;
  std::string database_;
  bool no_error_ = true;
  ChildProcess child_;
  int error_ = 0;
  bool flushed_ = false;
  double expected_ = 0;  // samples the lines written so far call for
  long received_ = 0;    // samples read since the utterance began
  bool has_carry_ = false;
  uint8_t carry_ = 0;    // the first byte of a sample split between reads
};

// MBROLA as this machine has it: the library `library` when it loads with
// all its entry points, else the program `program`.
std::unique_ptr<MbrolaBackend> LoadMbrolaBackend(SharedLibraries* libraries, const std::string& library,
                                                 const std::string& program);

}  // namespace pavodin

#endif  // PAVODIN_TTS_MBROLA_PROGRAM_H_
