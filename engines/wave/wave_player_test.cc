/*
 * Drives the wave player through WaveTestHost's fake device, file system and message loop, and
 * checks what reached the device: block sizes, slot tags, the logged open, write, reset and close
 * calls, and the bytes heard in order. Each test builds sounds with MakeWave and Ramp8, plays them
 * as files, images or raw buffers, and presses keys or changes device answers from the fake's
 * on_write hook to steer playback mid-sound. Cases that need a device in a different state build
 * their own WaveTestHost, so one host is never reused across cases.
 */
#include "engines/wave/wave_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/wave_test_host.h"

namespace pavodin {
namespace {

using ::testing::ElementsAre;

class WavePlayerTest : public ::testing::Test {
 protected:
  // These hold for every test, so a test fails even when its own expectations pass if it waited
  // with nothing able to post, reused a slot the device still held, or got a malformed done
  // message.
  void TearDown() override {
    EXPECT_EQ(host_.stuck_waits, 0) << "waited for a message nothing could send";
    EXPECT_EQ(host_.device.overwritten_while_queued, 0) << "a slot was reused while playing";
    EXPECT_EQ(host_.bad_done_messages, 0);
  }

  std::vector<size_t> WrittenSizes() const {
    std::vector<size_t> sizes;
    for (const auto& b : host_.device.written) sizes.push_back(b.bytes.size());
    return sizes;
  }

  std::vector<uintptr_t> WrittenTags() const {
    std::vector<uintptr_t> tags;
    for (const auto& b : host_.device.written) tags.push_back(b.tag);
    return tags;
  }

