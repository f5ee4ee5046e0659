/*
 * Drives the wave capture device into an in-memory FileWriter that records its bytes and can act
 * as a pipe or a full disk. The tests check the kept bytes, the header's sizes and the failures
 * that stop a capture.
 */
#include "platform/wave_capture_device.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace pavodin {
namespace {

// A file written in memory: what was written, whether it was committed, and
// a pipe (no going back) or a full disk when asked.
class MemoryOutput : public FileWriter {
 public:
  bool Write(std::string_view data, std::string* err) override {
    // room - min(room, size) is the space left and cannot wrap; with room 2544 and 2044 written, a
    // 1000-byte write fails.
    if (data.size() > room - std::min(room, bytes.size())) {
      *err = "cannot write: no room left on the device";
      return false;
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    return true;
  }
  bool CanSeek() const override { return can_rewrite; }
  bool WriteAt(uint64_t offset, std::string_view data, std::string*) override {
    // Leaves err empty, so the device gives its own message.
    if (!can_rewrite || offset + data.size() > bytes.size()) return false;
    std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
  }
  bool Commit(std::string*) override {
    committed = true;
    return true;
  }

  std::vector<uint8_t> bytes;
  bool committed = false;
  bool can_rewrite = true;
  // Writes fail once `bytes` would go beyond this.
  size_t room = static_cast<size_t>(-1);
};

TEST(WaveCaptureDeviceTest, KeepsBlocksReportsThemAtOnceAndConvertsLaterFormats) {
  QueueMessageSource messages;
  MemoryOutput output;
  WaveCaptureDevice device(&messages, &output);
  ASSERT_EQ(device.Open({11025, 8, 1}), kSoundOk);
  // Already in the kept format, so stored as they are.
  const uint8_t first[] = {128, 200, 50};
  ASSERT_EQ(device.Write(first, sizeof first, 7), kSoundOk);
  Message m;
  ASSERT_TRUE(messages.Peek(&m));
  EXPECT_EQ(m.kind, MessageKind::kWaveDone);
  EXPECT_EQ(m.lparam, 7u);
  device.Close();

  // 16-bit stereo at twice the rate: every other frame, channels averaged.
  ASSERT_EQ(device.Open({22050, 16, 2}), kSoundOk);
  // Four frames at twice the rate: frames 0 and 2 are kept, (256 + 768) / 2 = 512 becomes 130 and
  // -25600 becomes 28.
  const int16_t second[] = {256, 768, 1, 1, -25600, -25600, 2, 2};
  device.Write(reinterpret_cast<const uint8_t*>(second), sizeof second, 8);
  EXPECT_EQ(device.Open({11025, 8, 1}), kSoundError);  // still open

  ASSERT_TRUE(device.Finish());
  const std::vector<uint8_t>& image = output.bytes;
  // Three bytes from the first block and two converted ones after the 44-byte header.
  ASSERT_EQ(image.size(), 44u + 5u);
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 44, image.end()), (std::vector<uint8_t>{128, 200, 50, 130, 28}));
  // The data size at offset 40 is the real one.
  EXPECT_EQ(image[40], 5);
  // The rate is the first stream's, not the later 22050.
  EXPECT_EQ(image[24] | image[25] << 8, 11025);
  EXPECT_EQ(image[34], 8);
}

