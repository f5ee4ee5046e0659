// The speech-dispatcher engine against a real service (run it with
// testing/with_speechd.sh, which starts a private one):
//   EngineOpen/N  the engine's opening with voice N (VOZ), from connecting
//                 to ready to speak; voice 1 (the shipped setting) is the
//                 service's own voice, voice 2 asks for the voice list;
//   EngineSpeak   from Speak of a short sentence to the service's begin
//                 notice, that is to the first audio;
//   EngineSilence from Silence, while a long text is spoken, to the
//                 service's cancel notice of it, that is to silence.
// The engine goes through the dispatcher as the program drives it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "engines/speechd/speechd_service.h"
#include "engines/wave/silent_output.h"
#include "speech/engine_dispatcher.h"

namespace pavodin {
namespace {

using Steady = std::chrono::steady_clock;

constexpr char kShort[] = "Bom dia, Maria.";
constexpr char kLong[] =
    "Esta frase \xe9 longa o bastante para que o servi\xe7o ainda a esteja falando quando o programa a "
    "interromper, pois tem muitas palavras, v\xedrgulas e pausas, uma depois da outra, at\xe9 o fim.";

// When the service reported each message's begin and its end or cancel.
struct NoticeClock {
  struct Times {
    Steady::time_point begin, stop;
    bool begun = false, stopped = false;
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::map<int, Times> messages;

  void Add(SpeechdNotice notice, int id) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      Times& t = messages[id];
      if (notice == SpeechdNotice::kBegin) {
        t.begun = true;
        t.begin = Steady::now();
      } else {
        t.stopped = true;
        t.stop = Steady::now();
      }
    }
    changed.notify_all();
  }
  int Newest() {
    std::lock_guard<std::mutex> lock(mutex);
    return messages.empty() ? 0 : messages.rbegin()->first;
  }
  // The first message above `after` to begin, and when it began.
  std::pair<int, Steady::time_point> WaitBeginAfter(int after) {
    std::unique_lock<std::mutex> lock(mutex);
    std::pair<int, Steady::time_point> found{-1, {}};
    changed.wait(lock, [&] {
      for (auto it = messages.upper_bound(after); it != messages.end(); ++it) {
        if (it->second.begun) {
          found = {it->first, it->second.begin};
          return true;
        }
      }
      return false;
    });
    return found;
  }
  Steady::time_point WaitStopOf(int id) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return messages[id].stopped; });
    return messages[id].stop;
  }
};

struct Service {
  NoticeClock notices;
  SilentOutput loop;  // the service's own output is what is measured
  EngineDispatcher dispatcher{&loop};
  bool open = false;

  Service() {
    auto engine = MakeSpeechdEngine(nullptr);
    engine->set_notice_observer([this](SpeechdNotice n, int id) { notices.Add(n, id); });
    dispatcher.AddEngine(EngineSlot::kSpeechDispatcher, std::move(engine));
    open = std::getenv("SPEECHD_ADDRESS") != nullptr && dispatcher.EngineOpen(1, 10, 0, EngineSlot::kSpeechDispatcher);
  }
};

Service& TheService() {
  static Service service;
  return service;
}

double Ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_EngineOpen(benchmark::State& state) {
  if (std::getenv("SPEECHD_ADDRESS") == nullptr) {
    state.SkipWithError("no speech-dispatcher service (run under testing/with_speechd.sh)");
    return;
  }
  const int voice = static_cast<int>(state.range(0));
  auto engine = MakeSpeechdEngine(nullptr);
  for (auto _ : state) {
    if (!engine->Open(voice, 10, 0)) {
      state.SkipWithError("the engine did not open");
      return;
    }
    state.PauseTiming();
    engine->Close();
    state.ResumeTiming();
  }
}

void BM_EngineSpeak(benchmark::State& state) {
  Service& s = TheService();
  if (!s.open) {
    state.SkipWithError("no speech-dispatcher service (run under testing/with_speechd.sh)");
    return;
  }
  for (auto _ : state) {
    const int before = s.notices.Newest();
    const Steady::time_point start = Steady::now();
    s.dispatcher.EngineSpeak(kShort);
    const auto [id, begun] = s.notices.WaitBeginAfter(before);
    state.SetIterationTime(Ms(begun - start) / 1000);
    s.notices.WaitStopOf(id);
  }
}

void BM_EngineSilence(benchmark::State& state) {
  Service& s = TheService();
  if (!s.open) {
    state.SkipWithError("no speech-dispatcher service (run under testing/with_speechd.sh)");
    return;
  }
  double confirmed_ms = 0;
  int runs = 0;
  for (auto _ : state) {
    const int before = s.notices.Newest();
    s.dispatcher.EngineSpeak(kLong);
    s.dispatcher.EngineSpeak(kLong);
    const int id = s.notices.WaitBeginAfter(before).first;
    const Steady::time_point start = Steady::now();
    s.dispatcher.EngineSilence();
    const Steady::time_point confirmed = Steady::now();
    const Steady::time_point silent = s.notices.WaitStopOf(id);
    state.SetIterationTime(Ms(silent - start) / 1000);
    confirmed_ms += Ms(confirmed - start);
    ++runs;
  }
  // EngineSilence itself returns when the service confirms the cancel; the
  // time is to its cancel notice of the message that was sounding.
  if (runs > 0) state.counters["silence_returned_ms"] = confirmed_ms / runs;
}

BENCHMARK(BM_EngineOpen)->Arg(1)->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOpen)->Arg(2)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSpeak)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSilence)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pavodin
