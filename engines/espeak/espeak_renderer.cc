/*
 * Renders UTF-8 text, Windows-1252 text or phoneme mnemonics to 16-bit samples in memory through
 * the process's one espeak-ng, and transcribes text to phonemes without sound. Create starts the
 * library and checks the voice under EspeakLock(). Every later call takes the lock again and
 * reapplies this renderer's settings, because espeak-ng's voice and parameters are global and the
 * engine or another renderer may have changed them. Render collects samples through
 * EspeakSynthTo's sink and espeak-ng's phoneme trace through a memory stream, which Trimmed turns
 * into last_phonemes_.
 */
#include "engines/espeak/espeak_renderer.h"

#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engines/espeak/espeak_library.h"
#include "platform/text_encoding.h"

namespace pavodin {
namespace {

bool Apply(const EspeakVoiceSettings& s, std::string* error) {
  // The voice is set first, so an unknown voice fails before any parameter is touched.
  if (espeak_SetVoiceByName(s.voice.c_str()) != EE_OK) {
    *error = "espeak-ng has no voice \"" + s.voice + "\"";
    return false;
  }
  espeak_SetParameter(espeakRATE, s.rate, 0);
  espeak_SetParameter(espeakPITCH, s.pitch, 0);
  espeak_SetParameter(espeakRANGE, s.range, 0);
  espeak_SetParameter(espeakVOLUME, s.volume, 0);
  return true;
}

// Blanks and line ends around and between clauses become single blanks.
std::string Trimmed(const std::string& text) {
  // A run of blanks becomes one blank, and blanks at the start are dropped because out is still
  // empty. For example, "tR'es\n d'oIs \n" gives "tR'es d'oIs" once the line below removes the
  // final blank.
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::unique_ptr<EspeakRenderer> EspeakRenderer::Create(const EspeakVoiceSettings& settings,
                                                       std::string* error) {
  std::lock_guard<std::mutex> hold(EspeakLock());
  const int rate = EspeakStartedRate();
  if (rate == 0) {
    *error = "espeak-ng could not start (is espeak-ng-data installed?)";
    return nullptr;
  }
  if (!Apply(settings, error)) return nullptr;
  return std::unique_ptr<EspeakRenderer>(new EspeakRenderer(settings, rate));
}

bool EspeakRenderer::RenderUtf8(std::string_view text, std::vector<int16_t>* samples,
                                std::string* error) {
  return Render(std::string(text), espeakCHARS_UTF8, samples, error);
}

bool EspeakRenderer::RenderCp1252(std::string_view text, std::vector<int16_t>* samples,
                                  std::string* error) {
  // Converting to UTF-8 lets every render use the same character flag.
  return Render(Cp1252ToUtf8(text), espeakCHARS_UTF8, samples, error);
}

bool EspeakRenderer::RenderPhonemes(std::string_view phonemes, std::vector<int16_t>* samples,
                                    std::string* error) {
  // The [[ ]] brackets are what make espeak-ng read the enclosed text as phonemes when
  // espeakPHONEMES is set.
  return Render("[[" + std::string(phonemes) + "]]", espeakCHARS_UTF8 | espeakPHONEMES, samples,
                error);
}

bool EspeakRenderer::Render(const std::string& utf8, unsigned flags, std::vector<int16_t>* samples,
                            std::string* error) {
  // Both outputs are cleared before anything can fail, so a failed Apply leaves no samples and no
  // stale phonemes.
  samples->clear();
  last_phonemes_.clear();
  std::lock_guard<std::mutex> hold(EspeakLock());
  if (!Apply(settings_, error)) return false;
  // espeak-ng writes what it speaks to a stream; only this render's.
  char* traced = nullptr;
  size_t traced_size = 0;
  // If the stream can't be opened, the render still goes ahead and last_phonemes_ stays empty.
  FILE* trace = open_memstream(&traced, &traced_size);
  if (trace) espeak_SetPhonemeTrace(espeakPHONEMES_SHOW, trace);
  const int result = EspeakSynthTo(utf8, flags, [samples](const int16_t* wav, size_t count) {
    samples->insert(samples->end(), wav, wav + count);
    return true;
  });
  if (trace) {
    // The trace is detached before the stream closes. The memory buffer and its size are only
    // final after fclose.
    espeak_SetPhonemeTrace(0, nullptr);
    std::fclose(trace);
    last_phonemes_ = Trimmed(std::string(traced, traced_size));
    std::free(traced);
  }
  if (result != EE_OK) {
    *error = "espeak-ng could not render the text (error " + std::to_string(result) + ")";
    // Samples already delivered before the error are dropped.
    samples->clear();
    return false;
  }
  return true;
}

bool EspeakRenderer::TranscribeCp1252(std::string_view text, std::string* phonemes,
                                      std::string* error) {
  phonemes->clear();
  const std::string utf8 = Cp1252ToUtf8(text);
  std::lock_guard<std::mutex> hold(EspeakLock());
  if (!Apply(settings_, error)) return false;
  const void* at = utf8.c_str();
  std::string all;
  // Each call consumes one clause and advances at; the loop stops when espeak-ng sets at to null
  // or returns no clause. Each clause gets a trailing blank, which Trimmed removes.
  while (at != nullptr) {
    const char* clause = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0);
    if (clause == nullptr) break;
    all += clause;
    all += ' ';
  }
  *phonemes = Trimmed(all);
  return true;
}

}  // namespace pavodin
