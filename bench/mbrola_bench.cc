// Time from TtsSpeak to the first block at the sound device, for one
// sentence, with MBROLA reached as a library and as a program (the test
// stand-ins of both, whose own synthesis costs next to nothing, so what is
// measured is the engine's path: the five stages, the line-by-line feeding,
// the pipes, the half-second blocks). The whole TtsSpeak is timed as well.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "tts/mbrola_program.h"
#include "platform/shared_library.h"
#include "testing/tts_engine_fixture.h"
#include "tts/mbrola_binding.h"
#include "mbrola_doubles.h"

namespace pavodin {
namespace {

constexpr char kSentence[] = "Bom dia, Maria. O documento est\xE1 pronto e foi salvo na pasta de sempre.";

void SpeakToFirstBlock(benchmark::State& state, bool library) {
  DlSharedLibraries libraries;
  TtsEngineFixture fixture("/tmp", [&]() -> std::unique_ptr<MbrolaBackend> {
    if (library) return LoadMbrolaLibrary(&libraries, PAVODIN_MBROLA_DOUBLE_LIBRARY);
    return std::make_unique<MbrolaProgram>(PAVODIN_MBROLA_DOUBLE_PROGRAM);
  });
  if (!fixture.Start()) {
    state.SkipWithError("the engine did not start");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::time_point start, first;
  bool seen = false;
  fixture.host.device.on_write = [&](const FakeSoundDevice::Block&) {
    if (!seen) first = Clock::now();
    seen = true;
  };
  double whole = 0;
  for (auto _ : state) {
    fixture.MarkSound();
    seen = false;
    start = Clock::now();
    fixture.engine->TtsSpeak(kSentence);
    const Clock::time_point end = Clock::now();
    if (!seen) {
      state.SkipWithError("no sound reached the device");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(first - start).count());
    whole += std::chrono::duration<double>(end - start).count();
  }
  state.counters["whole_speak_ms"] = benchmark::Counter(1000 * whole / static_cast<double>(state.iterations()));
  state.counters["blocks"] = static_cast<double>(fixture.BlockSizes().size());
}

void BM_FirstBlockLibrary(benchmark::State& state) { SpeakToFirstBlock(state, true); }
void BM_FirstBlockProgram(benchmark::State& state) { SpeakToFirstBlock(state, false); }

BENCHMARK(BM_FirstBlockLibrary)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstBlockProgram)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pavodin
