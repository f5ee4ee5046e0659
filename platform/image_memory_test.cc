/*
 * Checks that image memory is zeroed, writable to its last byte and aligned to 2 MB, and that a
 * zero or near-SIZE_MAX request yields no memory.
 */
#include "platform/image_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace pavodin {
namespace {

TEST(ImageMemory, LargeImageIsZeroedWritableAndAlignedForHugePages) {
  // This is 5,160,960 bytes, about 2.46 huge pages: it is rounded up to 3, and 4 are mapped so
  // that an aligned run fits.
  const size_t bytes = 1280 * 1008 * 4;
  ImageMemory memory(bytes);
  ASSERT_NE(memory.data(), nullptr);
  EXPECT_EQ(memory.size(), bytes);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(memory.data()) % (2u << 20), 0u);
  const unsigned char* bytes_read = static_cast<const unsigned char*>(memory.data());
  EXPECT_EQ(bytes_read[0], 0);
  EXPECT_EQ(bytes_read[bytes - 1], 0);
  std::memset(memory.data(), 0xAB, bytes);  // every byte is ours (ASan would tell)
  EXPECT_EQ(bytes_read[bytes / 2], 0xAB);
}

TEST(ImageMemory, NothingOrTooMuchGivesNoMemory) {
  EXPECT_EQ(ImageMemory(0).data(), nullptr);
  EXPECT_EQ(ImageMemory(SIZE_MAX).data(), nullptr);
  EXPECT_EQ(ImageMemory(SIZE_MAX - 1).size(), 0u);
}

}  // namespace
}  // namespace pavodin
