#ifndef PAVODIN_ENGINES_ESPEAK_ESPEAK_RENDERER_H_
#define PAVODIN_ENGINES_ESPEAK_ESPEAK_RENDERER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Speech rendered to memory by libespeak-ng (no sound device involved): the
// build's recording tools use it, and any layer that needs a synthesizer of
// last resort may.
//
// The process's one libespeak-ng is shared with the speech engine
// (engines/espeak/espeak_library.h): every call below holds its lock, so
// renderers may be used from several threads, one rendering at a time; each
// render sets its own voice and parameters first, so renderers with
// different settings do not disturb each other or the engine.

namespace pavodin {

struct EspeakVoiceSettings {
  std::string voice = "pt-br";  // an espeak-ng voice name ("pt-br", "pt-br+m3")
  int rate = 170;               // words per minute, 80..450
  int pitch = 50;               // 0..100
  int range = 50;               // pitch range, 0..100
  int volume = 100;             // 0..200
};

class EspeakRenderer {
 public:
  // Starts espeak-ng if needed and checks that the voice exists. Returns
  // nullptr with `*error` set when the library or its data can't start or the
  // voice is unknown. The caller owns the result.
  static std::unique_ptr<EspeakRenderer> Create(const EspeakVoiceSettings& settings,
                                                std::string* error);

  // Samples per second of what the render calls return (22,050 in
  // espeak-ng 1.51).
  int sample_rate() const { return sample_rate_; }

  // Renders UTF-8 text to 16-bit signed mono samples, replacing `*samples`.
  // False with `*error` set when espeak-ng refuses the text; an empty text
  // or one espeak-ng reads as nothing gives true and no samples.
  bool RenderUtf8(std::string_view text, std::vector<int16_t>* samples, std::string* error);

  // The same for the program's Windows-1252 text (converted to UTF-8 first).
  bool RenderCp1252(std::string_view text, std::vector<int16_t>* samples, std::string* error);

  // Renders espeak-ng phoneme mnemonics (its Kirshenbaum-like codes, as
  // `espeak-ng -x` prints them) of the selected voice's language. "]]" in
  // `phonemes` ends the phoneme input early; what follows is read as text.
  bool RenderPhonemes(std::string_view phonemes, std::vector<int16_t>* samples,
                      std::string* error);

  // The phonemes espeak-ng spoke in this renderer's last render, as
  // `espeak-ng -x` prints them (words apart by blanks, ' and , before
  // stressed syllables); empty before the first.
  const std::string& last_phonemes() const { return last_phonemes_; }

  // espeak-ng's phonemes of a Windows-1252 text, without sound: its
  // clauses in the same notation, apart by blanks.
  bool TranscribeCp1252(std::string_view text, std::string* phonemes, std::string* error);

 private:
  EspeakRenderer(const EspeakVoiceSettings& settings, int sample_rate)
      : settings_(settings), sample_rate_(sample_rate) {}
  bool Render(const std::string& utf8, unsigned flags, std::vector<int16_t>* samples,
              std::string* error);

  EspeakVoiceSettings settings_;
  int sample_rate_;
  std::string last_phonemes_;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_ESPEAK_ESPEAK_RENDERER_H_
