// The espeak-ng engine with the real library, its sound going to the wave
// player on a device that keeps every block (no sound hardware):
//   EngineSpeak      Speak of a short sentence until its first samples are
//                    handed to the sound device;
//   EngineSilence    Silence in mid-sentence until it returns (the device is
//                    reset and closed inside it);
//   EngineSilenceSynthesisEnd  the same until espeak-ng's synthesis of the
//                    cut sentence has stopped too;
//   EngineSpeakMegabyte  a 1 MB text (the longest paragraphs one text may
//                    be) spoken at the voice's own rate into a wave capture
//                    that drops what it is given, as fast as it can be made.
//                    Its counters are the process's peak resident memory
//                    while speaking (peak_MB, /proc/self/status VmHWM after
//                    the mark is reset), what it held before (start_MB), and
//                    the minutes of sound made.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

#include "engines/engine_audio.h"
#include "engines/espeak_engine.h"
#include "engines/wave_message_loop.h"
#include "engines/wave_player.h"
#include "platform/espeak_voice_synth.h"
#include "platform/file_system.h"
#include "platform/message_source.h"
#include "platform/streaming_output.h"
#include "platform/wave_capture_device.h"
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

// Counts what it is given and keeps none of it.
class DroppedOutput : public StreamingOutput {
 public:
  bool Append(const uint8_t*, size_t length, std::string*) override {
    bytes += length;
    return true;
  }
  bool Rewrite(uint64_t, const uint8_t*, size_t) override { return true; }
  bool Commit(std::string*) override { return true; }
  uint64_t bytes = 0;
};

// A field of /proc/self/status in megabytes.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  return 0;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::vector<std::string> MegabyteOfParagraphs() {
  const std::string sentences[] = {
      "Esta frase continua por muito tempo, sem parar. ",
      "O documento tem vinte e sete p\xe1ginas e tr\xeas tabelas. ",
      "Amanh\xe3, \xe0s nove horas, come\xe7" "a a reuni\xe3o da associa\xe7\xe3o. ",
      "Voc\xea pode salvar o arquivo antes de imprimir o texto. ",
  };
  std::vector<std::string> paragraphs;
  size_t total = 0, n = 0;
  while (total < 1024 * 1024) {
    std::string p;
    while (p.size() < kMaxEngineText - 64) p += sentences[n++ % 4];
    total += p.size();
    paragraphs.push_back(std::move(p));
  }
  return paragraphs;
}

void BM_EngineSpeakMegabyte(benchmark::State& state) {
  const std::vector<std::string> paragraphs = MegabyteOfParagraphs();
  for (auto _ : state) {
    EspeakVoiceSynth synth;
    QueueMessageSource messages;
    WaveMessageLoop loop(&messages);
    DroppedOutput output;
    WaveCaptureDevice device(&messages, &output);
    MemoryFileSystem files;
    WavePlayer player(&device, &files, loop.Host());
    loop.set_player(&player);
    PlayerEngineAudio audio(&player);
    EspeakEngineHost host;
    host.key_available = [&loop] {
      loop.Pump();
      return false;
    };
    host.delay_ms = [&loop](int) { loop.Pump(); };
    host.wake = [&messages] { messages.Post(Message::Of(MessageKind::kWakeUp, kEngineWakeUp)); };
    EspeakEngine engine(&synth, &audio, host);
    if (!engine.Open(1, 0, 0)) return state.SkipWithError("espeak-ng does not open");

    const double start = StatusMegabytes("VmRSS");
    ResetPeakMemory();
    // One text at a time, each once the one before has been heard, as the
    // program speaks the lines of a file.
    for (const std::string& paragraph : paragraphs) {
      engine.Speak(paragraph);
      while (engine.IsSpeaking(false)) {
        loop.Pump();
        if (engine.IsSpeaking(false)) messages.Wait();
      }
    }
    state.counters["peak_MB"] = StatusMegabytes("VmHWM");
    state.counters["start_MB"] = start;
    state.counters["sound_minutes"] = static_cast<double>(output.bytes) / (2.0 * synth.SampleRate() * 60);
  }
}
BENCHMARK(BM_EngineSpeakMegabyte)->Name("EngineSpeakMegabyte")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace pavodin
