/*
 * Bridges the recorded-word readers to RecordedReading: each call gathers the sink, loop, files
 * and the letters folder of that moment into WordRecordings, then calls the free reading function.
 */
#include "speech/word_reading.h"

#include "speech/date_time_reading.h"
#include "speech/number_reading.h"

namespace pavodin {

WordRecordings WordReading::Recordings() const { return WordRecordings{sound_, loop_, files_, letters_dir_()}; }

void WordReading::SpeakNumber(uint32_t value) { speakNumberWords(Recordings(), CardinalWords(value, kRecordedNumberWords), false); }

void WordReading::speakCurrentTime() { pavodin::speakCurrentTime(Recordings(), clock_); }

void WordReading::speakCurrentDate() { pavodin::speakCurrentDate(Recordings(), clock_); }

}  // namespace pavodin
