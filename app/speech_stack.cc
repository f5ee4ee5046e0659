#include "app/speech_stack.h"

#include "tts/portuguese_tts_engine.h"
#include "engines/diphone/diphone_synth.h"
#include "engines/speechd/speechd_service.h"
#include "engines/espeak/espeak_engine.h"
#include "speech/speech_settings.h"
#include "speech/word_reading.h"

namespace pavodin {
namespace {

WavHost ConsoleWavHost(Console* console, TextDevice* out) {
  WavHost host;
  host.key_available = [console] { return console->KeyAvailable(); };
  host.pump_messages = [console] { console->PumpMessages(); };
  host.wait_message = [console] { console->WaitMessage(); };
  host.delay_ms = [console](int ms) { console->DelayMs(static_cast<uint16_t>(ms)); };
  host.write_text = [out](const std::string& text) { out->WriteLine(text); };
  host.read_line = [out] { out->ReadLine(); };
  host.enable_done_handler = [console] { console->EnableWaveDoneHandler(true); };
  return host;
}

EngineHost ConsoleEngineHost(Console* console) {
  return EngineHost{[console] { console->PumpMessages(); },
                    [console](int ms) { console->DelayMs(static_cast<uint16_t>(ms)); }};
}

// Where the program's diphone voice is made: the suite's synthesizer with
// its letter-to-sound rules, reading its folders from the configuration.
// A configuration that names no unit database at all (a fresh clone run with
// the defaults) gets no voice instead of the start-up failure: the program
// then speaks with its recordings only. A database that is named but cannot
// be opened still ends the program at start-up, as the suite always did.
std::unique_ptr<DiphoneVoice> MakeDiphoneVoice(FileSystem* files, SuiteConfig* config, PhoneticRules* rules,
                                               SpeechOutput* output) {
  if (!DiphoneDatabaseConfigured(config)) return nullptr;
  DiphoneSynthServices services;
  services.files = files;
  services.rules = rules;
  services.output = output;
  services.read_setting = [config](std::string_view key) {
    return config->ReadConfigDirSetting("TRADUTOR", key, 79);
  };
  services.data_dir = config->paths().data_dir;
  return std::make_unique<DiphoneSynth>(std::move(services));
}

EspeakEngineHost ConsoleEspeakHost(Console* console) {
  return EspeakEngineHost{[console] { return console->KeyAvailable(); },
                          [console](int ms) { console->DelayMs(static_cast<uint16_t>(ms)); },
                          [console] { console->PostMessage(Message::Of(MessageKind::kWakeUp, kEngineWakeUp)); }};
}

}  // namespace

SpeechStack::SpeechStack(Console* console, TextDevice* out, FileSystem* files, SuiteConfig* config,
                         SoundDevice* device, Clock* clock)
    : console_(console),
      player_(device, files, ConsoleWavHost(console, out)),
      wave_(&player_),
      engine_audio_(&player_),
      engines_(ConsoleEngineHost(console)),
      speech_(SpeechParts{console, out, files, config, &wave_, &engines_}),
      rules_(files),
      any_case_files_(files) {
  console->SetWaveDoneHandler(
      [this](std::uintptr_t wparam, std::uintptr_t lparam) { player_.WavBlockDone(wparam, lparam); });
  engines_.AddEngine(EngineSlot::kEspeak,
                     std::make_unique<EspeakEngine>(&espeak_, &engine_audio_, ConsoleEspeakHost(console)));
  voice_ = MakeDiphoneVoice(files, config, &rules_, &speech_);
  // Number words are recorded beside the letters the voice spells with.
  reading_ = std::make_unique<WordReading>(&speech_, &any_case_files_, clock,
                                           [this] { return voice_ ? voice_->DifLettersDir() : speech_.LettersDir(); });
  speech_.set_voice(voice_.get());
  speech_.set_reading(reading_.get());
  engines_.AddEngine(EngineSlot::kPortugueseTts,
                     MakePortugueseTtsEngine(console, out, files, config, &player_, &speech_));
  // The suite's SAPI 5 voices are the speech-dispatcher service here.
  auto speechd =
      MakeSpeechdEngine([console] { console->PostMessage(Message::Of(MessageKind::kWakeUp, kEngineWakeUp)); });
  speechd->set_refusal_beep([console] { console->MessageBeep(); });
  engines_.AddEngine(EngineSlot::kSpeechDispatcher, std::move(speechd));
}

SpeechStack::~SpeechStack() {
  // The player goes before the console does: no block-done message may reach it after.
  console_->SetWaveDoneHandler(nullptr);
}

}  // namespace pavodin
