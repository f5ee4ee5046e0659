#ifndef PAVODIN_SPEECH_SPEECH_ENGINE_H_
#define PAVODIN_SPEECH_SPEECH_ENGINE_H_

#include <string_view>

// One speech engine as the engine dispatcher drives it: the suite's
// Portuguese text-to-speech, a system voice service, or any other producer
// that speaks whole texts in the background. Single-threaded from the
// program's side; an engine may speak on threads or processes of its own.

namespace pavodin {

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;

  // Prepares the engine; true when it can speak. Arguments an engine has no
  // use for are ignored.
  virtual bool Open(int voice, int rate, int pitch) = 0;

  // Releases the engine. Called once at the end, after the program has
  // waited for silence and stopped speech.
  virtual void Close() = 0;

  // Queues a Windows-1252 text and returns at once; it is spoken after
  // whatever the engine is still speaking.
  virtual void Speak(std::string_view text) = 0;

  // True while text remains to be spoken; with `queued_only` false, also
  // while sound is still coming out (engines that cannot tell answer alike).
  virtual bool IsSpeaking(bool queued_only) = 0;

  // Drops everything queued and stops the current utterance; IsSpeaking
  // answers false afterwards.
  virtual void Silence() = 0;

  // True once the engine has given up for good (its service stopped
  // answering): it speaks no more, and the program speaks without it.
  virtual bool Lost() { return false; }
};

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_SPEECH_ENGINE_H_
