#ifndef PAVODIN_TOOLS_VOICEBUILD_UNIT_AUDIO_H_
#define PAVODIN_TOOLS_VOICEBUILD_UNIT_AUDIO_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Turning one espeak-ng rendering into a unit of the diphone database. The
// synthesizer copies units back to back with nothing in between, so a unit
// must start and end on a zero crossing and must not stop in the middle of a
// loud wave; the synthesizer also cuts samples off the end of units of
// unstressed syllables, which the fade-out keeps quiet.

namespace pavodin {

struct UnitShaping {
  int silence_threshold = 400;  // 16-bit magnitude below which the edges count as silence
  int fade_out_ms = 12;         // linear fade to zero at the end
  int fade_in_ms = 2;           // linear fade from zero at the start
  // The synthesizer's timing for the database being built ([SINTETIZADOR]
  // CORTEFONr, SOBRAFONr) and how much a unit may be shortened so that it
  // stops near silence wherever the synthesizer stops it.
  int synth_cut = 0;
  int synth_keep = 0;
  int max_trim_ms = 15;
};

// Resamples `rendered` (mono, `rate` samples per second) to 11,025 Hz, trims
// the silence at both ends at zero crossings, keeps at most `max_samples`
// (0: all; the cut moves back to a zero crossing), takes the length
// QuietestLength chooses and fades both ends. Empty when the rendering is
// all silence.
std::vector<int16_t> ShapeUnit(std::span<const int16_t> rendered, int rate, size_t max_samples,
                               const UnitShaping& shaping);

// The length between unit.size() − max_trim and unit.size() at which the
// places where the synthesizer may stop playing the unit are nearest to
// silence (the largest such length among equals). It plays a unit whole, or
// in an unstressed syllable less `cut` samples but at least `keep`, and of
// either 60 % before a semivowel or 70 % before a final s.
size_t QuietestLength(std::span<const int16_t> unit, size_t max_trim, int cut, int keep);

// Length at `rate` of `samples` once its silent edges are trimmed.
size_t VoicedLength(std::span<const int16_t> samples, int threshold);

// The largest magnitude in `samples`.
int PeakOf(std::span<const int16_t> samples);

// Multiplies every sample by `gain` and converts to 8-bit unsigned (128 is
// silence), clamping.
std::vector<uint8_t> ToUnit8(std::span<const int16_t> samples, double gain);

}  // namespace pavodin

#endif  // PAVODIN_TOOLS_VOICEBUILD_UNIT_AUDIO_H_