  // rfind(prefix, 0) == 0 is a starts-with test, so "open" counts a logged "open 11025/8/1 -> 0".
  int CallCount(const std::string& prefix) const {
    return static_cast<int>(std::count_if(host_.device.calls.begin(), host_.device.calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }

  void PlayImage(const std::string& image) {
    player().WavPlayImage(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  }

  WavePlayer& player() { return *host_.player; }

  WaveTestHost host_;
};

// 65,600 bytes is over one block but under 65,534 + 256, so the first piece is 65,278 (65,534 −
// 256) and the rest 322, not 65,534 and a 66-byte tail.
TEST_F(WavePlayerTest, FilePlaysInPiecesEachReportedByOneDoneMessage) {
  const std::string samples = Ramp8(65600);
  host_.files.files["/p/a.wav"] = MakeWave(1, 11025, 8, samples);

  EXPECT_EQ(player().WavPlayFile("/p/a.wav"), 0);

  EXPECT_THAT(WrittenSizes(), ElementsAre(65278, 322));
  EXPECT_THAT(WrittenTags(), ElementsAre(1, 2));
  EXPECT_EQ(host_.done_messages, 2);
  EXPECT_EQ(host_.handler_set, 1);
  // Everything was heard; each 8-bit block ends on the centre.
  std::string expected = samples;
  // Neither piece is exactly 65,534 bytes, so the last byte of each 8-bit mono block becomes 128.
  expected[65277] = static_cast<char>(128);
  expected[65599] = static_cast<char>(128);
  const std::vector<uint8_t> played = host_.device.PlayedStream();
  EXPECT_EQ(std::string(played.begin(), played.end()), expected);
  // Finished: the device was closed once nothing was left in it.
  EXPECT_FALSE(player().device_open());
  EXPECT_EQ(player().pending(), 0);
  EXPECT_EQ(host_.device.calls.back(), "close");
  // A sound that ends by itself is closed without a reset.
  EXPECT_EQ(CallCount("reset"), 0);
}

// 300,000 bytes is 4 × 65,534 + 37,864; the fifth block goes to slot 1 again, which only works
// after slot 1's done message, so pending never passes 4.
TEST_F(WavePlayerTest, LongSoundKeepsAtMostFourBlocksInTheDeviceAndPlaysWhole) {
  std::string samples(300000, '\0');
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<char>(i * 7 % 251);
  host_.files.files["/p/long.wav"] = MakeWave(2, 22050, 16, samples);
  int most_pending = 0;
  host_.device.on_write = [&](const FakeSoundDevice::Block&) {
    most_pending = std::max(most_pending, player().pending());
  };

  EXPECT_EQ(player().WavPlayFile("/p/long.wav"), 0);

  EXPECT_THAT(WrittenSizes(), ElementsAre(65534, 65534, 65534, 65534, 37864));
  EXPECT_THAT(WrittenTags(), ElementsAre(1, 2, 3, 4, 1));
  EXPECT_EQ(host_.device.max_queued, 4u);
  EXPECT_EQ(most_pending, 4);
  EXPECT_EQ(host_.done_messages, 5);
  const std::vector<uint8_t> played = host_.device.PlayedStream();
  // 16-bit stereo blocks keep their last byte, so the stream matches the samples exactly.
  EXPECT_EQ(std::string(played.begin(), played.end()), samples);
  EXPECT_EQ(host_.device.calls.front(), "open 22050/16/2 -> 0");
}

// A block shorter than 256 bytes is declared 256; the rest is 128 for 8-bit and 0 for 16-bit. Only
// 8-bit mono ends on 128, and 65,533 bytes still does while exactly 65,534 does not.
TEST_F(WavePlayerTest, ShortBlocksAreDeclared256BytesAndEightBitMonoEndsOnCentre) {
  struct Case {
    int bits, channels;
    size_t length;
    size_t declared;
    bool last_is_centre;
    uint8_t fill;
  } cases[] = {
      {8, 1, 100, 256, true, 128},
      {8, 1, 1, 256, true, 128},
      {8, 1, 65534, 65534, false, 0},
      {8, 1, 65533, 65533, true, 0},
      {16, 1, 100, 256, false, 0},
      {8, 2, 100, 256, false, 128},
  };
  // Each case gets a fresh host, so its single block is the first one written.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + "/" + std::to_string(c.channels) + " " +
                 std::to_string(c.length));
    WaveTestHost host;
    const std::string samples = Ramp8(c.length, 3);
    ASSERT_EQ(host.player->WavPlayBuffer(reinterpret_cast<const uint8_t*>(samples.data()),
                                         samples.size(), 11025, c.bits, c.channels),
              0);
    ASSERT_EQ(host.device.written.size(), 1u);
    const std::vector<uint8_t>& block = host.device.written[0].bytes;
    ASSERT_EQ(block.size(), c.declared);
    // The loop stops before the last byte, which is checked on its own next; with a length of 1 it
    // checks nothing.
    for (size_t i = 0; i + 1 < c.length; ++i) ASSERT_EQ(block[i], uint8_t(samples[i])) << i;
    EXPECT_EQ(block[c.length - 1], c.last_is_centre ? 128 : uint8_t(samples[c.length - 1]));
    for (size_t i = c.length; i < c.declared; ++i) ASSERT_EQ(block[i], c.fill) << i;
  }
}

// Speed-up opens at 11,025 × 1.5 = 16,537.5, truncated to 16,537. Cutting 1,998 bytes of 16-bit
// mono (999 samples) gives 999 bytes of 8-bit, so no period was dropped.
TEST_F(WavePlayerTest, SwitchesChangeTheDeviceFormat) {
  struct Case {
    bool speed_up, cut;
    int bits, channels;
    const char* open;
    size_t block;
    Shaping shaping = Shaping::kSpeech;
  } cases[] = {
      {true, false, 8, 1, "open 16537/8/1 -> 0", 4000},
      {false, true, 16, 1, "open 11025/8/1 -> 0", 999},    // 1,998 bytes: converted, not cut
      {false, true, 16, 2, "open 11025/16/2 -> 0", 1998},  // stereo is never cut
      {true, true, 16, 1, "open 16537/8/1 -> 0", 999},
      // Sounds too short to lose periods are only sped up; an engine's
      // speech goes out as it was made.
      {true, true, 16, 1, "open 16537/16/1 -> 0", 1998, Shaping::kUncut},
      {true, true, 16, 1, "open 11025/16/1 -> 0", 1998, Shaping::kAsMade},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    WaveTestHost host;
    host.player->SetSpeechShaping(c.cut, c.speed_up);
    const std::string samples = c.bits == 8 ? Ramp8(4000) : std::string(1998, '\x40');
    const std::string image = MakeWave(c.channels, 11025, c.bits, samples);
    host.player->PlayImage(reinterpret_cast<const uint8_t*>(image.data()), image.size(), c.shaping);
    // Exactly an open and one write: the whole sound fits one block.
    ASSERT_EQ(host.device.calls.size(), 2u);
    EXPECT_EQ(host.device.calls[0], c.open);
    EXPECT_EQ(host.device.written[0].bytes.size(), c.block);
  }
}

// Twenty peaks 100 bytes apart mark the periods; 1,018 bytes come out of 2,000. Comparing the
// image with its copy shows the cut worked outside the caller's bytes.
TEST_F(WavePlayerTest, CutSpeechDropsPeriodsWithoutTouchingTheCallersSound) {
  std::string samples(2000, static_cast<char>(128));
  for (size_t k = 0; k < 20; ++k) samples[k * 100 + 10] = static_cast<char>(200);
  const std::string image = MakeWave(1, 11025, 8, samples);
  const std::string copy = image;
  player().SetSpeechShaping(/*cut=*/true, /*speed_up=*/false);
  player().PlayImage(reinterpret_cast<const uint8_t*>(image.data()), image.size(), Shaping::kSpeech);
  EXPECT_EQ(image, copy);
  EXPECT_THAT(WrittenSizes(), ElementsAre(1018));
}

// The key is seen before the device is opened, so no call reaches it.
TEST_F(WavePlayerTest, KeyAlreadyQueuedPlaysNothingAndStaysQueued) {
  host_.files.files["/p/a.wav"] = MakeWave(1, 11025, 8, Ramp8(5000));
  host_.PressKey('x');
  EXPECT_EQ(player().WavPlayFile("/p/a.wav"), 0);
  EXPECT_TRUE(host_.device.calls.empty());
  EXPECT_THAT(host_.keys, ElementsAre('x'));
}

// Enter is pressed as the second block is handed over; the player sees it before any block
// finishes, silences the device with reset and closes it, and leaves the key queued.
TEST_F(WavePlayerTest, KeyDuringFilePlaybackResetsAndClosesTheDevice) {
  host_.files.files["/p/long.wav"] = MakeWave(1, 11025, 8, Ramp8(400000));
  host_.device.on_write = [&](const FakeSoundDevice::Block& b) {
    if (b.tag == 2) host_.PressKey(13);
  };

  EXPECT_EQ(player().WavPlayFile("/p/long.wav"), 0);

  EXPECT_EQ(host_.device.written.size(), 2u);
  EXPECT_TRUE(host_.device.played.empty()) << "the key came before any block was heard";
  const std::vector<std::string>& calls = host_.device.calls;
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "reset");
  EXPECT_EQ(calls.back(), "close");
  EXPECT_FALSE(player().WavIsPlaying());
  EXPECT_EQ(player().pending(), 0);
  EXPECT_THAT(host_.keys, ElementsAre(13));
}

// 200,000 bytes is 3 × 65,534 + 3,398, exactly four blocks, one per slot, so the image call
// returns without waiting for any done message.
TEST_F(WavePlayerTest, KeyWhileAnImagePlaysStopsItAtTheNextPoll) {
  PlayImage(MakeWave(1, 11025, 8, Ramp8(200000)));
  EXPECT_EQ(player().pending(), 4) << "the image call returns with its blocks queued";
  EXPECT_TRUE(player().WavIsPlaying());
  host_.PressKey(' ');
  EXPECT_FALSE(player().WavIsPlaying());
  EXPECT_FALSE(player().device_open());
  EXPECT_EQ(host_.device.written.size(), 4u);
  EXPECT_EQ(CallCount("reset"), 1);
  EXPECT_THAT(host_.keys, ElementsAre(' '));
}

// The 400,000-byte image needs seven blocks; the key is pressed as the fourth is written, so the
// wait for a free slot sees it and stops the image before a fifth block.
TEST_F(WavePlayerTest, KeyWhileWaitingForAFreeSlotStopsBeforeTheNextBlock) {
  host_.device.on_write = [&](const FakeSoundDevice::Block& b) {
    if (host_.device.written.size() == 4) host_.PressKey(27);
    (void)b;
  };
  PlayImage(MakeWave(1, 11025, 8, Ramp8(400000)));
  EXPECT_EQ(host_.device.written.size(), 4u);
  EXPECT_FALSE(player().device_open());
  EXPECT_EQ(player().pending(), 0);
  EXPECT_THAT(host_.keys, ElementsAre(27));
}

// 150,000 bytes is 2 × 65,534 + 18,932. The 22,050/16/1 image waits for all three done messages,
// closes, then reopens; its block takes slot 4 because the cursor carries on.
TEST_F(WavePlayerTest, FormatChangeWaitsForThePreviousSoundToEnd) {
  PlayImage(MakeWave(1, 11025, 8, Ramp8(150000)));
  PlayImage(MakeWave(1, 22050, 16, std::string(1000, '\x10')));

  EXPECT_THAT(host_.device.calls,
              ElementsAre("open 11025/8/1 -> 0", "write 1 65534", "write 2 65534", "write 3 18932",
                          "close", "open 22050/16/1 -> 0", "write 4 1000"));
  EXPECT_EQ(host_.device.played.size(), 3u) << "the first sound was heard to its end";
}

// The second image has the same format, so the device is not closed between them.
TEST_F(WavePlayerTest, SameFormatBackToBackKeepsTheDeviceOpen) {
  PlayImage(MakeWave(1, 11025, 8, Ramp8(1000)));
  PlayImage(MakeWave(1, 11025, 8, Ramp8(1000)));
  EXPECT_EQ(CallCount("open"), 1);
  EXPECT_EQ(host_.device.written.size(), 2u);
  while (player().WavIsPlaying()) host_.WaitMessage();
  EXPECT_EQ(host_.device.played.size(), 2u);
}

// Two busy answers then success make three attempts with 100 ms between them, 200 ms in all; a
// hundred busy answers sleep only 99 times, none after the last.
TEST_F(WavePlayerTest, DeviceInUseIsRetriedHundredTimesThenReported) {
  host_.files.files["/p/a.wav"] = MakeWave(1, 11025, 8, Ramp8(1000));
  host_.device.open_results = {kSoundAllocated, kSoundAllocated, kSoundOk};
  EXPECT_EQ(player().WavPlayFile("/p/a.wav"), 0);
  EXPECT_EQ(host_.device.open_attempts, 3);
  EXPECT_EQ(host_.delayed_ms, 200);
  EXPECT_EQ(host_.device.played.size(), 1u);

  WaveTestHost busy;
  busy.files.files["/p/a.wav"] = MakeWave(1, 11025, 8, Ramp8(1000));
  busy.device.open_results.assign(100, kSoundAllocated);
  EXPECT_EQ(busy.player->WavPlayFile("/p/a.wav"), kSoundAllocated);
  EXPECT_EQ(busy.device.open_attempts, 100);
  EXPECT_EQ(busy.delayed_ms, 99 * 100);
  EXPECT_TRUE(busy.device.written.empty());

  // No sound output at all is final at once.
  WaveTestHost none;
  none.files.files["/p/a.wav"] = MakeWave(1, 11025, 8, Ramp8(1000));
  none.device.open_results = {kSoundNoDriver};
  EXPECT_EQ(none.player->WavPlayFile("/p/a.wav"), kSoundNoDriver);
  EXPECT_EQ(none.device.open_attempts, 1);
  EXPECT_TRUE(none.device.written.empty());
  // The image call drops the result and plays nothing either.
  none.device.open_results = {kSoundNoDriver};
  const std::string image = MakeWave(1, 11025, 8, Ramp8(1000));
  none.player->WavPlayImage(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  EXPECT_TRUE(none.device.written.empty());
  EXPECT_FALSE(none.player->WavIsPlaying());
}

// The truncated file declares 1,000 bytes of data but holds 600; text.wav has no RIFF header;
// nodata.wav ends before any chunk follows its format chunk.
TEST_F(WavePlayerTest, BadFilesFailWithMinusOne) {
  std::string truncated = MakeWave(1, 11025, 8, Ramp8(1000));
  truncated.resize(truncated.size() - 400);
  host_.files.files["/p/short.wav"] = truncated;
  host_.files.files["/p/text.wav"] = "not a wave file at all, just some text";
  host_.files.files["/p/nodata.wav"] = MakeWave(1, 11025, 8, "").substr(0, 36);

  EXPECT_EQ(player().WavPlayFile("/p/missing.wav"), -1);
  EXPECT_EQ(player().WavPlayFile("/p/text.wav"), -1);
  EXPECT_EQ(player().WavPlayFile("/p/nodata.wav"), -1);
  EXPECT_TRUE(host_.device.written.empty());
  // Cut short: what is there still plays, then the failure is reported.
  EXPECT_EQ(player().WavPlayFile("/p/short.wav"), -1);
  EXPECT_THAT(WrittenSizes(), ElementsAre(600));
  EXPECT_EQ(host_.device.played.size(), 1u);
}

// A known device code is shown as its text; code 99 has none, so the notice gets null and shows
// nothing. Both cases read one line and still free the slot.
TEST_F(WavePlayerTest, UnprepareFailureIsShownAndWaitsForALineThenFreesTheSlot) {
  host_.device.unprepare_result = kSoundNoMemory;
  PlayImage(MakeWave(1, 11025, 8, Ramp8(1000)));
  while (player().WavIsPlaying()) host_.WaitMessage();
  EXPECT_EQ(host_.console_text, "Unable to allocate or lock memory.");
  EXPECT_EQ(host_.lines_read, 1);
  EXPECT_EQ(player().pending(), 0);

  WaveTestHost odd;
  odd.device.unprepare_result = 99;
  const std::string image = MakeWave(1, 11025, 8, Ramp8(1000));
  odd.player->WavPlayImage(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  while (odd.player->WavIsPlaying()) odd.WaitMessage();
  EXPECT_EQ(odd.console_text, "");
  EXPECT_EQ(odd.lines_read, 1);
}

// Four full blocks fill every slot and no done message arrives during the waits, so the extra
// block waits 40 × 50 ms = 2,000 ms and is dropped.
TEST_F(WavePlayerTest, NoFreeSlotAfterFortyWaitsDropsTheBlock) {
  PlayImage(MakeWave(1, 11025, 8, Ramp8(4 * 65534)));
  ASSERT_EQ(player().pending(), 4);
  const std::string more = Ramp8(500);
  player().WavWriteBlock(reinterpret_cast<const uint8_t*>(more.data()), more.size());
  EXPECT_EQ(host_.delayed_ms, 40 * 50);
  EXPECT_EQ(host_.device.written.size(), 4u);
  EXPECT_EQ(player().pending(), 4);
}

// After the third write the device refuses writes, so the fourth block is refused and its slot
// given back. The extra block then finds slot 4 free while slots 1 to 3 still play.
TEST_F(WavePlayerTest, RefusedBlockGivesItsSlotBackAndNoPlayingSlotIsReused) {
  host_.device.on_write = [&](const FakeSoundDevice::Block&) {
    if (host_.device.written.size() == 3) host_.device.write_result = kSoundError;
  };
  PlayImage(MakeWave(1, 11025, 8, Ramp8(4 * 65534)));
  EXPECT_EQ(player().pending(), 3);
  host_.device.write_result = kSoundOk;
  const std::string more = Ramp8(500);
  player().WavWriteBlock(reinterpret_cast<const uint8_t*>(more.data()), more.size());
  EXPECT_THAT(WrittenTags(), ElementsAre(1, 2, 3, 4));
  while (player().WavIsPlaying()) host_.WaitMessage();
  EXPECT_EQ(host_.device.played.size(), 4u);
}

// Slot 2 was never used, and 0 and 9 fall outside 1 to 4, so these messages change nothing. A
// second done for slot 1 leaves pending at 0, not −1.
TEST_F(WavePlayerTest, DoneMessagesForSlotsNotInUseChangeNothing) {
  PlayImage(MakeWave(1, 11025, 8, Ramp8(1000)));
  ASSERT_EQ(player().pending(), 1);
  player().WavBlockDone(1, 2);  // slot 2 was never used
  player().WavBlockDone(1, 0);
  player().WavBlockDone(1, 9);
  EXPECT_EQ(player().pending(), 1);
  host_.device.FinishOldest();
  host_.Pump();
  player().WavBlockDone(1, 1);  // a duplicate
  EXPECT_EQ(player().pending(), 0);
  EXPECT_FALSE(player().WavIsPlaying());
}

}  // namespace
}  // namespace pavodin
