/*
 * Reads the speech keys of the suite configuration into plain values and keeps no state of its
 * own. Per-level synthesizer keys are named by appending the speed digit. The SuiteConfig overload
 * of ReadSynthOptions only wraps a [SINTETIZADOR] lookup around the reader overload, so tools
 * reading their own file get the same defaults and limits.
 */
#include "speech/speech_settings.h"

namespace pavodin {
namespace {

// Builds a per-level key name: DIFONES with speed 3 gives DIFONES3.
std::string Key(const char* name, int speed) { return name + std::to_string(speed); }

}  // namespace


int ChooseSpeed(int asked, SuiteConfig* config) {
  // An asked speed above 0 wins even when it is out of range: asked 9 with VELOCIDADE=2 still ends
  // as 3, not 2.
  int speed = asked > 0 ? asked : LeadingNumber(config->ReadSuiteSetting("TRADUTOR", "VELOCIDADE"));
  return (speed < 1 || speed > 5) ? 3 : speed;
}

// Compares only and does no arithmetic, so INT_MIN gives 0 and INT_MAX gives `longest` without
// overflow.
int DurationSetting(int value, int longest) { return value < 0 ? 0 : value > longest ? longest : value; }

SynthOptions ReadSynthOptions(SuiteConfig* config, int speed) {
  return ReadSynthOptions(
      [config](const std::string& key) { return config->ReadSuiteSetting("SINTETIZADOR", key); }, speed);
}

SynthOptions ReadSynthOptions(const SynthKeyReader& read_key, int speed) {
  auto read = [&](const char* name) { return read_key(Key(name, speed)); };
  auto samples = [](int n) { return DurationSetting(n, kLongestSynthSamples); };
  auto pause = [](int ms) { return DurationSetting(ms, kLongestPauseMs); };
  SynthOptions o;
  o.base_name = read("DIFONES").substr(0, 8);
  // A negative cut would lengthen every unit into the samples after it.
  o.cut = samples(LeadingNumber(read("CORTEFON")));
  // Unlike cut, keep and gap fall to 0 on trailing junk: "7x" is 7 for CORTEFON but 0 here.
  o.keep = samples(WholeNumberOr(read("SOBRAFON"), 0));
  o.gap = samples(WholeNumberOr(read("INTERPAL"), 0));
  o.cut_speech = SwitchOn(read("CORTAFALA"));
  o.speed_up = SwitchOn(read("RAPIDINHO"));
  o.full_stop_pause = pause(WholeNumberOr(read("PAUSAPONTO"), 250));
  o.comma_pause = pause(WholeNumberOr(read("PAUSAVIRG"), 150));
  o.colon_pause = pause(WholeNumberOr(read("PAUSADOISPONTOS"), 200));
  return o;
}

bool DiphoneDatabaseConfigured(SuiteConfig* config) {
  for (int speed = 1; speed <= 5; ++speed)
    if (!config->ReadSuiteSetting("SINTETIZADOR", Key("DIFONES", speed)).empty()) return true;
  return false;
}

EngineChoice ReadEngineChoice(SuiteConfig* config) {
  EngineChoice e;
  e.wanted = SwitchOn(config->ReadSuiteSetting("TRADUTOR", "SAPI"));
  if (!e.wanted) return e;
  e.voice = LeadingNumber(config->ReadSuiteSetting("SERVFALA", "VOZ"));
  e.rate = LeadingNumber(config->ReadSuiteSetting("SERVFALA", "VELOCIDADE"));
  e.pitch = LeadingNumber(config->ReadSuiteSetting("SERVFALA", "TOM"));
  const int type = LeadingNumber(config->ReadSuiteSetting("SERVFALA", "TIPOSAPI"));
  e.slot = EngineSlotOfType(type);
  // Only type 4 takes rates above 10 (not the other numbers that also
  // select the default engine).
  if (type != 4 && e.rate > 10) e.rate = 0;
  return e;
}

EngineSlot EngineSlotOfType(int type) {
  switch (type) {
    case 3:
      return EngineSlot::kPortugueseTts;
    case 5:
    case 54:
      return EngineSlot::kSpeechDispatcher;
    default:
      return EngineSlot::kEspeak;
  }
}

std::string ConfiguredLettersDir(SuiteConfig* config) {
  const std::string letters =
      config->ReadConfigDirSetting("TRADUTOR", "DIRLETRAS", 254).value_or("c:\\tarmil\\som\\letras\\");
  // An empty DIRLETRAS, unlike a missing one, means no letters folder at all.
  if (letters.empty()) return std::string();
  std::string dir = config->MapPath(letters);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace pavodin
