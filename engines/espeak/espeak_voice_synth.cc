/*
 * Lists espeak-ng's voices in a fixed order and speaks text to a sample sink, both through the
 * shared espeak-ng under its lock. VoiceNames asks espeak-ng for its variants and for all its
 * voices, reduces each voice to an identifier and its first language, and hands them to
 * OrderEspeakVoices for ranking. Synthesize sets the voice and all four parameters on every call,
 * since another user of the library may have left its own.
 */
#include "engines/espeak/espeak_voice_synth.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "engines/espeak/espeak_library.h"

namespace pavodin {
namespace {

// This is matched case-insensitively against each voice's first language and is also the name
// listed first.
constexpr char kBrazilian[] = "pt-br";
// espeak-ng's own defaults, restored where the configuration gives 0.
constexpr int kDefaultRate = espeakRATE_NORMAL;
constexpr int kDefaultPitch = 50;

// Case-insensitive order, with ties broken bytewise so the order stays fixed: "ALEX" sorts before
// "Alex".
bool LessNoCase(const std::string& a, const std::string& b) {
  const int c = strcasecmp(a.c_str(), b.c_str());
  return c != 0 ? c < 0 : a < b;
}

// "!v/Alex" gives "Alex"; an identifier without a slash is returned whole.
std::string AfterSlash(const std::string& identifier) {
  const size_t slash = identifier.rfind('/');
  return slash == std::string::npos ? identifier : identifier.substr(slash + 1);
}

// espeak_VOICE.languages: a priority byte, a language name, a zero, and so on.
std::string FirstLanguage(const espeak_VOICE* v) {
  // A priority byte of 0 means there is no language. Otherwise the name runs from the next byte to
  // its terminating zero, and only the first language is taken.
  if (v->languages == nullptr || v->languages[0] == 0) return "";
  return std::string(v->languages + 1);
}

std::vector<EspeakVoiceEntry> Listed(const espeak_VOICE* wanted) {
  std::vector<EspeakVoiceEntry> out;
  // A null wanted lists every voice; the list ends at a null pointer, and entries without an
  // identifier are skipped.
  const espeak_VOICE** list = espeak_ListVoices(const_cast<espeak_VOICE*>(wanted));
  for (; list != nullptr && *list != nullptr; ++list) {
    if ((*list)->identifier == nullptr) continue;
    out.push_back({(*list)->identifier, FirstLanguage(*list)});
  }
  return out;
}

}  // namespace

std::vector<std::string> OrderEspeakVoices(std::vector<EspeakVoiceEntry> voices,
                                           std::vector<std::string> variants) {
  std::vector<std::string> names;
  auto brazilian = std::find_if(voices.begin(), voices.end(),
                                [](const EspeakVoiceEntry& v) { return strcasecmp(v.language.c_str(), kBrazilian) == 0; });
  // Only the first pt-br entry is removed. A second one, such as "mb/mb-br1", is left to the mb/
  // filter below. Variants are added only when a pt-br voice exists.
  if (brazilian != voices.end()) {
    names.push_back(kBrazilian);
    voices.erase(brazilian);
    for (std::string& v : variants) v = AfterSlash(v);
    std::sort(variants.begin(), variants.end(), LessNoCase);
    // unique removes only exact duplicates after the prefixes are stripped, so "!v/m3" listed
    // twice gives one "pt-br+m3".
    variants.erase(std::unique(variants.begin(), variants.end()), variants.end());
    for (const std::string& v : variants) {
      // An identifier ending in a slash leaves an empty variant, which is skipped here.
      if (!v.empty()) names.push_back(std::string(kBrazilian) + "+" + v);
    }
  }
  // Drops the MBROLA voices, whose identifiers start with "mb/".
  std::erase_if(voices, [](const EspeakVoiceEntry& v) { return v.identifier.rfind("mb/", 0) == 0; });
  std::sort(voices.begin(), voices.end(), [](const EspeakVoiceEntry& a, const EspeakVoiceEntry& b) {
    if (a.language != b.language) return LessNoCase(a.language, b.language);
    return LessNoCase(a.identifier, b.identifier);
  });
  for (const EspeakVoiceEntry& v : voices) names.push_back(v.identifier);
  return names;
}

std::vector<std::string> EspeakVoiceSynth::VoiceNames() {
  std::lock_guard<std::mutex> hold(EspeakLock());
  if (EspeakStartedRate() == 0) return {};
  espeak_VOICE variant_voices;
  // A zeroed voice whose only field is the language "variant" makes espeak-ng list the variants.
  std::memset(&variant_voices, 0, sizeof variant_voices);
  variant_voices.languages = "variant";
  std::vector<std::string> variants;
  for (const EspeakVoiceEntry& v : Listed(&variant_voices)) variants.push_back(v.identifier);
  return OrderEspeakVoices(Listed(nullptr), std::move(variants));
}

int EspeakVoiceSynth::SampleRate() {
  std::lock_guard<std::mutex> hold(EspeakLock());
  // The first call may start the library; 0 means it couldn't start.
  return EspeakStartedRate();
}

bool EspeakVoiceSynth::Synthesize(const std::string& voice, int rate, int pitch, std::string_view text,
                                  const SampleSink& sink) {
  std::lock_guard<std::mutex> hold(EspeakLock());
  if (EspeakStartedRate() == 0) return false;
  if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) return false;
  // espeak-ng keeps rates within 80-450 and pitches within 0-100 itself.
  espeak_SetParameter(espeakRATE, rate != 0 ? rate : kDefaultRate, 0);
  espeak_SetParameter(espeakPITCH, pitch != 0 ? pitch : kDefaultPitch, 0);
  // Range and volume are fixed so that values a renderer left behind don't carry over.
  espeak_SetParameter(espeakRANGE, 50, 0);
  espeak_SetParameter(espeakVOLUME, 100, 0);
  // The text is copied because EspeakSynthTo passes a zero-terminated c_str to espeak-ng.
  return EspeakSynthTo(std::string(text), espeakCHARS_UTF8, sink) == EE_OK;
}

}  // namespace pavodin
