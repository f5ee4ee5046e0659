/*
 * Tests speakNumberWords and numberWordNames against an in-memory file system with one file per
 * listed recording, whose samples spell the recording's own name and a blank. The played buffers,
 * read back as text, therefore show which words went into each buffer and in what order. One
 * RecordingSound serves as both sound sink and message loop, so plays, waits and polls are counted
 * on one object. Single tests replace a word's samples to reach the limits of kWordBufferSamples.
 */
#include "speech/number_reading.h"

#include <gtest/gtest.h>

#include "speech/recorded_words.h"
#include "testing/recording_sound.h"

namespace pavodin {
namespace {

// Ends in "/" as WordRecordings requires of letters_dir, since paths are formed by appending the
// name.
constexpr char kLetters[] = "/dados/som/letras/";

// A word file: a 44-byte header, then samples that spell the word and a
// blank, so that a played buffer reads like the words heard.
std::string WordFile(std::string_view samples) {
  // These 44 bytes are never checked as a header: played buffers carry a header built anew (see
  // EachBufferCarriesAHeaderForWhatItHolds), and only the samples after them are heard.
  return std::string(44, 'H') + std::string(samples);
}

class NumberReadingTest : public ::testing::Test {
 protected:
  NumberReadingTest() {
    for (const RecordedWord& w : RecordedWordList()) {
      files_.files[std::string(kLetters) + w.name + ".wav"] = WordFile(w.name + " ");
    }
    voice_ = {&output_, &output_, &files_, kLetters};
  }

  // Clears earlier plays so the result holds only this call's buffers; tests that compare two
  // calls rely on that.
  std::vector<std::string> Speak(std::string_view words, bool feminine = false) {
    output_.played.clear();
    speakNumberWords(voice_, words, feminine);
    return output_.Heard();
  }

  void SetWord(const std::string& name, std::string samples) {
    files_.files[std::string(kLetters) + name + ".wav"] = WordFile(samples);
  }

