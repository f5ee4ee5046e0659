#ifndef PAVODIN_SPEECH_ENGINE_DISPATCHER_H_
#define PAVODIN_SPEECH_ENGINE_DISPATCHER_H_

#include <map>
#include <memory>
#include <string_view>

#include "console/message_loop.h"
#include "speech/engine_slot.h"
#include "speech/speech_engine.h"

// The engine dispatcher: remembers the engine slot the configuration chose
// (speech_settings.h maps the configured type numbers to slots) and forwards
// the five engine operations to the engine in that slot. Engines are
// plugged in per slot with AddEngine; a slot with no engine plugged in
// fails to open, and the speaking operations then go on with the diphone
// synthesizer and the recordings.
//
// Single-threaded. EngineIsSpeaking and the wait in EngineOpen handle
// pending messages (key presses, wave blocks done) through the loop.

namespace pavodin {

class EngineDispatcher {
 public:
  // `loop` is not owned and must outlive the dispatcher.
  explicit EngineDispatcher(MessageLoop* loop) : loop_(loop) {}

  // The engine that speaks for `slot`. Replaces one plugged in before.
  void AddEngine(EngineSlot slot, std::unique_ptr<SpeechEngine> engine);

  // Selects `slot` and opens its engine. When it opens, waits (50 ms steps)
  // until the engine has finished whatever it says on opening, so the first
  // text never overlaps it. False when no engine of that type is plugged in
  // or it cannot speak; then returns at once.
  bool EngineOpen(int voice, int rate, int pitch, EngineSlot slot);

  // Calls of the selected engine; no effect when it has none. EngineOpen
  // must have succeeded before the front end calls them.
  void EngineClose();
  void EngineSpeak(std::string_view text);
  // Handles pending messages first, so engine notifications and keys are seen.
  bool EngineIsSpeaking(bool queued_only);
  void EngineSilence();
  // True once the selected engine has given up for good (SpeechEngine::Lost).
  bool EngineLost();

 private:
  SpeechEngine* Selected();

  MessageLoop* loop_;
  EngineSlot selected_ = EngineSlot::kEspeak;
  std::map<EngineSlot, std::unique_ptr<SpeechEngine>> engines_;
};

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_ENGINE_DISPATCHER_H_
