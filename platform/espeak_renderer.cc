#include "platform/espeak_renderer.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

#include "platform/text_encoding.h"

namespace pavodin {
namespace {

std::mutex& EspeakLock() {
  static std::mutex lock;
  return lock;
}

// Collects what espeak-ng delivers; the buffer comes back as user data.
int Collect(short* wav, int count, espeak_EVENT* events) {
  if (wav != nullptr && count > 0 && events != nullptr) {
    auto* out = static_cast<std::vector<int16_t>*>(events->user_data);
    if (out != nullptr) out->insert(out->end(), wav, wav + count);
  }
  return 0;
}

// Started once, under the lock; 0 when espeak-ng could not start.
int StartedRate() {
  static const int rate = [] {
    const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (r <= 0) return 0;
    espeak_SetSynthCallback(Collect);
    return r;
  }();
  return rate;
}

bool Apply(const EspeakVoiceSettings& s, std::string* error) {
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

}  // namespace

std::unique_ptr<EspeakRenderer> EspeakRenderer::Create(const EspeakVoiceSettings& settings,
                                                       std::string* error) {
  std::lock_guard<std::mutex> hold(EspeakLock());
  const int rate = StartedRate();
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
  return Render("[[" + std::string(phonemes) + "]]", espeakCHARS_UTF8 | espeakPHONEMES, samples,
                error);
}

bool EspeakRenderer::Render(const std::string& utf8, unsigned flags, std::vector<int16_t>* samples,
                            std::string* error) {
  samples->clear();
  std::lock_guard<std::mutex> hold(EspeakLock());
  if (!Apply(settings_, error)) return false;
  const espeak_ERROR result = espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                                           flags, nullptr, samples);
  if (result != EE_OK) {
    *error = "espeak-ng could not render the text (error " + std::to_string(result) + ")";
    samples->clear();
    return false;
  }
  return true;
}

}  // namespace pavodin
