// How much of the start-up announcement is still heard after a key,
// measured from outside on the program itself, for each way it can sound:
//   recorded  a 5-second PVINIC prompt in the prompts directory;
//   espeak    no prompt, the shipped configuration: espeak-ng speaks it;
//   diphone   no prompt, SAPI=N: the diphone synthesizer speaks it.
// The program plays it at once; SDL's disk audio
// driver writes what the output plays, in real time, into a FIFO that this
// program reads as it comes; once 1 s of sound has come a key is written to
// the program's standard input. The figure is the count of the prompt's
// samples that reached the output after the point the capture had reached
// when the key was written, given in milliseconds of sound (the goal is at
// most 10 ms; the median of each source is printed against it). It counts
// samples, so the machine's load moves it only when the key takes longer to
// act than one output buffer lasts.
//
// The program opens the sound output again for every later sound (each
// opening of a plain capture file would truncate it and lose what came
// before); the FIFO keeps one stream across openings, since this program
// holds its own writing end open. Later sounds are told from the prompt by
// their samples: only those that continue the prompt, sample for sample,
// count. The speech of an engine is not known beforehand: a first run with
// no key captures it as the reference (synthesis is repeatable, sample for
// sample), and the silence that ends the heard part is not counted.
//
// The capture grows in the C library's 4 KiB steps, each written when the
// output is handed the next buffer: the key comes just as that buffer starts
// playing, and the whole buffer counts as heard after the key, as it would
// be from a sound card.
//
// The watch runs at real-time priority when the system allows it (as
// root), so that on a busy machine its own lateness in writing the key is
// not counted as the program's; the program itself runs as started by a
// user. The label says which.
//
// PAVODIN_BENCH_PROGRAM may name another build of the program to compare.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "median.h"

extern char** environ;

