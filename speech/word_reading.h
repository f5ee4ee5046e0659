#ifndef PAVODIN_SPEECH_WORD_READING_H_
#define PAVODIN_SPEECH_WORD_READING_H_

#include <functional>
#include <string>

#include "console/message_loop.h"
#include "engines/wave/sound_sink.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "speech/recorded_reading.h"

// Numbers, the time and the date read from the recorded word files
// (speech/number_reading.h, speech/date_time_reading.h), played through the
// program's sound sink and waited for in its message loop, as the diphone
// voice does. Not owned: everything passed in must outlive it.

namespace pavodin {

class WordReading : public RecordedReading {
 public:
  // `letters_dir` answers the folder of the word files (a path ending in
  // "/") at the moment of reading: the diphone voice knows it only once it
  // has started.
  WordReading(SoundSink* sound, MessageLoop* loop, FileSystem* files, Clock* clock,
              std::function<std::string()> letters_dir)
      : sound_(sound), loop_(loop), files_(files), clock_(clock), letters_dir_(std::move(letters_dir)) {}

  void SpeakNumber(uint32_t value) override;
  void speakCurrentTime() override;
  void speakCurrentDate() override;

 private:
  struct WordRecordings Recordings() const;

  SoundSink* sound_;
  MessageLoop* loop_;
  FileSystem* files_;
  Clock* clock_;
  std::function<std::string()> letters_dir_;
};

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_WORD_READING_H_
