#include "speech/engine_dispatcher.h"

namespace pavodin {

void EngineDispatcher::AddEngine(int type, std::unique_ptr<SpeechEngine> engine) {
  engines_[EngineSlot(type)] = std::move(engine);
}

int EngineDispatcher::EngineSlot(int type) {
  return (type == kPortugueseTts || type == kSapi5 || type == kSapi54) ? type : kSapi4;
}

SpeechEngine* EngineDispatcher::Selected() {
  auto it = engines_.find(EngineSlot(engine_kind_));
  return it == engines_.end() ? nullptr : it->second.get();
}

bool EngineDispatcher::EngineOpen(int voice, int rate, int pitch, int type) {
  engine_kind_ = type;
  SpeechEngine* engine = Selected();
  if (engine == nullptr || !engine->Open(voice, rate, pitch)) return false;
  // An engine may greet or finish a previous utterance as it opens.
  while (EngineIsSpeaking(true)) host_.delay_ms(50);
  return true;
}

void EngineDispatcher::EngineClose() {
  if (SpeechEngine* engine = Selected()) engine->Close();
}

void EngineDispatcher::EngineSpeak(std::string_view text) {
  if (SpeechEngine* engine = Selected()) engine->Speak(text);
}

bool EngineDispatcher::EngineIsSpeaking(bool queued_only) {
  host_.pump_messages();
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
