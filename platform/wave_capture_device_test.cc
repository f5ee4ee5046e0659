#include "platform/wave_capture_device.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

TEST(WaveCaptureDeviceTest, KeepsBlocksReportsThemAtOnceAndConvertsLaterFormats) {
  QueueMessageSource messages;
  WaveCaptureDevice device(&messages);
  ASSERT_EQ(device.Open({11025, 8, 1}), kSoundOk);
  const uint8_t first[] = {128, 200, 50};
  ASSERT_EQ(device.Write(first, sizeof first, 7), kSoundOk);
  Message m;
  ASSERT_TRUE(messages.Peek(&m));
  EXPECT_EQ(m.kind, MessageKind::kWaveDone);
  EXPECT_EQ(m.lparam, 7u);
  device.Close();

  // 16-bit stereo at twice the rate: every other frame, channels averaged.
  ASSERT_EQ(device.Open({22050, 16, 2}), kSoundOk);
  const int16_t second[] = {256, 768, 1, 1, -25600, -25600, 2, 2};
  device.Write(reinterpret_cast<const uint8_t*>(second), sizeof second, 8);
  EXPECT_EQ(device.Open({11025, 8, 1}), kSoundError);  // still open

  const std::vector<uint8_t> image = device.WaveImage();
  ASSERT_EQ(image.size(), 44u + 5u);
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 44, image.end()), (std::vector<uint8_t>{128, 200, 50, 130, 28}));
  EXPECT_EQ(image[40], 5);
  EXPECT_EQ(image[24] | image[25] << 8, 11025);
  EXPECT_EQ(image[34], 8);
}

TEST(WaveCaptureDeviceTest, NothingOpenedGivesAnEmptyFileOfTheSuitesFormat) {
  QueueMessageSource messages;
  WaveCaptureDevice device(&messages);
  EXPECT_EQ(device.Write(nullptr, 0, 1), kSoundInvalidHandle);
  EXPECT_EQ(device.Open({0, 8, 1}), kSoundBadFormat);
  const std::vector<uint8_t> image = device.WaveImage();
  ASSERT_EQ(image.size(), 44u);
  EXPECT_EQ(image[24] | image[25] << 8, 11025);
}

}  // namespace
}  // namespace pavodin
