// Arbitrary phonetic text spoken over a small database, with a letter file
// made of input bytes. First byte: the switch and the timing; second: how
// many of the following bytes (times 4) form the letter file of "A" and "a".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/diphone/diphone_synth.h"
#include "engines/wave/silent_output.h"
#include "platform/wave_riff.h"
#include "testing/diphone_fixture.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Checks every piece as it is played; keeps nothing.
class CheckingOutput : public pavodin::SilentOutput {
 public:
  void PlayImage(const uint8_t* image, size_t size, pavodin::Shaping) override {
    Check(size > 44 && size <= pavodin::DiphoneSynth::kBufferSize);
    pavodin::WaveData w;
    Check(pavodin::WavParseImage(image, size, &w));
    Check(w.declared_length == size - 44 && w.length == size - 44);
    Check(w.format.rate == 11025 && w.format.bits == 8 && w.format.channels == 1);
    samples += size - 44;
  }
  size_t samples = 0;
};

pavodin::FixtureDatabase Database() {
  return pavodin::BuildDiphoneDatabase({
      {"$A", pavodin::UnitSamples(700, 10)},      {"$K", pavodin::UnitSamples(300, 20)},
      {"$KA", pavodin::UnitSamples(1200, 30)},    {"$ACIRC", pavodin::UnitSamples(900, 40)},
      {"$NN", pavodin::UnitSamples(500, 50)},     {"$S", pavodin::UnitSamples(350, 60)},
      {"$PA", pavodin::UnitSamples(4000, 70)},   {"$I", pavodin::UnitSamples(650, 80)},
      {"$AW", pavodin::UnitSamples(65535, 90)},   {"$RR", pavodin::UnitSamples(100, 100)},
      {"$L", pavodin::UnitSamples(10, 110)},      {"$KAZA", pavodin::UnitSamples(2000, 120)},
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0];
  const size_t letter_size = std::min<size_t>(size - 2, size_t{data[1]} * 4);
  const std::string letter(reinterpret_cast<const char*>(data + 2), letter_size);
  // An exact-size copy, so any read past the end of the text is caught.
  const std::string text(reinterpret_cast<const char*>(data + 2 + letter_size),
                         size - 2 - letter_size);

  // Kept between runs: only the letter files change.
  static pavodin::MemoryFileSystem& files = *[] {
    auto* f = new pavodin::MemoryFileSystem;
    f->files["/d/som/difones/DIFONES2.IND"] = Database().index;
    f->files["/d/som/difones/DIFONES2.DIF"] = Database().samples;
    f->files["/d/som/difones/regras.rgr"] = "";
    f->files["/d/som/difones/portug.exc"] = "";
    return f;
  }();
  files.files["/d/som/letras/_65.wav"] = letter;
  files.files["/d/som/letras/_97.wav"] = letter;
  pavodin::RecordingPhoneticRules rules;
  CheckingOutput output;
  uint32_t next = mode;
  pavodin::DiphoneSynth synth({&files, &rules, &output, &output, nullptr, "/d", [&next] { return next++; }});
  Check(synth.DifInit() == 0);
  static const int kTimings[4][3] = {{400, 0, 100}, {0, 0, 0}, {800, 300, 250}, {100, 5000, 99}};
  const int* timing = kTimings[(mode >> 1) & 3];
  synth.DifSetTiming(timing[0], timing[1], timing[2]);
  pavodin::DiphoneCoverage coverage;
  synth.SetObserver(&coverage);
  synth.DifSpeak(text, mode & 1);
  synth.DifDone();
  return 0;
}
