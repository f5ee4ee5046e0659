/*
 * Checks that high bytes become UTF-8, that the carriage return and bell vanish, and that the last
 * byte turns into a space.
 */
#include "console/text_stream_display.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

TEST(TextStreamDisplayTest, TranscriptIsUtf8WithLineFeeds) {
  EXPECT_EQ(TextStreamDisplay::Transcript("Qual sua op\xE7\xE3o? x\r\n\x07ok\x81"),
            "Qual sua op\xC3\xA7\xC3\xA3o? x\nok ");
}

}  // namespace
}  // namespace pavodin
