// How fast the speaking operations reach the sound device, on the whole
// speech stack of the program: from SpeakText to the first samples at the
// device, for a text with a recorded prompt and for a number read from
// recorded words; and from a key press to silence at the device while a
// prompt plays. Times are taken at SDL's audio callback (see
// wave_latency_bench.cc); SDL's disk driver writing to /dev/null in real
// time is used unless SDL_AUDIODRIVER is set.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/speech_stack.h"
#include "console/console.h"
#include "console/text_device.h"
#include "testing/wave_test_host.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/message_source.h"
#include "platform/sdl_sound_device.h"
#include "platform/suite_config.h"
#include "testing/fakes.h"

namespace pavodin {
namespace {

using Steady = std::chrono::steady_clock;

double Ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct OutputWatch {
  std::atomic<int64_t> first_sound{0};
  std::atomic<int64_t> last_sound_end{0};
  void Observe(const uint8_t* bytes, size_t length) {
    const int64_t now = Steady::now().time_since_epoch().count();
    if (std::all_of(bytes, bytes + length, [](uint8_t b) { return b == 128; })) return;
    int64_t expected = 0;
    first_sound.compare_exchange_strong(expected, now);
    const auto heard = std::chrono::duration_cast<Steady::duration>(
        std::chrono::duration<double>(static_cast<double>(length) / 11025));
    last_sound_end = now + heard.count();
  }
};

// The program's speech on SDL's device, files in memory.
struct Rig {
  Rig() {
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    files.files["/cfg/KELDAM.INI"] = "[PAVODIN]\nDIRPAVODIN=/prompts\n[TRADUTOR]\nDIRLETRAS=/letras\n";
    const std::string prompt = MakeWave(1, 11025, 8, Ramp8(5 * 11025));
    files.files["/prompts/PVLONGO.wav"] = prompt;
    files.files["/prompts/PVOK.wav"] = MakeWave(1, 11025, 8, Ramp8(1100));
    for (const char* w : {"vinte", "e", "um"}) files.files[std::string("/letras/_") + w + ".wav"] = MakeWave(1, 11025, 8, Ramp8(1100));
    device.SetOutputObserver([this](const uint8_t* b, size_t n) { watch.Observe(b, n); });
    speech().InitSpeech(0, "/prompts");
  }
  Speech& speech() { return stack.speech(); }

  MemoryFileSystem files;
  SuiteConfig config{&files, SuitePaths{"/cfg", "/data", "/start", "/home/ana/.config/pavodin"}};
  QueueMessageSource messages;
  RecordingDisplay display;
  RecordingConsoleSound sound;
  SystemClock clock;
  Console console{ConsoleServices{&messages, &display, &sound, &clock, {}, "bench", {}}};
  TextDevice out{&console};
  SdlSoundDevice device{&messages};
  SpeechStack stack{&console, &out, &files, &config, &device, &clock};
  OutputWatch watch;
};

void ToFirstSamples(benchmark::State& state, void (*speak)(Speech&)) {
  Rig rig;
  double total = 0, worst = 0;
  int runs = 0;
  for (auto _ : state) {
    rig.watch.first_sound = 0;
    const Steady::time_point start = Steady::now();
    speak(rig.speech());  // returns when played
    if (rig.watch.first_sound == 0) {
      state.SkipWithError("nothing reached the sound device");
      break;
    }
    const double ms = Ms(Steady::duration(rig.watch.first_sound.load()) - start.time_since_epoch());
    total += ms;
    worst = std::max(worst, ms);
    ++runs;
  }
  if (runs) {
    state.counters["first_samples_ms"] = total / runs;
    state.counters["worst_ms"] = worst;
  }
}

void BM_SpeakTextRecordedPrompt(benchmark::State& state) {
  ToFirstSamples(state, [](Speech& s) { s.PlayPrompt("PVOK"); });
}
void BM_SpeakTextNumber(benchmark::State& state) {
  ToFirstSamples(state, [](Speech& s) { s.SpeakText("21"); });
}

void BM_KeyToSilence(benchmark::State& state) {
  Rig rig;
  double total = 0, worst = 0;
  int runs = 0;
  for (auto _ : state) {
    rig.watch.first_sound = 0;
    rig.watch.last_sound_end = 0;
    Steady::time_point pressed;
    // The key comes from another thread, as the window's and the terminal's do.
    std::thread typist([&] {
      while (rig.watch.first_sound == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      pressed = Steady::now();
      rig.messages.Post(Message::KeyByte('x'));
    });
    rig.speech().PlayPrompt("PVLONGO");
    typist.join();
    rig.console.NextKey();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // let the last callback report
    const double ms = Ms(Steady::duration(rig.watch.last_sound_end.load()) - pressed.time_since_epoch());
    total += ms;
    worst = std::max(worst, ms);
    ++runs;
  }
  if (runs) {
    state.counters["silence_after_key_ms"] = total / runs;
    state.counters["worst_ms"] = worst;
  }
}

BENCHMARK(BM_SpeakTextRecordedPrompt)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeakTextNumber)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToSilence)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pavodin
