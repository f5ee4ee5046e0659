/*
 * Tests the spoken time and date against a recording sound sink, an in-memory file system and a
 * fake clock, and tests the week-day arithmetic on its own. Number words played in one buffer come
 * out as one joined entry, such as "_vinte _e _uma ", while each prompt file comes out as its own
 * entry. Further tests cover a key press, an unnamed month and a missing file.
 */
#include "speech/date_time_reading.h"

#include <gtest/gtest.h>

#include <chrono>

#include "speech/recorded_words.h"
#include "testing/recording_sound.h"

namespace pavodin {
namespace {

constexpr char kLetters[] = "/dados/som/letras/";

// Word files whose samples spell their name, so that a played buffer reads
// like the words heard; prompts are recorded by name.
class DateTimeReadingTest : public ::testing::Test {
 protected:
  DateTimeReadingTest() {
    for (const RecordedWord& w : RecordedWordList()) {
      // The 44 filler bytes match the header size that speakNumberWords strips. Only the name and
      // its trailing blank reach the played buffer.
      files_.files[std::string(kLetters) + w.name + ".wav"] = std::string(44, 'H') + w.name + " ";
    }
    // output_ serves as both the message loop and the sound sink, so key checks, waits and plays
    // all go to the same recorder.
    voice_ = {&output_, &output_, &files_, kLetters};
  }

  std::vector<std::string> TimeAt(int hour, int minute) {
    output_.played.clear();
    clock_.now.hour = hour;
    clock_.now.minute = minute;
    clock_.now.second = 59;
    speakCurrentTime(voice_, &clock_);
    return output_.Heard();
  }

  std::vector<std::string> DateOn(int year, int month, int day) {
    output_.played.clear();
    clock_.now.year = year;
    clock_.now.month = month;
    clock_.now.day = day;
    clock_.now.weekday = 6;  // a wrong week day, to show it is not used
    speakCurrentDate(voice_, &clock_);
    return output_.Heard();
  }

