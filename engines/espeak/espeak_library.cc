#include "engines/espeak/espeak_library.h"

#include <espeak-ng/speak_lib.h>

namespace pavodin {
namespace {

// The sink of the running synthesis comes back as the user data.
int Deliver(short* wav, int count, espeak_EVENT* events) {
  if (events == nullptr) return 0;
  auto* sink = static_cast<const EspeakSamples*>(events->user_data);
  if (sink == nullptr || wav == nullptr || count <= 0) return 0;
  // Non-zero asks espeak-ng to stop at once: its own cancel waits for the
  // end of the text when the sound is retrieved rather than played.
  return (*sink)(reinterpret_cast<const int16_t*>(wav), static_cast<size_t>(count)) ? 0 : 1;
}

}  // namespace

std::mutex& EspeakLock() {
  static std::mutex lock;
  return lock;
}

int EspeakStartedRate() {
  static const int rate = [] {
    const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (r <= 0) return 0;
    espeak_SetSynthCallback(Deliver);
    return r;
  }();
  return rate;
}

int EspeakSynthTo(const std::string& text, unsigned flags, const EspeakSamples& sink) {
  return espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr,
                      const_cast<EspeakSamples*>(&sink));
}

}  // namespace pavodin
