/*
 * Forwards engine calls to whichever engine is plugged in under the slot that EngineOpen last
 * chose. The slot is looked up afresh on each call, so an empty slot makes every operation do
 * nothing or answer false.
 */
#include "speech/engine_dispatcher.h"

namespace pavodin {

void EngineDispatcher::AddEngine(EngineSlot slot, std::unique_ptr<SpeechEngine> engine) {
  engines_[slot] = std::move(engine);
}

SpeechEngine* EngineDispatcher::Selected() {
  auto it = engines_.find(selected_);
  return it == engines_.end() ? nullptr : it->second.get();
}

bool EngineDispatcher::EngineOpen(int voice, int rate, int pitch, EngineSlot slot) {
  // Set before the lookup, so a failed opening still leaves this slot selected. Later calls still
  // go to this slot's engine, if it has one.
  selected_ = slot;
  SpeechEngine* engine = Selected();
  if (engine == nullptr || !engine->Open(voice, rate, pitch)) return false;
  // An engine may greet or finish a previous utterance as it opens.
  while (EngineIsSpeaking(true)) loop_->DelayMs(50);
  return true;
}

void EngineDispatcher::EngineClose() {
  if (SpeechEngine* engine = Selected()) engine->Close();
}

void EngineDispatcher::EngineSpeak(std::string_view text) {
  if (SpeechEngine* engine = Selected()) engine->Speak(text);
}

bool EngineDispatcher::EngineIsSpeaking(bool queued_only) {
  loop_->PumpMessages();
  SpeechEngine* engine = Selected();
  return engine != nullptr && engine->IsSpeaking(queued_only);
}

void EngineDispatcher::EngineSilence() {
  if (SpeechEngine* engine = Selected()) engine->Silence();
}

bool EngineDispatcher::EngineLost() {
  SpeechEngine* engine = Selected();
  return engine != nullptr && engine->Lost();
}

}  // namespace pavodin
