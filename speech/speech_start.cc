// Speech start-up and end: the configuration read once, the diphone voice
// started, the directories, the engine.

#include "speech/speaking.h"
#include "speech/speech_settings.h"

namespace pavodin {
namespace {

// Ensures a trailing '/' so names can be appended; an empty path stays empty.
std::string AsDirectory(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

// Applies one level's options: the voice's base name and timing when a voice exists, the sound
// shaping switches always, and the three pauses kept here.
void Speech::LoadSynthOptions(int speed) {
  const SynthOptions o = ReadSynthOptions(p_.config, speed);
  if (p_.voice) {
    p_.voice->SetBaseName(o.base_name);
    p_.voice->DifSetTiming(o.cut, o.keep, o.gap);
  }
  p_.sound->SetSpeechShaping(o.cut_speech, o.speed_up);
  full_stop_pause_ = o.full_stop_pause;
  comma_pause_ = o.comma_pause;
  colon_pause_ = o.colon_pause;
}

void Speech::InitSpeech(int speed, std::string_view prompts_dir) {
  speed = ChooseSpeed(speed, p_.config);
  LoadSynthOptions(speed);

  if (p_.voice) {
    // On failure, the code and the database name are shown, the voice is released and a line is
    // read before the console closes; the test expects the program to end there.
    if (const int code = p_.voice->DifInit(); code != 0) {
      p_.out->WriteLine("Erro de inicializa\xE7\xE3o: " + std::to_string(code));
      p_.out->WriteLine("Banco de dados de voz: " + p_.voice->BaseName());
      p_.voice->DifDone();
      p_.out->ReadLine();
      p_.console->CloseConsole();
    }
  }

  prompts_dir_ = prompts_dir.empty() ? std::string() : AsDirectory(p_.config->MapPath(prompts_dir));
  letters_dir_ = ConfiguredLettersDir(p_.config);

  // Again, so the options are in force after the voice has started.
  LoadSynthOptions(speed);

  // Reset first, so a failed or unwanted engine leaves speech on the diphone path;
  // configured_engine_ is set even when opening fails.
  engine_active_ = false;
  const EngineChoice engine = ReadEngineChoice(p_.config);
  if (engine.wanted) {
    engine_active_ = p_.engines->EngineOpen(engine.voice, engine.rate, engine.pitch, engine.slot);
    configured_engine_ = engine.slot;
  }
}

void Speech::FinishSpeech() {
  WaitUntilSilent();
  StopSpeech();
  if (engine_active_) {
    p_.engines->EngineClose();
    engine_active_ = false;
  }
  if (p_.voice) p_.voice->DifDone();
}

}  // namespace pavodin
