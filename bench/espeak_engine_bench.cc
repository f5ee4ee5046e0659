// The espeak-ng engine with the real library, its sound going to the wave
// player on a device that keeps every block (no sound hardware):
//   EngineSpeak      Speak of a short sentence until its first samples are
//                    handed to the sound device;
//   EngineSilence    Silence in mid-sentence until it returns (the device is
//                    reset and closed inside it);
//   EngineSilenceSynthesisEnd  the same until espeak-ng's synthesis of the
//                    cut sentence has stopped too;
//   EngineSpeakMegabyte  a 1 MB text (paragraphs as long as one text may
//                    be) spoken at the voice's own rate into a sound device
//                    that drops what it is given, as fast as it can be made;
//   EngineSpeakMegabyteRealTime30s  the same text for 30 s into a device
//                    that takes the sound as fast as it is heard, the way a
//                    sound card does (espeak-ng makes a paragraph's hour of
//                    sound in seconds);
//                    the counters of both are the process's peak resident
//                    memory while speaking (peak_MB, /proc/self/status VmHWM
//                    after the mark is reset), what it held before
//                    (start_MB), and the minutes of sound heard;
//   SayToFile100KB   pavodin-say -o of a 100 KB text (one line): the peak
//                    resident memory of the process (peak_MB) and the size
//                    of the wave file (file_MB).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engines/wave/sound_sink.h"
#include "engines/espeak/espeak_engine.h"
#include "testing/wave_message_loop.h"
#include "engines/wave/wave_player.h"
#include "engines/espeak/espeak_voice_synth.h"
#include "platform/file_system.h"
#include "platform/message_source.h"
#include "platform/message.h"
#include "platform/sound_device.h"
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

// Keeps none of the sound it is given, counting the bytes. Without a pace
// each block is done at once; with one, blocks are done one after the other
// as they would be heard (a thread of its own posts their done messages).
class DroppingSoundDevice : public SoundDevice {
 public:
  DroppingSoundDevice(MessageSource* messages, bool real_time)
      : messages_(messages), real_time_(real_time) {
    if (real_time_) thread_ = std::thread([this] { Play(); });
  }
  ~DroppingSoundDevice() override {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  int Open(const SoundFormat& format) override {
    bytes_per_second_ = format.rate * format.bits / 8 * format.channels;
    return kSoundOk;
  }
  int Write(const uint8_t*, size_t length, uintptr_t tag) override {
    bytes += length;
    if (!real_time_) {
      PostDone(tag);
      return kSoundOk;
    }
    std::lock_guard<std::mutex> hold(mutex_);
    const auto now = std::chrono::steady_clock::now();
    due_ = std::max(due_, now) + std::chrono::microseconds(length * 1000000 / bytes_per_second_);
    queue_.push_back({tag, due_});
    changed_.notify_all();
    return kSoundOk;
  }
  int Unprepare(uintptr_t) override { return kSoundOk; }
  void Reset() override {
    std::lock_guard<std::mutex> hold(mutex_);
    for (const Queued& q : queue_) PostDone(q.tag);
    queue_.clear();
    due_ = {};
  }
  void Close() override { Reset(); }

  uint64_t bytes = 0;

 private:
  struct Queued {
    uintptr_t tag;
    std::chrono::steady_clock::time_point due;
  };

  void PostDone(uintptr_t tag) {
    Message done = Message::Of(MessageKind::kWaveDone, kWaveDoneMessage);
    done.wparam = 1;
    done.lparam = tag;
    messages_->Post(done);
  }

  void Play() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
      if (queue_.empty()) {
        changed_.wait(lock);
      } else if (changed_.wait_until(lock, queue_.front().due) == std::cv_status::timeout && !queue_.empty() &&
                 queue_.front().due <= std::chrono::steady_clock::now()) {
        PostDone(queue_.front().tag);
        queue_.pop_front();
      }
    }
  }

  MessageSource* messages_;
  bool real_time_;
  int bytes_per_second_ = 44100;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Queued> queue_;
  std::chrono::steady_clock::time_point due_;
  bool stopping_ = false;
  std::thread thread_;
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

