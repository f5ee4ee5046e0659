#ifndef PAVODIN_SPEECH_DATE_TIME_READING_H_
#define PAVODIN_SPEECH_DATE_TIME_READING_H_

#include <cstdint>

#include "platform/clock.h"
#include "speech/number_reading.h"

// The time and the date spoken in Brazilian Portuguese: numbers from the
// number-word recordings, the fixed words (week days, months, "de", "horas")
// as recorded prompts of the letters directory. Each piece starts when the
// one before has ended. Missing recordings are silence. Single-threaded.

namespace pavodin {

// "treze horas cinco minutos"; the hours in the feminine ("uma hora", "vinte
// e duas horas"), zero minutes left unsaid.
void speakTime(const WordRecordings& voice, uint16_t hours, uint16_t minutes);

// "domingo primeiro de mar\xE7o de dois mil e nove". A month outside 1 to 12
// has no name and is left unsaid. Years from 2000 to 2099 are read as "dois
// mil", "e" and the last two digits; any other year is read as a whole number
// ("mil novecentos e noventa e nove", "dois mil e cem"), so that no century is
// lost.
void speakDate(const WordRecordings& voice, uint16_t day, uint16_t month, uint16_t year);

// The day of the week of a date of the Gregorian calendar, 0 for Sunday to
// 6 for Saturday. Always within 0 to 6, whatever the input.
int dayOfWeekIndex(uint16_t day, uint16_t month, uint16_t year);

// The local time and date of `clock` (not owned), spoken as above; seconds
// and the clock's own week day are not used.
void speakCurrentTime(const WordRecordings& voice, Clock* clock);
void speakCurrentDate(const WordRecordings& voice, Clock* clock);

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_DATE_TIME_READING_H_
