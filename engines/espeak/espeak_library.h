#ifndef PAVODIN_ENGINES_ESPEAK_ESPEAK_LIBRARY_H_
#define PAVODIN_ENGINES_ESPEAK_ESPEAK_LIBRARY_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

// The one libespeak-ng of the process, shared by the renderer of the build's
// recordings and the speech engine. espeak-ng keeps its state in globals, so
// it is started once, in synchronous mode, and never stopped (its
// espeak_Terminate waits forever after synchronous use in 1.51); every use
// holds EspeakLock() and sets its own voice and parameters first.

namespace pavodin {

std::mutex& EspeakLock();

// Starts espeak-ng on first use; its sample rate, or 0 when it can't start.
// Call with EspeakLock() held.
int EspeakStartedRate();

// Receives the sound of one espeak_Synth call; false stops it.
using EspeakSamples = std::function<bool(const int16_t* samples, size_t count)>;

// espeak_Synth of `text` (`flags` as espeak_Synth takes them) with the voice
// and parameters already set, delivering its sound to `sink`. espeak-ng's
// result code (0 is success). Call with EspeakLock() held, after
// EspeakStartedRate() answered non-zero.
int EspeakSynthTo(const std::string& text, unsigned flags, const EspeakSamples& sink);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_ESPEAK_ESPEAK_LIBRARY_H_
