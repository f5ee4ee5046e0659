/*
 * Speech rendering through espeak-ng, with each renderer holding its own voice settings. Create
 * takes EspeakLock, checks that the library has started, and applies the settings once, so a voice
 * that does not exist is reported before any text is rendered. Each Render takes the same lock and
 * applies the settings again, because the voice and parameters set by another renderer in between
 * would otherwise be used. It then collects the samples from EspeakSynthTo. The three entry points
 * differ only in how they prepare the text and which flags they pass.
 */
#include "platform/espeak_renderer.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

#include "platform/espeak_library.h"
#include "platform/text_encoding.h"

namespace pavodin {
namespace {

bool Apply(const EspeakVoiceSettings& s, std::string* error) {
  // The voice is set first; when it is unknown, none of the parameters are touched.
  if (espeak_SetVoiceByName(s.voice.c_str()) != EE_OK) {
    *error = "espeak-ng has no voice \"" + s.voice + "\"";
    return false;
  }
  // The last argument 0 makes each value absolute rather than relative.
  espeak_SetParameter(espeakRATE, s.rate, 0);
  espeak_SetParameter(espeakPITCH, s.pitch, 0);
  espeak_SetParameter(espeakRANGE, s.range, 0);
  espeak_SetParameter(espeakVOLUME, s.volume, 0);
  return true;
}

}  // namespace

std::unique_ptr<EspeakRenderer> EspeakRenderer::Create(const EspeakVoiceSettings& settings,
                                                       std::string* error) {
  std::lock_guard<std::mutex> hold(EspeakLock());
  const int rate = EspeakStartedRate();
  // A rate of 0 means the library did not start.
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
  return Render(Cp1252ToUtf8(text), espeakCHARS_UTF8, samples, error);
}

bool EspeakRenderer::RenderPhonemes(std::string_view phonemes, std::vector<int16_t>* samples,
                                    std::string* error) {
  // The double brackets mark the text as phoneme input for espeak-ng.
  return Render("[[" + std::string(phonemes) + "]]", espeakCHARS_UTF8 | espeakPHONEMES, samples,
                error);
}

bool EspeakRenderer::Render(const std::string& utf8, unsigned flags, std::vector<int16_t>* samples,
                            std::string* error) {
  // Cleared before the lock, so on every failure the caller sees no samples.
  samples->clear();
  std::lock_guard<std::mutex> hold(EspeakLock());
  if (!Apply(settings_, error)) return false;
  const int result = EspeakSynthTo(utf8, flags, [samples](const int16_t* wav, size_t count) {
    samples->insert(samples->end(), wav, wav + count);
    return true;
  });
  if (result != EE_OK) {
    *error = "espeak-ng could not render the text (error " + std::to_string(result) + ")";
    // Chunks received before the error are dropped.
    samples->clear();
    return false;
  }
  return true;
}

}  // namespace pavodin
