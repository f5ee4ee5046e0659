#ifndef PAVODIN_ENGINES_WAVE_PCM_CONVERT_H_
#define PAVODIN_ENGINES_WAVE_PCM_CONVERT_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Turning a synthesizer's 16-bit signed mono samples into the suite's
// recorded-file format: 8-bit unsigned mono PCM at 11,025 samples per second
// in a RIFF/WAVE file. Pure functions, no outside services.

namespace pavodin {

inline constexpr int kRecordingRate = 11025;

// Resamples `in` from `in_rate` to `out_rate` samples per second (both >= 1)
// through a windowed-sinc low-pass whose cut-off sits below the lower of the
// two Nyquist frequencies, so that lowering the rate does not fold the upper
// band back as noise. The result has about in.size() × out_rate ÷ in_rate
// samples; empty input gives empty output.
std::vector<int16_t> Resample(std::span<const int16_t> in, int in_rate, int out_rate);

// The part of `samples` worth keeping: from the last zero crossing before the
// first sample whose magnitude exceeds `threshold`, to the first zero
// crossing after the last such sample. A crossing is a sample of value 0 or a
// sign change; where there is none the edge of the buffer is used. Returns
// an empty span when no sample exceeds the threshold.
std::span<const int16_t> TrimSilence(std::span<const int16_t> samples, int threshold);

// Multiplies every sample so that the largest magnitude becomes `peak`
// (1..32767); quieter sounds are raised, louder ones lowered. Silence (all
// zero) is left alone.
void ScaleToPeak(std::span<int16_t> samples, int peak);

// 16-bit signed samples as 8-bit unsigned ones (128 is silence), rounded to
// the nearest step and clamped to 0..255.
std::vector<uint8_t> ToUnsigned8(std::span<const int16_t> samples);

// A complete RIFF/WAVE file of 8-bit mono PCM: the 44-byte header, then the
// samples. "data" is the last chunk, so an odd length needs no pad byte.
std::vector<uint8_t> BuildWave8(std::span<const uint8_t> samples, int rate);

// The whole chain for one recording: resample to 11,025 Hz, trim silence,
// scale to `peak`, convert to 8 bits and wrap in a RIFF/WAVE file. An input
// that is all silence gives a file with no samples.
std::vector<uint8_t> MakeRecording(std::span<const int16_t> samples, int rate, int peak);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_WAVE_PCM_CONVERT_H_