// Paragraphs as long as one text may be, Windows-1252 as the program's texts
// are, up to `bytes` in all.
std::vector<std::string> Paragraphs(size_t bytes) {
  const std::string sentences[] = {
      "Esta frase continua por muito tempo, sem parar. ",
      "O documento tem vinte e sete p\xe1ginas e tr\xeas tabelas. ",
      "Amanh\xe3, \xe0s nove horas, come\xe7" "a a reuni\xe3o da associa\xe7\xe3o. ",
      "Voc\xea pode salvar o arquivo antes de imprimir o texto. ",
  };
  std::vector<std::string> paragraphs;
  size_t total = 0, n = 0;
  while (total < bytes) {
    std::string p;
    while (p.size() < kMaxEngineText - 64) p += sentences[n++ % 4];
    total += p.size();
    paragraphs.push_back(std::move(p));
  }
  return paragraphs;
}

// Speaks a 1 MB text one paragraph at a time, each once the one before has
// been heard, as the program speaks the lines of a file; in real time the
// run ends after `seconds`.
void SpeakMegabyte(benchmark::State& state, bool real_time, int seconds) {
  const std::vector<std::string> paragraphs = Paragraphs(1024 * 1024);
  for (auto _ : state) {
    EspeakVoiceSynth synth;
    QueueMessageSource messages;
    WaveMessageLoop loop(&messages);
    DroppingSoundDevice device(&messages, real_time);
    MemoryFileSystem files;
    WavePlayer player(&device, &files, &loop);
    loop.sleep_on_delay = false;
    EspeakEngine engine(&synth, &player, &loop);
    if (!engine.Open(1, 0, 0)) return state.SkipWithError("espeak-ng does not open");

    const double start = StatusMegabytes("VmRSS");
    ResetPeakMemory();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Wakes the wait below when the time is up.
    std::thread timer;
    if (real_time) {
      timer = std::thread([&messages, end] {
        std::this_thread::sleep_until(end);
        messages.Post(Message::Of(MessageKind::kWakeUp, kEngineWakeUp));
      });
    }
    const auto time_left = [&] { return !real_time || std::chrono::steady_clock::now() < end; };
    for (size_t i = 0; i < paragraphs.size() && time_left(); ++i) {
      engine.Speak(paragraphs[i]);
      while (engine.IsSpeaking(false) && time_left()) {
        loop.PumpMessages();
        if (engine.IsSpeaking(false) && time_left()) messages.Wait();
      }
    }
    engine.Silence();
    if (timer.joinable()) timer.join();
    state.counters["peak_MB"] = StatusMegabytes("VmHWM");
    state.counters["start_MB"] = start;
    state.counters["sound_minutes"] = static_cast<double>(device.bytes) / (2.0 * synth.SampleRate() * 60);
  }
}

void BM_EngineSpeakMegabyte(benchmark::State& state) { SpeakMegabyte(state, false, 0); }
BENCHMARK(BM_EngineSpeakMegabyte)->Name("EngineSpeakMegabyte")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_EngineSpeakMegabyteRealTime(benchmark::State& state) { SpeakMegabyte(state, true, 30); }
BENCHMARK(BM_EngineSpeakMegabyteRealTime)
    ->Name("EngineSpeakMegabyteRealTime30s")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// pavodin-say writing a 100 KB text (one line) into a wave file.
void BM_SayToFile(benchmark::State& state) {
  char dir[] = "/tmp/pavodin-say-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr) return state.SkipWithError("no temporary folder");
  const std::string text = std::string(dir) + "/texto.txt", wave = std::string(dir) + "/fala.wav";
  {
    std::ofstream out(text, std::ios::binary);
    for (const std::string& p : Paragraphs(100 * 1024)) out << p;
    out << "\n";
  }
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int in = open(text.c_str(), O_RDONLY);
      dup2(in, 0);
      execl(PAVODIN_SAY_PATH, "pavodin-say", "-e", "4", "-o", wave.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    struct stat st {};
    stat(wave.c_str(), &st);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("pavodin-say failed");
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
    state.counters["file_MB"] = static_cast<double>(st.st_size) / (1024.0 * 1024.0);
  }
  unlink(text.c_str());
  unlink(wave.c_str());
  rmdir(dir);
}
BENCHMARK(BM_SayToFile)->Name("SayToFile100KB")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace pavodin
