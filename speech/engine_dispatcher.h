#ifndef PAVODIN_SPEECH_ENGINE_DISPATCHER_H_
#define PAVODIN_SPEECH_ENGINE_DISPATCHER_H_

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "speech/engine_slot.h"
#include "speech/speech_engine.h"

// The engine dispatcher: remembers the engine type the configuration chose
// and forwards the five engine operations to the engine of that type.
//
// Types: 3 the Portuguese text-to-speech, 5 the SAPI 5.1 voices, 54 the
// SAPI 5.4 voices, every other number the default engine (type 4). Engines
// are plugged in per type with AddEngine; a type with no engine plugged in
// fails to open, and the speaking operations then go on with the diphone
// synthesizer and the recordings.
//
// Single-threaded. EngineIsSpeaking and the wait in EngineOpen handle
// pending messages (key presses, wave blocks done) through the host.

namespace pavodin {

struct EngineHost {
  // Handles every pending message.
  std::function<void()> pump_messages;
  // Sleeps, then handles pending messages.
  std::function<void(int ms)> delay_ms;
};

class EngineDispatcher {
 public:
  explicit EngineDispatcher(EngineHost host) : host_(std::move(host)) {}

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

  EngineHost host_;
  EngineSlot selected_ = EngineSlot::kEspeak;
  std::map<EngineSlot, std::unique_ptr<SpeechEngine>> engines_;
};

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_ENGINE_DISPATCHER_H_
