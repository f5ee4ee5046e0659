/*
 * Reads the MORENTTS settings, with a default for each empty one, and adapts a TTS engine to the
 * speech interface, calling WakeUp after each speak, poll and silence.
 */
#include "tts/tts_bridge.h"

#include "tts/mbrola_binding.h"

namespace pavodin {

TtsBridgeConfig ReadTtsBridgeConfig(SuiteConfig* config) {
  TtsBridgeConfig c;
  c.database = config->ReadSuiteSetting("MORENTTS", "MBROLA_DB");
  const std::string dir = config->ReadSuiteSetting("MORENTTS", "DIR");
  c.stem = config->ReadSuiteSetting("MORENTTS", "BASE");
  if (c.database.empty()) c.database = "br4";
  c.data_dir = dir.empty() ? config->paths().data_dir + "/tts/br4/" : config->MapPath(dir);
  if (c.stem.empty()) c.stem = "portug";
  if (c.data_dir.back() != '/') c.data_dir += '/';
  c.files = TtsDataFilesIn(c.data_dir, c.stem);
  c.library = config->ReadSuiteSetting("MORENTTS", "BIBMBROLA");
  if (c.library.empty()) c.library = kDefaultMbrolaLibrary;
  c.program = config->ReadSuiteSetting("MORENTTS", "PGMMBROLA");
  if (c.program.empty()) c.program = "mbrola";
  return c;
}

bool TtsBridge::Open(int /*voice*/, int rate, int pitch) {
  const TtsDataFiles& f = config_.files;
  const bool ok =
      engine_->TtsStart(config_.database, f.rules, f.exceptions, f.abbreviations, f.prosody, f.diphones).ok();
  // Pitch 0 gives factor 1.0, each step adding 1/11; rate 0 gives 0.8, each step taking 1/15 off,
  // so rate 3 gives 0.6.
  engine_->TtsSetFactors((pitch + 11.0) / 11.0, 0.8 - rate / 15.0);
  return ok;
}

void TtsBridge::Close() {
  while (IsSpeaking(false)) loop_->DelayMs(500);
  Silence();
  engine_->TtsClose();
}

void TtsBridge::Speak(std::string_view text) {
  engine_->TtsSpeak(text);
  WakeUp();
}

bool TtsBridge::IsSpeaking(bool /*queued_only*/) {
  bool speaking = engine_->TtsIsSpeaking();
  // A waiting key silences the speech and makes the answer false, so Close's wait loop also ends
  // on a keypress.
  if (loop_->KeyAvailable()) {
    Silence();
    speaking = false;
  }
  WakeUp();
  return speaking;
}

void TtsBridge::Silence() {
  engine_->TtsSilence();
  WakeUp();
}

}  // namespace pavodin
