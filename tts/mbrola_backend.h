#ifndef PAVODIN_TTS_MBROLA_BACKEND_H_
#define PAVODIN_TTS_MBROLA_BACKEND_H_

#include <cstdint>
#include <string>

// What the text-to-speech engine asks of the MBROLA synthesizer, whether it
// is reached as a shared library or as the mbrola program. The calls mirror
// the library's entry points of the same names. Single-threaded.

namespace pavodin {

class MbrolaBackend {
 public:
  virtual ~MbrolaBackend() = default;

  // init_MBR: opens the database (a path). Negative when it cannot be opened;
  // 0 or more when ready.
  virtual int Init(const std::string& database) = 0;

  // setNoError_MBR: with 1, a diphone missing from the database is skipped
  // instead of being an error.
  virtual void SetNoError(int no_error) = 0;

  // reset_MBR: drops everything written and not yet read, and clears the error.
  virtual void Reset() = 0;

  // write_MBR: queues one phoneme line (ending in CR LF). Whether it was taken
  // is asked with LastError.
  virtual void Write(const std::string& line) = 0;

  // lastError_MBR: 0 when the last operation succeeded.
  virtual int LastError() = 0;

  // flush_MBR: after the last line of an utterance: all of it becomes readable.
  virtual void Flush() = 0;

  // read_MBR: places at most `capacity` 16-bit mono samples (16000 Hz) in
  // `samples`. Their count; 0 when nothing more is ready; negative on an error.
  virtual int Read(int16_t* samples, int capacity) = 0;

  // close_MBR: releases the database. Called once, last.
  virtual void Close() = 0;

  // Stops the utterance under way at once (the user silenced the engine);
  // the next utterance starts afresh. Reset by default.
  virtual void Stop() { Reset(); }
};

}  // namespace pavodin

#endif  // PAVODIN_TTS_MBROLA_BACKEND_H_