  RecordingSound output_;
  MemoryFileSystem files_;
  FakeClock clock_;
  WordRecordings voice_;
};

using Heard = std::vector<std::string>;

// 0:00 shows the singular for hours up to one and no minutes at all. 1:01 shows the feminine "uma"
// for the hour but "um" for the minute.
TEST_F(DateTimeReadingTest, Times) {
  const struct {
    int hour, minute;
    Heard heard;
  } cases[] = {
      {13, 5, {"_treze ", "_horas", "_cinco ", "_minutos"}},
      {1, 1, {"_uma ", "_hora", "_um ", "_minuto"}},
      {0, 0, {"_zero ", "_hora"}},
      {21, 30, {"_vinte _e _uma ", "_horas", "_trinta ", "_minutos"}},
      {2, 2, {"_duas ", "_horas", "_dois ", "_minutos"}},
      {22, 59, {"_vinte _e _duas ", "_horas", "_cinquen _e _nove ", "_minutos"}},
      {12, 0, {"_doze ", "_horas"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeAt(c.hour, c.minute), c.heard) << c.hour << ":" << c.minute;
  }
}

// Day 1 plays the "primeir" prompt instead of a number, and 2000 stops after "dois mil" with no
// "e". 1999 and 2100 lie outside 2000 to 2099, so they are read as whole numbers.
TEST_F(DateTimeReadingTest, Dates) {
  const struct {
    int year, month, day;
    Heard heard;
  } cases[] = {
      {2009, 3, 1, {"_Domingo", "_primeir", "_de", "_Marco", "_de", "_dois _mil ", "_e", "_nove "}},
      {2000, 9, 15, {"_Sexta", "_quinze ", "_de", "_Setembr", "_de", "_dois _mil "}},
      {2010, 12, 25,
       {"_Sabado", "_vinte _e _cinco ", "_de", "_Dezembr", "_de", "_dois _mil ", "_e", "_dez "}},
      {2024, 2, 29,
       {"_Quinta", "_vinte _e _nove ", "_de", "_Feverei", "_de", "_dois _mil ", "_e",
        "_vinte _e _quatro "}},
      // Years outside 2000-2099 are read whole: the century is not dropped.
      {1999, 12, 31,
       {"_Sexta", "_trinta _e _um ", "_de", "_Dezembr", "_de",
        "_mil _novecen _e _noventa _e _nove "}},
      {2100, 1, 1, {"_Sexta", "_primeir", "_de", "_Janeiro", "_de", "_dois _mil _e _cem "}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateOn(c.year, c.month, c.day), c.heard)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST_F(DateTimeReadingTest, AKeyWhileAPieceSoundsEndsTheReading) {
  // The key arrives while the week day sounds; it stays queued for the reader.
  struct KeyOnFirstWait : RecordingSound {
    void WaitMessage() override {
      RecordingSound::WaitMessage();
      // From the first wait on, a key is available, so each later number or prompt returns before
      // playing. Nothing consumes the key, which is why the time reading that follows is silent
      // too.
      key_waiting = true;
    }
  } sound;
  sound.busy_after_play = 1;
  const WordRecordings voice{&sound, &sound, &files_, kLetters};
  clock_.now.year = 2009;
  clock_.now.month = 3;
  clock_.now.day = 1;
  speakCurrentDate(voice, &clock_);
  EXPECT_EQ(sound.Heard(), Heard{"_Domingo"});
  sound.played.clear();
  speakCurrentTime(voice, &clock_);
  EXPECT_EQ(sound.Heard(), Heard{});
}

TEST_F(DateTimeReadingTest, MonthWithoutANameIsLeftUnsaid) {
  output_.played.clear();
  speakDate(voice_, 2, 13, 2009);
  const Heard heard = output_.Heard();
  // The unnamed month plays nothing, which leaves seven pieces: the week day, not checked here,
  // then six.
  ASSERT_EQ(heard.size(), 7u);
  EXPECT_EQ(Heard(heard.begin() + 1, heard.end()),
            (Heard{"_dois ", "_de", "_de", "_dois _mil ", "_e", "_nove "}));
}

TEST_F(DateTimeReadingTest, MissingRecordingsAreSkippedAndTheRestIsSaid) {
  files_.files.erase(std::string(kLetters) + "_treze.wav");
  // Only the unreadable word drops out. Its buffer stays empty, so nothing plays for it, and the
  // pieces after it still play.
  EXPECT_EQ(TimeAt(13, 5), (Heard{"_horas", "_cinco ", "_minutos"}));
}

// Covers a leap day and the day after it in 2000, a March in the non-leap 1900, and the first day
// of the Gregorian calendar.
TEST(DayOfWeekTest, KnownDates) {
  const struct {
    int year, month, day, weekday;
  } cases[] = {
      {2009, 3, 1, 0}, {1970, 1, 1, 4}, {2000, 2, 29, 2}, {2000, 3, 1, 3},
      {1900, 3, 1, 4}, {1582, 10, 15, 5}, {2038, 1, 19, 2}, {2100, 1, 1, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dayOfWeekIndex(c.day, c.month, c.year), c.weekday)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(DayOfWeekTest, AgreesWithTheCalendarOverTwoCenturies) {
  using namespace std::chrono;
  const sys_days last = sys_days(year{2100} / December / 31);
  for (sys_days d = sys_days(year{1900} / January / 1); d <= last; d += days{1}) {
    const year_month_day ymd(d);
    // c_encoding numbers Sunday 0 to Saturday 6, the same scale that dayOfWeekIndex returns.
    const int expected = static_cast<int>(weekday(d).c_encoding());
    ASSERT_EQ(dayOfWeekIndex(static_cast<unsigned>(ymd.day()), static_cast<unsigned>(ymd.month()),
                             static_cast<int>(ymd.year())),
              expected)
        << static_cast<int>(ymd.year()) << "-" << static_cast<unsigned>(ymd.month()) << "-"
        << static_cast<unsigned>(ymd.day());
  }
}

TEST(DayOfWeekTest, AnyInputGivesAWeekDay) {
  // Year 0 with a month up to 2 steps back to year -1, which takes the negative-era branch. Only
  // the range of the result is checked.
  for (uint16_t v : {0, 1, 12, 13, 31, 32, 9999, 65535}) {
    for (uint16_t w : {0, 1, 13, 65535}) {
      for (int i : {dayOfWeekIndex(v, w, v), dayOfWeekIndex(w, v, w), dayOfWeekIndex(v, v, w)}) {
        EXPECT_GE(i, 0);
        EXPECT_LE(i, 6);
      }
    }
  }
}

}  // namespace
}  // namespace pavodin
