/*
 * Writes captured sound straight into a wave file. The first stream Open accepts fixes the file's
 * format and writes a header with placeholder sizes. Write converts blocks in other formats, hands
 * them to Keep and posts a done message at once. Any error stays in error_ and makes later calls
 * fail. Finish sets the real sizes and commits.
 */
#include "platform/wave_capture_device.h"

#include <string_view>

#include <algorithm>

#include "platform/message.h"
#include "platform/wave_riff.h"

namespace pavodin {
namespace {

// One sample of a frame as a value from -32768 to 32767.
int SampleAt(const uint8_t* frame, int bits, int channel) {
  // 8-bit samples are unsigned around 128: 200 becomes 72 * 256 = 18432.
  if (bits == 8) return (frame[channel] - 128) * 256;
  const uint8_t* s = frame + 2 * channel;
  return static_cast<int16_t>(s[0] | s[1] << 8);
}

void AppendSample(int value, int bits, std::vector<uint8_t>* out) {
  if (bits == 8) {
    // Inverse of the 8-bit mapping: -25600 >> 8 is -100, plus 128 gives 28.
    out->push_back(static_cast<uint8_t>((value >> 8) + 128));
  } else {
    out->push_back(static_cast<uint8_t>(value & 0xFF));
    out->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
  }
}

bool Usable(const SoundFormat& f) {
  return f.rate > 0 && (f.bits == 8 || f.bits == 16) && (f.channels == 1 || f.channels == 2);
}

}  // namespace

int WaveCaptureDevice::Open(const SoundFormat& format) {
  if (open_) return kSoundError;
  if (!Usable(format)) return kSoundBadFormat;
  if (failed()) return kSoundError;
  if (!Usable(kept_format_)) kept_format_ = format;
  if (!header_written_ && !WriteHeader(false)) return kSoundError;
  stream_ = format;
  position_ = 0;
  open_ = true;
  return kSoundOk;
}

int WaveCaptureDevice::Write(const uint8_t* data, size_t length, uintptr_t tag) {
  if (!open_) return kSoundInvalidHandle;
  if (failed()) return kSoundError;
  const size_t frame_bytes = static_cast<size_t>(stream_.bits / 8 * stream_.channels);
  const size_t frames = length / frame_bytes;
  if (stream_ == kept_format_) {
    Keep(data, frames * frame_bytes);
  } else {
    // Nearest frame of the stream for each kept frame; the position carries
    // over from block to block so the rate stays right.
    converted_.clear();
    // Stream frames per kept frame: 22050 Hz into 11025 Hz gives 2.
    const double step = static_cast<double>(stream_.rate) / kept_format_.rate;
    for (; position_ < static_cast<double>(frames); position_ += step) {
      const uint8_t* frame = data + static_cast<size_t>(position_) * frame_bytes;
      int sum = 0;
      for (int c = 0; c < stream_.channels; ++c) sum += SampleAt(frame, stream_.bits, c);
      const int value = sum / stream_.channels;
      for (int c = 0; c < kept_format_.channels; ++c) AppendSample(value, kept_format_.bits, &converted_);
    }
    // With step 2, a block of 5 frames takes frames 0, 2 and 4 and leaves position_ at 6; less 5
    // is 1, so the next block starts at its frame 1.
    position_ -= static_cast<double>(frames);
    Keep(converted_.data(), converted_.size());
  }
  // Keep may have failed; the block is then refused and no done message is posted.
  if (failed()) return kSoundError;
  Message done = Message::Of(MessageKind::kWaveDone, kWaveDoneMessage);
  done.wparam = 1;
  done.lparam = tag;
  messages_->Post(done);
  return kSoundOk;
}

void WaveCaptureDevice::Keep(const uint8_t* data, size_t length) {
  // As a subtraction it cannot overflow: with a limit of 2500 and 2000 kept, a 1000-byte block is
  // refused whole.
  if (length > max_data_bytes_ - data_bytes_) {
    error_ = "the sound is longer than a wave file can hold (4 GB)";
    return;
  }
  if (output_->Write(std::string_view(reinterpret_cast<const char*>(data), length), &error_)) {
    data_bytes_ += length;
  } else if (error_.empty()) {
    error_ = "the wave file could not be written";
  }
}

bool WaveCaptureDevice::WriteHeader(bool final) {
  const SoundFormat f = Usable(kept_format_) ? kept_format_ : SoundFormat{11025, 8, 1};
  // Until the end the sizes are those of a file to be read to its end.
  const uint64_t data = final ? data_bytes_ : max_data_bytes_;
  uint8_t header[44];
  // The clamp keeps data + 36 within 32 bits; at the limit the RIFF size is 0xFFFFFFFF.
  WriteWaveHeader(header, static_cast<uint32_t>(std::min<uint64_t>(data, kMaxWaveDataBytes)),
                  static_cast<uint32_t>(f.rate), static_cast<uint16_t>(f.bits), static_cast<uint16_t>(f.channels));
  // A true block alignment, unlike the suite's own headers: other programs read these files.
  const uint16_t align = static_cast<uint16_t>(f.bits / 8 * f.channels);
  // Replaces the block alignment of 1 that WriteWaveHeader put there; 16-bit mono gives 2.
  header[32] = static_cast<uint8_t>(align);
  header[33] = 0;
  const std::string_view bytes(reinterpret_cast<const char*>(header), sizeof header);
  if (header_written_) {
    // An output that cannot go back (a pipe) keeps the first sizes.
    if (!output_->CanSeek() || output_->WriteAt(0, bytes, &error_)) return true;
    if (error_.empty()) error_ = "the wave file could not be written";
    return false;
  }
  if (!output_->Write(bytes, &error_)) {
    if (error_.empty()) error_ = "the wave file could not be written";
    return false;
  }
  // Set only after success; later calls rewrite at offset 0 instead of appending.
  header_written_ = true;
  return true;
}

bool WaveCaptureDevice::Finish() {
  if (failed() || !WriteHeader(true)) return false;
  if (output_->Commit(&error_)) return true;
  if (error_.empty()) error_ = "the wave file could not be finished";
  return false;
}

}  // namespace pavodin
