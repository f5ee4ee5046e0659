#include "speech/date_time_reading.h"

#include <string>

#include "speech/word_tables.h"

namespace pavodin {
namespace {

void SayNumber(const WordRecordings& voice, uint32_t value, bool feminine) {
  if (voice.loop->KeyAvailable()) return;  // the user has moved on
  speakNumberWords(voice, CardinalWords(value, kRecordedNumberWords), feminine);
}

void SayPrompt(const WordRecordings& voice, const std::string& name) { playWordPrompt(voice, name); }

}  // namespace

void speakTime(const WordRecordings& voice, uint16_t hours, uint16_t minutes) {
  SayNumber(voice, hours, /*feminine=*/true);
  SayPrompt(voice, FixedPrompt(hours <= 1 ? kHourWord : kHoursWord));
  if (minutes == 0) return;
  SayNumber(voice, minutes, /*feminine=*/false);
  SayPrompt(voice, FixedPrompt(minutes == 1 ? kMinuteWord : kMinutesWord));
}

void speakDate(const WordRecordings& voice, uint16_t day, uint16_t month, uint16_t year) {
  SayPrompt(voice, WeekDayPrompt(dayOfWeekIndex(day, month, year)));
  if (day == 1) {
    SayPrompt(voice, FixedPrompt(kFirstDayWord));
  } else {
    SayNumber(voice, day, /*feminine=*/false);
  }
  SayPrompt(voice, FixedPrompt(kOfWord));
  SayPrompt(voice, MonthPrompt(month));
  SayPrompt(voice, FixedPrompt(kOfWord));
  // The suite read every year as "dois mil e" and its last two digits, which
  // turns 2100 into "dois mil e" and 1999 into "noventa e nove"; only the
  // years that reading gets right are read that way.
  if (year < 2000 || year > 2099) {
    SayNumber(voice, year, /*feminine=*/false);
    return;
  }
  SayNumber(voice, 2000, /*feminine=*/false);
  if (year > 2000) {
    SayPrompt(voice, FixedPrompt(kAndWord));
    SayNumber(voice, year % 100, /*feminine=*/false);
  }
}

int dayOfWeekIndex(uint16_t day, uint16_t month, uint16_t year) {
  // Days counted from 1 March of year 0, with March as the first month so
  // that the leap day ends the year.
  int64_t y = year;
  const int64_t m = month;
  if (m <= 2) --y;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t year_of_era = y - era * 400;
  const int64_t day_of_year = (153 * ((m + 9) % 12) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  const int64_t days = era * 146097 + day_of_era;  // day 0 was a Wednesday
  return static_cast<int>(((days + 3) % 7 + 7) % 7);
}

void speakCurrentTime(const WordRecordings& voice, Clock* clock) {
  const LocalTime now = clock->Now();
  speakTime(voice, static_cast<uint16_t>(now.hour), static_cast<uint16_t>(now.minute));
}

void speakCurrentDate(const WordRecordings& voice, Clock* clock) {
  const LocalTime now = clock->Now();
  speakDate(voice, static_cast<uint16_t>(now.day), static_cast<uint16_t>(now.month),
            static_cast<uint16_t>(now.year));
}

}  // namespace pavodin