TEST(WaveCaptureDeviceTest, NothingOpenedGivesAnEmptyFileOfTheSuitesFormat) {
  QueueMessageSource messages;
  MemoryOutput output;
  WaveCaptureDevice device(&messages, &output);
  // A write before any open, and a rate of 0, are refused and leave the format unset.
  EXPECT_EQ(device.Write(nullptr, 0, 1), kSoundInvalidHandle);
  EXPECT_EQ(device.Open({0, 8, 1}), kSoundBadFormat);
  ASSERT_TRUE(device.Finish());
  const std::vector<uint8_t>& image = output.bytes;
  // A header with no sound after it.
  ASSERT_EQ(image.size(), 44u);
  EXPECT_EQ(image[24] | image[25] << 8, 11025);
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is cast before shifting by 24 so a byte from 0x80 up cannot overflow an int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(WaveCaptureDeviceTest, WritesEachBlockAsItComesAndTheSizesAtTheEnd) {
  QueueMessageSource messages;
  // Runs once seekable and once as a pipe, sharing one queue.
  for (const bool can_rewrite : {true, false}) {
    MemoryOutput output;
    output.can_rewrite = can_rewrite;  // false: a pipe
    WaveCaptureDevice device(&messages, &output);
    ASSERT_EQ(device.Open({22050, 16, 1}), kSoundOk);
    // Until the end, the header tells a reader to read to the end.
    ASSERT_EQ(output.bytes.size(), 44u);
    // Placeholder RIFF size: kMaxWaveDataBytes + 36.
    EXPECT_EQ(Get32(output.bytes, 4), 0xFFFFFFFFu);
    const std::vector<uint8_t> block(1000, 7);
    for (int i = 1; i <= 3; ++i) {
      ASSERT_EQ(device.Write(block.data(), block.size(), 1), kSoundOk);
      EXPECT_EQ(output.bytes.size(), 44u + 1000u * i);  // nothing is held back
    }
    EXPECT_FALSE(output.committed);
    ASSERT_TRUE(device.Finish()) << device.error();
    EXPECT_TRUE(output.committed);
    ASSERT_EQ(output.bytes.size(), 3044u);
    // A pipe keeps the placeholder sizes.
    EXPECT_EQ(Get32(output.bytes, 40), can_rewrite ? 3000u : 0xFFFFFFFFu - 36);
    EXPECT_EQ(Get32(output.bytes, 4), can_rewrite ? 3036u : 0xFFFFFFFFu);
  }
}

TEST(WaveCaptureDeviceTest, SoundBeyondWhatTheFileCanHoldOrAFailedWriteFailsTheCapture) {
  struct Case {
    const char* what;
    uint64_t max_data;
    size_t room;
    const char* error;
  };
  // The first case caps the data at 2500 bytes, the second gives the output room for 2544.
  const Case cases[] = {
      {"over the size a wave file holds", 2500, static_cast<size_t>(-1), "4 GB"},
      {"the output full", kMaxWaveDataBytes, 44 + 2500, "no room"},
  };
  for (const Case& c : cases) {
    QueueMessageSource messages;
    MemoryOutput output;
    output.room = c.room;
    WaveCaptureDevice device(&messages, &output, c.max_data);
    ASSERT_EQ(device.Open({22050, 16, 1}), kSoundOk) << c.what;
    const std::vector<uint8_t> block(1000, 7);
    // Two blocks make 2000 bytes, within both limits.
    EXPECT_EQ(device.Write(block.data(), block.size(), 1), kSoundOk) << c.what;
    EXPECT_EQ(device.Write(block.data(), block.size(), 2), kSoundOk) << c.what;
    EXPECT_FALSE(device.failed()) << c.what;
    // The third would reach 3000 and is refused whole.
    EXPECT_EQ(device.Write(block.data(), block.size(), 3), kSoundError) << c.what;
    EXPECT_TRUE(device.failed()) << c.what;
    EXPECT_NE(device.error().find(c.error), std::string::npos) << c.what << ": " << device.error();
    // Nothing more is taken, and the file is not made.
    EXPECT_EQ(device.Write(block.data(), 10, 4), kSoundError) << c.what;
    // Header plus the two kept blocks: nothing of the refused ones reaches the output.
    EXPECT_EQ(output.bytes.size(), 2044u) << c.what;
    EXPECT_FALSE(device.Finish()) << c.what;
    EXPECT_FALSE(output.committed) << c.what;
  }
}

TEST(WaveCaptureDeviceTest, ExactlyAsMuchAsAWaveFileHoldsIsWritten) {
  QueueMessageSource messages;
  MemoryOutput output;
  // A limit of 2000: for the second block, 1000 > 1000 is false, so it is kept.
  WaveCaptureDevice device(&messages, &output, 2000);
  ASSERT_EQ(device.Open({22050, 16, 1}), kSoundOk);
  const std::vector<uint8_t> block(1000, 7);
  EXPECT_EQ(device.Write(block.data(), block.size(), 1), kSoundOk);
  EXPECT_EQ(device.Write(block.data(), block.size(), 2), kSoundOk);
  ASSERT_TRUE(device.Finish()) << device.error();
  EXPECT_EQ(Get32(output.bytes, 40), 2000u);
}

}  // namespace
}  // namespace pavodin
