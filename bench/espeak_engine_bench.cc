// The espeak-ng engine with the real library, its sound going to the wave
// player on a device that keeps every block (no sound hardware):
//   EngineSpeak      Speak of a short sentence until its first samples are
//                    handed to the sound device;
//   EngineSilence    Silence in mid-sentence until it returns (the device is
//                    reset and closed inside it);
//   EngineSilenceSynthesisEnd  the same until espeak-ng's synthesis of the
//                    cut sentence has stopped too.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/espeak_voice_synth.h"
#include "testing/engine_fixture.h"

namespace pavodin {
namespace {

// Tells when a synthesis is running.
class WatchedSynth : public VoiceSynth {
 public:
  std::vector<std::string> VoiceNames() override { return real_.VoiceNames(); }
  int SampleRate() override { return real_.SampleRate(); }
  bool Synthesize(const std::string& voice, int rate, int pitch, std::string_view text,
                  const SampleSink& sink) override {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      busy_ = true;
    }
    const bool ok = real_.Synthesize(voice, rate, pitch, text, sink);
    std::lock_guard<std::mutex> hold(mutex_);
    busy_ = false;
    idle_.notify_all();
    return ok;
  }
  void WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !busy_; });
  }

 private:
  EspeakVoiceSynth real_;
  std::mutex mutex_;
  std::condition_variable idle_;
  bool busy_ = false;
};

std::string LongText() {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "Esta frase continua por muito tempo, sem parar. ";
  return text;
}

void WaitFirstBlock(EspeakEngineRig* rig, size_t before) {
  while (rig->device.written.size() == before) {
    rig->engine->IsSpeaking(false);
    if (rig->device.written.size() == before) rig->messages.Wait();
  }
}

void BM_EngineSpeak(benchmark::State& state) {
  WatchedSynth synth;
  EspeakEngineRig rig(&synth);
  if (!rig.engine->Open(1, 180, 0)) {
    state.SkipWithError("espeak-ng does not open");
    return;
  }
  for (auto _ : state) {
    const size_t before = rig.device.written.size();
    rig.engine->Speak("Bom dia, Maria.");
    WaitFirstBlock(&rig, before);
    state.PauseTiming();
    rig.engine->Silence();
    synth.WaitIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EngineSpeak)->Name("EngineSpeak")->Unit(benchmark::kMillisecond)->UseRealTime();

void Silence(benchmark::State& state, bool until_synthesis_ends) {
  WatchedSynth synth;
  EspeakEngineRig rig(&synth);
  if (!rig.engine->Open(1, 180, 0)) {
    state.SkipWithError("espeak-ng does not open");
    return;
  }
  const std::string text = LongText();
  for (auto _ : state) {
    state.PauseTiming();
    const size_t before = rig.device.written.size();
    rig.engine->Speak(text);
    WaitFirstBlock(&rig, before);
    state.ResumeTiming();
    rig.engine->Silence();
    if (until_synthesis_ends) synth.WaitIdle();
    state.PauseTiming();
    synth.WaitIdle();
    state.ResumeTiming();
  }
}
void BM_EngineSilence(benchmark::State& state) { Silence(state, false); }
void BM_EngineSilenceSynthesisEnd(benchmark::State& state) { Silence(state, true); }
BENCHMARK(BM_EngineSilence)->Name("EngineSilence")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EngineSilenceSynthesisEnd)
    ->Name("EngineSilenceSynthesisEnd")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace pavodin
