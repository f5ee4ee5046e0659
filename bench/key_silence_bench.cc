// How much of a recorded prompt is still heard after a key, measured from
// outside on the program itself: the program starts with a 5-second PVINIC
// prompt in its prompts directory and plays it at once; SDL's disk audio
// driver writes what the output plays, in real time, to a capture file;
// once the capture holds 1 s of sound a key is written to the program's
// standard input. The figure is the count of prompt samples the capture
// holds after that point, given in milliseconds of sound. It counts samples,
// so the machine's load moves it only when the key takes longer to act than
// one output buffer lasts.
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
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace pavodin {
namespace {

constexpr int kRate = 22050;
constexpr int kPromptSeconds = 5;
constexpr off_t kKeyAt = kRate * 2;  // bytes: 1 s of 16-bit mono sound

void Put16(std::string* s, uint16_t v) { s->append({static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}); }
void Put32(std::string* s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// A tone that never reaches 0, the silence the output fills with.
std::string PromptWave() {
  std::string data;
  for (int i = 0; i < kRate * kPromptSeconds; ++i)
    Put16(&data, static_cast<uint16_t>(static_cast<int16_t>(2000 + 1500 * std::sin(i * 0.0627))));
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

class Setup {
 public:
  Setup() {
    char dir[] = "/tmp/pavodin-silence-XXXXXX";
    if (!mkdtemp(dir)) return;
    dir_ = dir;
    mkdir((dir_ + "/prompts").c_str(), 0700);
    mkdir((dir_ + "/config").c_str(), 0700);
    std::ofstream(dir_ + "/prompts/PVINIC.wav", std::ios::binary) << PromptWave();
    std::ofstream(dir_ + "/config/KELDAM.INI") << "[PAVODIN]\nDIRPAVODIN=" << dir_ << "/prompts\n";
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

off_t SizeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// Blocks until the capture holds `bytes`, woken by every write to it; gives
// up (0) when nothing is written for 10 s.
off_t AwaitCapture(const Setup& setup, off_t bytes) {
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0) return 0;
  inotify_add_watch(watch, setup.dir().c_str(), IN_CREATE | IN_MODIFY);
  off_t size = SizeOf(setup.capture());
  while (size < bytes) {
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) {
      size = 0;
      break;
    }
    char events[4096];
    if (read(watch, events, sizeof events) < 0) continue;
    size = SizeOf(setup.capture());
  }
  close(watch);
  return size;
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

void BM_KeyToSilence(benchmark::State& state) {
  Setup setup;
  if (setup.dir().empty()) return state.SkipWithError("no temporary directory");
  for (auto _ : state) {
    unlink(setup.capture().c_str());
    int keys[2];
    if (pipe2(keys, O_CLOEXEC) != 0) return state.SkipWithError("no pipe");
    const pid_t pid = StartProgram(setup, keys[0]);
    close(keys[0]);
    state.SetLabel(WatchQuickly() ? "watched at real-time priority" : "watched at normal priority");
    if (pid == 0) {
      close(keys[1]);
      return state.SkipWithError("cannot start the program");
    }
    const off_t at_key = AwaitCapture(setup, kKeyAt);
    const bool typed = at_key > 0 && write(keys[1], "x", 1) == 1;
    close(keys[1]);  // the program ends once it wants another key
    WatchNormally();
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(setup.capture(), std::ios::binary);
    const std::string captured((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!typed || captured.size() < static_cast<size_t>(at_key)) {
      state.SkipWithError("the prompt was not played (no sound output?)");
      break;
    }
    // The last sample of the prompt: everything after it is silence.
    size_t end = captured.size() / 2;
    while (end > 0 && captured[2 * end - 2] == 0 && captured[2 * end - 1] == 0) --end;
    const size_t key_sample = static_cast<size_t>(at_key) / 2;
    const double after_ms = end > key_sample ? (end - key_sample) * 1000.0 / kRate : 0.0;
    state.SetIterationTime(after_ms / 1000.0);
  }
}
BENCHMARK(BM_KeyToSilence)
    ->Iterations(1)
    ->Repetitions(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
}  // namespace pavodin
