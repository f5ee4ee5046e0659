// The diphone synthesizer on a long phonetic text, over a database holding
// every unit the text asks for, at plausible unit lengths (55 to 165 ms).
// "x_realtime" is seconds of sound made per second of work.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engines/diphone/diphone_synth.h"
#include "testing/diphone_fixture.h"
#include "engines/wave/silent_output.h"

namespace pavodin {
namespace {

// The 24 words, each followed by a comma pause, are repeated 100 times with a period pause after
// each round, so the text is long while its set of units stays small.
std::string LongText() {
  static const char* const kWords[] = {
      "[kA/za]",   "[pOr/ta]",  "[ko~y/za]", "[a~w]",     "[dI/a]",  "[pa/la/vra]",
      "[ka~w/sa]", "[bra/zil]", "[sE/na]",   "[u^/ma]",   "[te/la]", "[kar/ta]",
      "[u/zu]",    "[ma~y]",    "[fa/lar]",  "[des/kar]", "[li/vru]", "[ni/nhu]",
      "[tchi/a]",  "[djI/a]",   "[ka/rru]",  "[as]",      "[kaw]",   "[ /_,]",
  };
  std::string text;
  for (int i = 0; i < 100; ++i) {
    for (const char* w : kWords) text += w;
    text += "[ /_.]";
  }
  return text;
}

struct Bench {
  Bench() : text(LongText()) {
    files.files["/d/som/letras/_65.wav"] = "";
    files.files["/d/som/difones/regras.rgr"] = "";
    files.files["/d/som/difones/portug.exc"] = "";
    // The names the text needs are those the synthesizer asks for.
    CollectingUnitStore collect;
    {
      DiphoneSynth probe({&files, &rules, &output, &output, nullptr, "/d", nullptr});
      probe.SetUnitStore(&collect);
      probe.DifSpeak(text, false);
    }
    std::vector<FixtureUnit> units;
    uint32_t spread = 0;
    for (const auto& [name, times] : collect.asked) {
      // A linear congruential step gives each unit a repeatable length of 600 to 1,799 samples and
      // a byte seed: from 0 the first step yields 12345, and 600 + (12345 >> 8) % 1200 = 648
      // samples.
      spread = spread * 1103515245u + 12345u;
      units.push_back({name, UnitSamples(600 + (spread >> 8) % 1200, static_cast<uint8_t>(spread))});
    }
    const FixtureDatabase db = BuildDiphoneDatabase(units);
    files.files["/d/som/difones/DIFONES2.IND"] = db.index;
    files.files["/d/som/difones/DIFONES2.DIF"] = db.samples;
  }

  MemoryFileSystem files;
  RecordingPhoneticRules rules;
  SilentOutput output;
  std::string text;
};

void BM_DifSpeakLongText(benchmark::State& state) {
  Bench b;
  DiphoneSynth synth({&b.files, &b.rules, &b.output, &b.output, nullptr, "/d", nullptr});
  if (synth.DifInit() != 0) {
    state.SkipWithError("fixture database did not open");
    return;
  }
  synth.DifSetTiming(400, 0, 100);
  size_t sample_bytes = 0;
  for (auto _ : state) {
    b.output.bytes = 0;
    b.output.images = 0;
    synth.DifSpeak(b.text, false);
    // Each image the output receives carries a header of kHeaderSize bytes, which is subtracted so
    // that only sample bytes are counted.
    sample_bytes += b.output.bytes - b.output.images * DiphoneSynth::kHeaderSize;
  }
  // kIsRate divides the seconds of sound by elapsed time, giving seconds of sound per second of
  // work; audio_s_per_text divides by the iteration count to give seconds per pass.
  state.counters["x_realtime"] = benchmark::Counter(
      static_cast<double>(sample_bytes) / DiphoneSynth::kSampleRate, benchmark::Counter::kIsRate);
  state.counters["audio_s_per_text"] = static_cast<double>(sample_bytes) /
                                       DiphoneSynth::kSampleRate /
                                       static_cast<double>(state.iterations());
}
// Wall-clock time is measured, so the rate compares the length of the sound with the real time
// taken to make it.
BENCHMARK(BM_DifSpeakLongText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pavodin
