#ifndef PAVODIN_SPEECH_SPEECH_SETTINGS_H_
#define PAVODIN_SPEECH_SPEECH_SETTINGS_H_

#include <functional>
#include <string>
#include <string_view>

#include "speech/engine_slot.h"
#include "platform/setting_values.h"
#include "platform/suite_config.h"

// The speech keys of KELDAM.INI and the suite's rules for reading them.

namespace pavodin {

// The speed level in force: `asked` when it is above 0, else [TRADUTOR]
// VELOCIDADE; anything outside 1-5 is 3.
int ChooseSpeed(int asked, SuiteConfig* config);

// The longest pause a setting may ask for. Nobody wants more between two
// words or after a full stop; a larger value is a slip (an extra digit, a
// value meant in other units) that would leave the user in silence, with no
// sign the program is still there.
inline constexpr int kLongestPauseMs = 3000;
// The same time in the diphone voice's samples (11,025 a second): the unit
// of the gap after a word and of what is cut from or kept of a unit.
inline constexpr int kLongestSynthSamples = kLongestPauseMs * 11025 / 1000;

// A duration read from the configuration brought into 0..`longest`.
int DurationSetting(int value, int longest);

// The [SINTETIZADOR] keys of one speed level r (DIFONESr, CORTEFONr, ...).
// Every duration is brought into range by DurationSetting: samples up to
// kLongestSynthSamples, pauses up to kLongestPauseMs.
struct SynthOptions {
  std::string base_name;  // DIFONESr, first 8 characters
  int cut = 0;            // CORTEFONr: leading digits
  int keep = 0;           // SOBRAFONr: 0 unless a whole number
  int gap = 0;            // INTERPALr: 0 unless a whole number
  bool cut_speech = false;  // CORTAFALAr
  bool speed_up = false;    // RAPIDINHOr
  int full_stop_pause = 250;  // PAUSAPONTOr, ms; the default unless a whole number
  int comma_pause = 150;      // PAUSAVIRGr
  int colon_pause = 200;      // PAUSADOISPONTOSr
};
SynthOptions ReadSynthOptions(SuiteConfig* config, int speed);
// The same from any reader of [SINTETIZADOR] keys (the key name with its
// speed digit; empty when missing), for tools that read a configuration
// file of their own.
using SynthKeyReader = std::function<std::string(const std::string& key)>;
SynthOptions ReadSynthOptions(const SynthKeyReader& read_key, int speed);

// Whether the configuration names a diphone database for any speed level
// ([SINTETIZADOR] DIFONES1 to DIFONES5).
bool DiphoneDatabaseConfigured(SuiteConfig* config);

// [TRADUTOR] SAPI and the [SERVFALA] keys.
struct EngineChoice {
  bool wanted = false;  // SAPI is not empty and does not begin with N or n
  int voice = 0;
  int rate = 0;   // above 10 for any type but 4: 0
  int pitch = 0;
  EngineSlot slot = EngineSlot::kEspeak;  // TIPOSAPI's engine
};
EngineChoice ReadEngineChoice(SuiteConfig* config);

// [TRADUTOR] DIRLETRAS of the configuration directory's own copy of the
// file (like the console's keys) as a path on this system ending in "/";
// empty when the setting is empty.
std::string ConfiguredLettersDir(SuiteConfig* config);

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_SPEECH_SETTINGS_H_