  RecordingSound output_;
  MemoryFileSystem files_;
  WordRecordings voice_;
};

using Heard = std::vector<std::string>;

TEST_F(NumberReadingTest, SpeaksEachNumberFromItsWordFilesInOneBuffer) {
  const struct {
    uint32_t value;
    const char* heard;
  } cases[] = {
      {0, "_zero "},
      {1, "_um "},
      {10, "_dez "},
      {16, "_dezesse "},
      {17, "_dezeset "},
      {100, "_cem "},
      {101, "_cento _e _um "},
      {400, "_quatroc "},
      {999, "_novecen _e _noventa _e _nove "},
      {1000, "_mil "},
      {1001, "_mil _e _um "},
      {1120, "_mil _cento _e _vinte "},
      {1500, "_mil _e _quinhen "},
      {2000, "_dois _mil "},
      {1000000, "_um _milhao "},
      {1002003, "_um _milhao _dois _mil _e _tres "},
      {3000000, "_tres _milhoes "},
  };
  // The recorded table has "dezesseis" and "dezessete", which cut to eight characters would both
  // be "_dezesse"; 17 is heard from "_dezeset". Every case fits in one buffer, so one string is
  // heard.
  for (const auto& c : cases) EXPECT_EQ(Speak(CardinalWords(c.value, kRecordedNumberWords)), Heard{c.heard}) << c.value;
}

TEST_F(NumberReadingTest, FeminineChangesOnlyALastOneOrTwo) {
  const struct {
    const char* words;
    bool feminine;
    const char* heard;
  } cases[] = {
      {"um", true, "_uma "},
      {"dois", true, "_duas "},
      {"vinte e dois", true, "_vinte _e _duas "},
      {"um", false, "_um "},
      {"dois", false, "_dois "},
      {"vinte e dois", false, "_vinte _e _dois "},
      {"dois mil ", true, "_dois _mil "},  // a trailing blank: no last word to change
      {"dois vinte", true, "_dois _vinte "},
      {"um ", true, "_um "},
  };
  // Only the last word changes, and only when nothing follows it: "dois vinte" keeps "_dois", "um
  // " keeps "_um".
  for (const auto& c : cases) {
    EXPECT_EQ(Speak(c.words, c.feminine), Heard{c.heard}) << c.words << " " << c.feminine;
  }
}

TEST_F(NumberReadingTest, BlanksBetweenAndAroundWordsAreNotHeard) {
  EXPECT_EQ(Speak("dois mil "), Speak("dois mil"));
  EXPECT_EQ(Speak("  dois   mil  "), Heard{"_dois _mil "});
  EXPECT_TRUE(Speak("").empty());
  EXPECT_TRUE(Speak("   ").empty());
}

TEST_F(NumberReadingTest, AccentedWordsLoseTheirTildeAndLongOnesAreCut) {
  // "milh\xF5es" becomes "_milhoes" at exactly eight characters, while "_quatrocentos" is cut to
  // "_quatroc".
  EXPECT_EQ(Speak("milh\xF5" "es bilh\xE3o quatrocentos"), Heard{"_milhoes _bilhao _quatroc "});
}

TEST_F(NumberReadingTest, MissingWordFilesAreLeftOut) {
  files_.files.erase(std::string(kLetters) + "_e.wav");
  EXPECT_EQ(Speak("vinte e um"), Heard{"_vinte _um "});
  // With no recording found at all, no buffer is played, not even an empty one.
  EXPECT_TRUE(Speak("sem gravacao").empty());  // nothing found: nothing played
}

TEST_F(NumberReadingTest, FileShorterThanItsHeaderAddsNothing) {
  // Four bytes hold no samples past the 44-byte header, so the word adds nothing and the rest is
  // still spoken.
  files_.files[std::string(kLetters) + "_e.wav"] = "RIFF";
  EXPECT_EQ(Speak("vinte e um"), Heard{"_vinte _um "});
}

TEST_F(NumberReadingTest, NameInAnotherLetterCaseIsFound) {
  files_.files.erase(std::string(kLetters) + "_vinte.wav");
  files_.files[std::string(kLetters) + "_VINTE.WAV"] = WordFile("VINTE ");
  EXPECT_EQ(Speak("vinte e um"), Heard{"VINTE _e _um "});
}

TEST_F(NumberReadingTest, BufferIsPlayedBeforeItWouldOverflow) {
  SetWord("_um", std::string(20000, 'a'));
  SetWord("_dois", std::string(10000, 'b'));
  SetWord("_tres", std::string(5000, 'c'));
  // One sample more than "_dois", so 20000 + 10001 = 30001 passes the 30000-sample buffer by one.
  SetWord("_quatro", std::string(10001, 'd'));
  // 20000 + 10000 fills the buffer exactly; the third word starts a new one.
  EXPECT_EQ(Speak("um dois tres"),
            (Heard{std::string(20000, 'a') + std::string(10000, 'b'), std::string(5000, 'c')}));
  // 20000 + 10001 would pass it.
  EXPECT_EQ(Speak("um quatro tres"),
            (Heard{std::string(20000, 'a'), std::string(10001, 'd') + std::string(5000, 'c')}));
}

TEST_F(NumberReadingTest, EachBufferCarriesAHeaderForWhatItHolds) {
  SetWord("_um", std::string(20000, 'a'));
  SetWord("_dois", std::string(10001, 'b'));
  Speak("um dois");
  ASSERT_EQ(output_.played.size(), 2u);
  for (const auto& p : output_.played) {
    // Checks the standard WAV fields against the buffer's own length: "RIFF" at 0, total - 8 at 4,
    // one channel at 22, 11025 Hz at 24, 8 bits at 34, total - 44 at 40.
    const std::vector<uint8_t>& im = p.image;
    ASSERT_GE(im.size(), 44u);
    auto u32 = [&](size_t at) {
      return im[at] | im[at + 1] << 8 | im[at + 2] << 16 | im[at + 3] << 24;
    };
    EXPECT_EQ(std::string(im.begin(), im.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), im.size() - 8);
    EXPECT_EQ(u32(24), 11025);
    EXPECT_EQ(im[34], 8);
    EXPECT_EQ(im[22], 1);
    EXPECT_EQ(u32(40), im.size() - 44);
  }
}

TEST_F(NumberReadingTest, EachBufferIsHeardToItsEndBeforeTheNextStarts) {
  SetWord("_um", std::string(20000, 'a'));
  SetWord("_dois", std::string(10001, 'b'));
  // Each play leaves the sound busy for two polls; two buffers then cost three polls each (two
  // busy, one ended), six in all, with a wait after each busy poll, four in all.
  output_.busy_after_play = 2;
  Speak("um dois");
  ASSERT_EQ(output_.played.size(), 2u);
  // Two waits for each buffer, and one last poll that found it ended.
  EXPECT_EQ(output_.waits, 4);
  EXPECT_EQ(output_.polls, 6);
  EXPECT_EQ(output_.busy_left, 0);
}

TEST_F(NumberReadingTest, RecordingLongerThanTheBufferIsPlayedWholeInPieces) {
  std::string big;
  // Cycling through the alphabet makes lost, repeated or reordered pieces fail the comparison at
  // the end.
  for (int i = 0; i < 65000; ++i) big += static_cast<char>('a' + i % 26);
  SetWord("_um", "x");
  SetWord("_dois", big);
  SetWord("_tres", "y");
  const Heard heard = Speak("um dois tres");
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0], "x");
  EXPECT_EQ(heard[1].size(), kWordBufferSamples);
  EXPECT_EQ(heard[2].size(), kWordBufferSamples);
  // 1 + 65000 passes the buffer, so "x" plays alone; the big recording gives two pieces of 30000,
  // and its last 5000 share a buffer with "y": 5001 samples.
  EXPECT_EQ(heard[3].size(), 65000 - 2 * kWordBufferSamples + 1);
  EXPECT_EQ(heard[1] + heard[2] + heard[3], big + "y");
}

// The names alone: the eight-character cut, the tilde letters, and "_dezeset" keeping 17 apart
// from 16.
TEST(NumberWordNamesTest, NamesOfTheWords) {
  EXPECT_EQ(numberWordNames("dezessete dezesseis dezoito", false),
            (std::vector<std::string>{"_dezeset", "_dezesse", "_dezoito"}));
  EXPECT_EQ(numberWordNames("trilh\xF5" "es trilh\xE3o", false),
            (std::vector<std::string>{"_trilhoe", "_trilhao"}));
}

}  // namespace
}  // namespace pavodin
