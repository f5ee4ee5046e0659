#ifndef PAVODIN_PLATFORM_STREAMING_OUTPUT_H_
#define PAVODIN_PLATFORM_STREAMING_OUTPUT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An output file written as its contents are made, so a long recording
// never has to be held in memory: bytes are appended, a header written
// first may be rewritten once its sizes are known, and Commit makes the
// result the file.

namespace pavodin {

class StreamingOutput {
 public:
  // Dropping an output that was not committed leaves nothing of it behind
  // (what went to standard output stays there).
  virtual ~StreamingOutput() = default;

  // Appends `length` bytes. False, with `*error` set, when they could not all
  // be written.
  virtual bool Append(const uint8_t* data, size_t length, std::string* error) = 0;

  // Rewrites bytes appended earlier, `offset` bytes from the start. False
  // when the output cannot go back (a pipe): they stay as first written.
  virtual bool Rewrite(uint64_t offset, const uint8_t* data, size_t length) = 0;

  // Everything appended is the file now. False, with `*error` set, when it
  // could not be finished; nothing then replaces what was there before.
  virtual bool Commit(std::string* error) = 0;
};

// A new file at `path`, written beside it under a temporary name and renamed
// over it by Commit, so a failure or an interruption never leaves a half
// written file under that name. A file replaced keeps its permissions; a new
// one gets the usual ones (0666 less the umask). Refuses (nullptr, `*error`
// set) a name that exists and is not a regular file (a device, a FIFO, a
// folder), or a folder where no file can be made.
std::unique_ptr<StreamingOutput> OpenFileOutput(const std::string& path, std::string* error);

// The process's standard output. Rewrite works when it is a regular file
// (not opened for appending).
std::unique_ptr<StreamingOutput> OpenStandardOutput();

// Bytes kept in memory, for tests.
class MemoryOutput : public StreamingOutput {
 public:
  bool Append(const uint8_t* data, size_t length, std::string* error) override;
  bool Rewrite(uint64_t offset, const uint8_t* data, size_t length) override;
  bool Commit(std::string*) override {
    committed = true;
    return true;
  }

  std::vector<uint8_t> bytes;
  bool committed = false;
  bool can_rewrite = true;
  // Appends fail once `bytes` would go beyond this.
  size_t room = static_cast<size_t>(-1);
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_STREAMING_OUTPUT_H_