namespace pavodin {
namespace {

constexpr int kRate = 22050;
constexpr int kPromptSeconds = 5;

void Put16(std::string* s, uint16_t v) { s->append({static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}); }
void Put32(std::string* s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// Sample `i` of the prompt: a tone that never reaches 0, the silence the
// output fills with.
int16_t PromptSample(int i) { return static_cast<int16_t>(2000 + 1500 * std::sin(i * 0.0627)); }

std::string PromptWave() {
  std::string data;
  for (int i = 0; i < kRate * kPromptSeconds; ++i) Put16(&data, static_cast<uint16_t>(PromptSample(i)));
  std::string w = "RIFF";
  Put32(&w, static_cast<uint32_t>(36 + data.size()));
  w += "WAVEfmt ";
  Put32(&w, 16);
  Put16(&w, 1);
  Put16(&w, 1);
  Put32(&w, kRate);
  Put32(&w, kRate * 2);
  Put16(&w, 2);
  Put16(&w, 16);
  w += "data";
  Put32(&w, static_cast<uint32_t>(data.size()));
  return w + data;
}

enum class Source { kRecorded, kEspeak, kDiphone };

// How each source's sound reaches the output: the recorded prompt and
// espeak-ng as 16-bit samples at 22050 Hz, the diphone synthesizer as
// unsigned 8-bit samples at 11025 Hz (silent at 128).
struct OutputFormat {
  int rate;
  size_t bytes;  // a sample
  int silence;
};

OutputFormat FormatOf(Source source) {
  return source == Source::kDiphone ? OutputFormat{11025, 1, 128} : OutputFormat{kRate, 2, 0};
}

// The key comes after 1 s of sound.
size_t KeyAt(const OutputFormat& f) { return static_cast<size_t>(f.rate) * f.bytes; }

// The shipped configuration with `changes` (key, value) made in place.
std::string ShippedConfigWith(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::ifstream in(PAVODIN_SHIPPED_CONFIG);
  std::string line, out;
  while (std::getline(in, line)) {
    for (const auto& [key, value] : changes)
      if (line.rfind(key + "=", 0) == 0) line = key + "=" + value;
    out += line + "\n";
  }
  return out;
}

class Setup {
 public:
  explicit Setup(Source source) {
    char dir[] = "/tmp/pavodin-silence-XXXXXX";
    if (!mkdtemp(dir)) return;
    dir_ = dir;
    mkdir((dir_ + "/prompts").c_str(), 0700);
    mkdir((dir_ + "/config").c_str(), 0700);
    std::ofstream config(dir_ + "/config/KELDAM.INI");
    if (source == Source::kRecorded) {
      std::ofstream(dir_ + "/prompts/PVINIC.wav", std::ios::binary) << PromptWave();
      config << "[PAVODIN]\nDIRPAVODIN=" << dir_ << "/prompts\n";
    } else {
      // An empty prompts directory: the announcement is spoken.
      config << ShippedConfigWith({{"DIRPAVODIN", dir_ + "/prompts"},
                                   {"SAPI", source == Source::kDiphone ? "N" : "S"}});
    }
  }
  ~Setup() {
    if (dir_.empty()) return;
    for (const char* f : {"/prompts/PVINIC.wav", "/config/KELDAM.INI", "/capture.raw"}) unlink((dir_ + f).c_str());
    rmdir((dir_ + "/prompts").c_str());
    rmdir((dir_ + "/config").c_str());
    rmdir(dir_.c_str());
  }
  const std::string& dir() const { return dir_; }
  std::string capture() const { return dir_ + "/capture.raw"; }

 private:
  std::string dir_;
};

pid_t StartProgram(const Setup& setup, int stdin_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, stdin_fd, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("PAVODIN_", 0) != 0 && entry.rfind("SDL_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
        entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
      env_text.push_back(entry);
  }
  env_text.push_back("PAVODIN_CONFIG_DIR=" + setup.dir() + "/config");
  env_text.push_back("PAVODIN_DISPLAY=text");
  env_text.push_back("SDL_AUDIODRIVER=disk");
  env_text.push_back("SDL_DISKAUDIOFILE=" + setup.capture());
  std::vector<char*> env;
  for (std::string& entry : env_text) env.push_back(entry.data());
  env.push_back(nullptr);
  const char* other = std::getenv("PAVODIN_BENCH_PROGRAM");
  std::string program = other && *other ? other : PAVODIN_PATH, text = "/nonexistent/carta.txt";
  char* argv[] = {program.data(), text.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Reads the capture FIFO on a thread of its own, keeping everything that
// comes. Its own writing end stays open, so the program closing the output
// between sounds is no end of the stream.
class Capture {
 public:
  explicit Capture(const std::string& path) {
    unlink(path.c_str());
    if (mkfifo(path.c_str(), 0600) != 0) return;
    read_fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    write_fd_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (read_fd_ < 0 || write_fd_ < 0 || pipe2(stop_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this] { Read(); });
  }
  ~Capture() {
    Stop();
    for (int fd : {read_fd_, write_fd_, stop_[0], stop_[1]})
      if (fd >= 0) close(fd);
  }

  bool ok() const { return thread_.joinable(); }

  // Blocks until `bytes` have come; false when nothing comes for 10 s.
  bool Await(size_t bytes) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (data_.size() < bytes) {
      const size_t before = data_.size();
      if (!grown_.wait_for(lock, std::chrono::seconds(10), [&] { return data_.size() != before; })) return false;
    }
    return true;
  }

  // Runs `act` with the capture held still; what had come by then.
  template <typename Act>
  size_t SizeWhile(Act act) {
    std::lock_guard<std::mutex> hold(mutex_);
    act();
    return data_.size();
  }

  // Everything that came, once the writer is gone (the rest is read first).
  std::string Finish() {
    Stop();
    std::lock_guard<std::mutex> hold(mutex_);
    return data_;
  }

 private:
  void Read() {
    char buffer[65536];
    for (;;) {
      pollfd p[2] = {{read_fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (poll(p, 2, -1) < 0 && errno != EINTR) return;
      const ssize_t n = read(read_fd_, buffer, sizeof buffer);
      if (n > 0) {
        std::lock_guard<std::mutex> hold(mutex_);
        data_.append(buffer, static_cast<size_t>(n));
        grown_.notify_all();
        continue;
      }
      // Nothing left to read: end if asked to.
      if (p[1].revents != 0) return;
    }
  }

  void Stop() {
    if (!thread_.joinable()) return;
    const char c = 0;
    if (write(stop_[1], &c, 1) != 1) return;
    thread_.join();
  }

  int read_fd_ = -1, write_fd_ = -1;
  int stop_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable grown_;
  std::string data_;
  std::thread thread_;
};

int SampleAt(const std::string& bytes, size_t i, const OutputFormat& f) {
  if (f.bytes == 1) return static_cast<uint8_t>(bytes[i]);
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
}

// Where the sound begins: its first sample after the silence before it.
size_t SoundStart(const std::string& captured, const OutputFormat& f) {
  size_t start = 0;
  while (start < captured.size() / f.bytes && SampleAt(captured, start, f) == f.silence) ++start;
  return start;
}

// The announcement's samples in `captured` from sample `from` on: every
// sample from `from` that still continues `reference` (both counted from
// where their sound begins), less the silence the heard part ends in. -1
// when the announcement is not there.
long AnnouncementSamplesFrom(const std::string& captured, size_t from, const std::string& reference,
                             const OutputFormat& f) {
  const size_t samples = captured.size() / f.bytes;
  const size_t start = SoundStart(captured, f), ref_start = SoundStart(reference, f);
  const size_t ref_samples = reference.size() / f.bytes - ref_start;
  if (start == samples || ref_samples == 0 || SampleAt(captured, start, f) != SampleAt(reference, ref_start, f))
    return -1;
  const size_t first = std::max(from, start);
  size_t i = first;
  while (i < samples && i - start < ref_samples &&
         SampleAt(captured, i, f) == SampleAt(reference, ref_start + i - start, f))
    ++i;
  while (i > first && SampleAt(captured, i - 1, f) == f.silence) --i;
  return static_cast<long>(i - first);
}

std::string RecordedReference() {
  std::string samples;
  for (int i = 0; i < kRate * kPromptSeconds; ++i) Put16(&samples, static_cast<uint16_t>(PromptSample(i)));
  return samples;
}

// Raises this thread (Linux schedules threads one by one) to real-time
// priority; false when not allowed.
bool WatchQuickly() {
  sched_param param{};
  param.sched_priority = 10;
  return sched_setscheduler(0, SCHED_FIFO, &param) == 0;
}

// Back to ordinary scheduling, which the program started next inherits.
void WatchNormally() {
  sched_param param{};
  sched_setscheduler(0, SCHED_OTHER, &param);
}

// The engine's announcement as it sounds with no key: the first seconds
// of the output.
std::string CaptureReference(const Setup& setup, const OutputFormat& f) {
  Capture capture(setup.capture());
  int keys[2];
  if (!capture.ok() || pipe2(keys, O_CLOEXEC) != 0) return {};
  const pid_t pid = StartProgram(setup, keys[0]);
  close(keys[0]);
  if (pid == 0) {
    close(keys[1]);
    return {};
  }
  const bool came = capture.Await(KeyAt(f) * 2);
  kill(pid, SIGTERM);
  close(keys[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  return came ? capture.Finish() : std::string();
}

std::vector<double> g_heard_ms[3];  // every repetition's figure, by source

void BM_KeyToSilence(benchmark::State& state) {
  const Source source = static_cast<Source>(state.range(0));
  const OutputFormat format = FormatOf(source);
  Setup setup(source);
  if (setup.dir().empty()) return state.SkipWithError("no temporary directory");
  const std::string reference =
      source == Source::kRecorded ? RecordedReference() : CaptureReference(setup, format);
  if (reference.empty()) return state.SkipWithError("the announcement was not heard (no sound output?)");
  for (auto _ : state) {
    Capture capture(setup.capture());
    if (!capture.ok()) return state.SkipWithError("cannot make the capture FIFO");
    int keys[2];
    if (pipe2(keys, O_CLOEXEC) != 0) return state.SkipWithError("no pipe");
    const pid_t pid = StartProgram(setup, keys[0]);
    close(keys[0]);
    state.SetLabel(WatchQuickly() ? "watched at real-time priority" : "watched at normal priority");
    if (pid == 0) {
      close(keys[1]);
      return state.SkipWithError("cannot start the program");
    }
    bool typed = false;
    size_t at_key = 0;
    if (capture.Await(KeyAt(format))) at_key = capture.SizeWhile([&] { typed = write(keys[1], "x", 1) == 1; });
    close(keys[1]);  // the program ends once it wants another key
    WatchNormally();
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string captured = capture.Finish();
    const long after = typed ? AnnouncementSamplesFrom(captured, at_key / format.bytes, reference, format) : -1;
    if (after < 0) {
      state.SkipWithError("the announcement was not played (no sound output?)");
      break;
    }
    state.SetIterationTime(after / static_cast<double>(format.rate));
    g_heard_ms[state.range(0)].push_back(after * 1000.0 / format.rate);
  }
}
BENCHMARK(BM_KeyToSilence)
    ->ArgName("source")
    ->Arg(static_cast<int>(Source::kRecorded))
    ->Arg(static_cast<int>(Source::kEspeak))
    ->Arg(static_cast<int>(Source::kDiphone))
    ->Iterations(1)
    ->Repetitions(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
}  // namespace pavodin

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  constexpr double kGoalMs = 10;
  const char* const kNames[] = {"recorded prompt", "espeak-ng", "diphone synthesizer"};
  for (int source = 0; source < 3; ++source) {
    std::vector<double>& ms = pavodin::g_heard_ms[source];
    if (ms.empty()) continue;
    std::sort(ms.begin(), ms.end());
    const double median = pavodin::Median(ms);
    std::printf("%-20s heard after the key: median %.1f ms, most %.1f ms, goal %.0f ms, median/goal %.2f\n",
                kNames[source], median, ms.back(), kGoalMs, median / kGoalMs);
  }
  return 0;
}
