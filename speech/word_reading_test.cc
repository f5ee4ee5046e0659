/*
 * Checks that WordReading asks for the letters folder at each reading. The word files it uses hold
 * the word itself after a 44-byte header, so the recorded buffers read back as text.
 */
#include "speech/word_reading.h"

#include <gtest/gtest.h>

#include "testing/recording_sound.h"

namespace pavodin {
namespace {

// Word files whose samples spell their word, so the buffers read as text.
void AddWord(MemoryFileSystem* files, const std::string& dir, const std::string& word) {
  files->files[dir + "_" + word + ".wav"] = std::string(44, '\0') + word + " ";
}

TEST(WordReadingTest, NumbersTimeAndDateFromTheLettersFolderOfTheMoment) {
  MemoryFileSystem files;
  for (const char* w : {"vinte", "e", "um", "uma", "treze", "cinco"}) AddWord(&files, "/b/", w);
  RecordingSound output;
  FakeClock clock;
  clock.now.year = 2009, clock.now.month = 3, clock.now.day = 1, clock.now.hour = 21, clock.now.minute = 0;
  std::string dir = "/a/";
  WordReading reading(&output, &output, &files, &clock, [&] { return dir; });

  // Nothing is heard from this call, since /a/ has no word files.
  reading.SpeakNumber(21);  // nothing in /a/
  dir = "/b/";
  reading.SpeakNumber(21);
  // At 21:00 the hour is read in the feminine form and followed by the hours prompt.
  reading.speakCurrentTime();
  EXPECT_EQ(output.Heard(), (std::vector<std::string>{"vinte e um ", "vinte e uma ", "_horas"}));

  output.played.clear();
  reading.speakCurrentDate();
  ASSERT_FALSE(output.played.empty());
  EXPECT_EQ(output.played.front().prompt, "_Domingo");
}

}  // namespace
}  // namespace pavodin
