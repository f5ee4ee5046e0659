#include "app/speech_stack.h"

#include "engines/diphone/diphone_synth.h"
#include "engines/espeak/espeak_engine.h"
#include "engines/speechd/speechd_service.h"
#include "platform/message.h"
#include "speech/speech_settings.h"
#include "tts/portuguese_tts_engine.h"

namespace pavodin {
namespace {

// Where the program's diphone voice is made: the suite's synthesizer with
// its letter-to-sound rules, reading its folders from the configuration.
// A configuration that names no unit database at all (a fresh clone run with
// the defaults) gets no voice instead of the start-up failure: the program
// then speaks with its recordings only. A database that is named but cannot
// be opened still ends the program at start-up, as the suite always did.
std::unique_ptr<DiphoneVoice> MakeDiphoneVoice(FileSystem* files, SuiteConfig* config, PhoneticRules* rules,
                                               SoundSink* sound, MessageLoop* loop) {
  if (!DiphoneDatabaseConfigured(config)) return nullptr;
  DiphoneSynthServices services;
  services.files = files;
  services.rules = rules;
  services.sound = sound;
  services.loop = loop;
  services.read_setting = [config](std::string_view key) {
    return config->ReadConfigDirSetting("TRADUTOR", key, 79);
  };
  services.data_dir = config->paths().data_dir;
  return std::make_unique<DiphoneSynth>(std::move(services));
}

// A block the device could not give back: the console shows the device's
// words and waits for Enter.
DeviceFailureNotice ConsoleNotice(TextDevice* out) {
  return [out](const char* text) {
    if (text != nullptr) out->WriteLine(text);
    out->ReadLine();
  };
}

}  // namespace

SpeechStack::SpeechStack(Console* console, TextDevice* out, FileSystem* files, SuiteConfig* config,
                         SoundDevice* device, Clock* clock)
    : player_(device, files, console, ConsoleNotice(out)),
      engines_(console),
      rules_(files),
      voice_(MakeDiphoneVoice(files, config, &rules_, &player_, console)),
      any_case_files_(files),
      // Number words are recorded beside the letters the voice spells with.
      reading_(&player_, console, &any_case_files_, clock,
               [this, config] { return voice_ ? voice_->DifLettersDir() : ConfiguredLettersDir(config); }),
      speech_(SpeechParts{console, out, files, config, &player_, &engines_, voice_.get(), &reading_}) {
  engines_.AddEngine(EngineSlot::kEspeak, std::make_unique<EspeakEngine>(&espeak_, &player_, console));
  engines_.AddEngine(EngineSlot::kPortugueseTts, MakePortugueseTtsEngine(console, out, files, config, &player_, &speech_));
  // The suite's SAPI 5 voices are the speech-dispatcher service here.
  auto speechd = MakeSpeechdEngine([console] { console->PostWakeUp(kEngineWakeUp); });
  speechd->set_refusal_beep([console] { console->MessageBeep(); });
  engines_.AddEngine(EngineSlot::kSpeechDispatcher, std::move(speechd));
}

}  // namespace pavodin
