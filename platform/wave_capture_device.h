#ifndef PAVODIN_PLATFORM_WAVE_CAPTURE_DEVICE_H_
#define PAVODIN_PLATFORM_WAVE_CAPTURE_DEVICE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/message_source.h"
#include "platform/sound_device.h"

// A sound device that keeps everything it is given instead of playing it,
// for writing speech into a wave file: each block is taken at once and
// reported done at once, so speaking runs as fast as it can be made.
//
// The kept sound is in the format of the first stream opened; a later
// stream in another format (a different rate, 16-bit, stereo, the 1.5 times
// faster playing) is converted to it (nearest sample, channels averaged).

namespace pavodin {

class WaveCaptureDevice : public SoundDevice {
 public:
  // `messages` is not owned and must outlive the device.
  explicit WaveCaptureDevice(MessageSource* messages) : messages_(messages) {}

  int Open(const SoundFormat& format) override;
  int Write(const uint8_t* data, size_t length, uintptr_t tag) override;
  int Unprepare(uintptr_t) override { return kSoundOk; }
  void Reset() override {}
  void Close() override { open_ = false; }

  // The kept sound as a RIFF/WAVE image (PCM); 8-bit mono 11,025 Hz when
  // nothing was ever opened.
  std::vector<uint8_t> WaveImage() const;
  const SoundFormat& format() const { return kept_format_; }
  size_t sample_bytes() const { return samples_.size(); }

 private:
  MessageSource* messages_;
  bool open_ = false;
  SoundFormat stream_;       // the open stream's format
  SoundFormat kept_format_;  // the first stream's format
  double position_ = 0;      // of the next kept frame in the open stream's frames
  std::vector<uint8_t> samples_;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_WAVE_CAPTURE_DEVICE_H_
