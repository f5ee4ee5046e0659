#ifndef PAVODIN_PLATFORM_WAVE_CAPTURE_DEVICE_H_
#define PAVODIN_PLATFORM_WAVE_CAPTURE_DEVICE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/message_source.h"
#include "platform/sound_device.h"
#include "platform/file_system.h"

// A sound device that writes everything it is given into a RIFF/WAVE file
// instead of playing it: each block is written and reported done at once,
// so speaking runs as fast as it can be made, and nothing of the sound is
// held in memory.
//
// The file is in the format of the first stream opened; a later stream in
// another format (a different rate, 16-bit, stereo, the 1.5 times faster
// playing) is converted to it (nearest sample, channels averaged). Its
// header is written when that stream opens, with the sizes of a file read
// to its end, and given the true sizes by Finish where the output can be
// rewritten (a pipe keeps the first ones).
//
// A wave file holds at most kMaxWaveDataBytes of sound. Sound beyond that,
// or a failed write, makes the capture fail: the block is refused and later
// ones too, and failed() / error() tell why.

namespace pavodin {

inline constexpr uint64_t kMaxWaveDataBytes = 0xFFFFFFFFull - 36;

class WaveCaptureDevice : public SoundDevice {
 public:
  // `messages` and `output` are not owned and must outlive the device.
  // `max_data_bytes` is for tests.
  WaveCaptureDevice(MessageSource* messages, FileWriter* output,
                    uint64_t max_data_bytes = kMaxWaveDataBytes)
      : messages_(messages), output_(output), max_data_bytes_(max_data_bytes) {}

  int Open(const SoundFormat& format) override;
  int Write(const uint8_t* data, size_t length, uintptr_t tag) override;
  int Unprepare(uintptr_t) override { return kSoundOk; }
  void Reset() override {}
  void Close() override { open_ = false; }

  // Gives the header its final sizes and commits the output. A file of no
  // sound when nothing was ever opened: 8-bit mono 11,025 Hz. False, with
  // error() set, when the capture failed or the output could not be
  // finished; the output is then not committed.
  bool Finish();

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const SoundFormat& format() const { return kept_format_; }
  uint64_t sample_bytes() const { return data_bytes_; }

 private:
  bool WriteHeader(bool final);
  void Keep(const uint8_t* data, size_t length);

  MessageSource* messages_;
  FileWriter* output_;
  uint64_t max_data_bytes_;
  bool open_ = false;
  bool header_written_ = false;
  SoundFormat stream_;       // the open stream's format
  SoundFormat kept_format_;  // the first stream's format
  double position_ = 0;      // of the next kept frame in the open stream's frames
  uint64_t data_bytes_ = 0;
  std::vector<uint8_t> converted_;  // a block in the kept format
  std::string error_;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_WAVE_CAPTURE_DEVICE_H_
