#ifndef PAVODIN_ENGINES_ESPEAK_ESPEAK_VOICE_SYNTH_H_
#define PAVODIN_ENGINES_ESPEAK_ESPEAK_VOICE_SYNTH_H_

#include <string>
#include <string_view>
#include <vector>

#include "engines/espeak/voice_synth.h"

// The voices of libespeak-ng, numbered for the engine so that the Brazilian
// Portuguese voice is the first and the numbers of the others don't depend
// on what espeak-ng happens to list first:
//   1            Brazilian Portuguese ("pt-br"),
//   2 ...        Brazilian Portuguese with each of espeak-ng's voice variants
//                ("pt-br+Alex", ...), in alphabetical order of the variant,
//   then         every other voice, in alphabetical order of its language
//                (European Portuguese among them).
// Voices that need an MBROLA database are left out. The names are the ones
// espeak_SetVoiceByName takes.
//
// Thread-safe: every call holds the process's espeak-ng lock, so Synthesize
// of one text keeps others (the recording renderer) waiting until it ends or
// its sink stops it.

namespace pavodin {

class EspeakVoiceSynth : public VoiceSynth {
 public:
  std::vector<std::string> VoiceNames() override;
  int SampleRate() override;
  bool Synthesize(const std::string& voice, int rate, int pitch, std::string_view text,
                  const SampleSink& sink) override;
};

// The numbering rule on its own: `voices` are pairs of a voice's identifier
// (its file under espeak-ng-data/voices, "roa/pt-BR") and its first
// language ("pt-br"), `variants` the identifiers of the variants
// ("!v/Alex"). Public for tests.
struct EspeakVoiceEntry {
  std::string identifier;
  std::string language;
};
std::vector<std::string> OrderEspeakVoices(std::vector<EspeakVoiceEntry> voices,
                                           std::vector<std::string> variants);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_ESPEAK_ESPEAK_VOICE_SYNTH_H_
