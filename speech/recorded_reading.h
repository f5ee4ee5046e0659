#ifndef PAVODIN_SPEECH_RECORDED_READING_H_
#define PAVODIN_SPEECH_RECORDED_READING_H_

#include <cstdint>

// Numbers, the time and the date read aloud from recorded words, as the
// speaking operations ask for them. Each call returns when the words have
// been played or a key has cut them short.

namespace pavodin {

class RecordedReading {
 public:
  virtual ~RecordedReading() = default;

  // The number in words (masculine), e.g. 21 as "vinte e um".
  virtual void SpeakNumber(uint32_t value) = 0;
  virtual void speakCurrentTime() = 0;
  virtual void speakCurrentDate() = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_RECORDED_READING_H_
