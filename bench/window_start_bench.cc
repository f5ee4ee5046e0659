// How long the program takes from its start to a window on the screen that
// shows the banner, measured from outside as a user would see it: the
// program is started as a desktop launcher starts it (no terminal, defaults
// only) and the X server is asked every millisecond for a viewable window of
// class "KdWinCrt" whose top-left corner shows the banner's blue.
//
// Needs an X display with a window manager (a manager's reparenting and
// mapping are part of the wait): run it through bench/window_start.sh.
// Each repetition is one start; the median is the figure to read.
// PAVODIN_BENCH_PROGRAM may name another build of the program to compare.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "median.h"

extern char** environ;

namespace pavodin {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kGiveUp = std::chrono::seconds(20);
constexpr double kGoalMs = 100;

std::vector<double> g_start_ms;  // every start measured, for the median

// Whether `w` is viewable: mapped, with its parents (the manager's frame).
bool Viewable(Display* x, Window w) {
  XWindowAttributes attrs;
  return XGetWindowAttributes(x, w, &attrs) && attrs.map_state == IsViewable;
}

bool ShowsBannerBlue(Display* x, Window w) {
  XImage* image = XGetImage(x, w, 2, 2, 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return (pixel & 0xFFFFFF) == 0x0000FF;
}

// Windows that vanish while they are looked at raise errors that only mean
// "not this one".
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

pid_t StartProgram(const std::string& config_dir) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("PAVODIN_", 0) != 0) env_text.push_back(entry);
  }
  env_text.push_back("PAVODIN_CONFIG_DIR=" + config_dir);
  std::vector<char*> env;
  for (std::string& entry : env_text) env.push_back(entry.data());
  env.push_back(nullptr);
  const char* other = std::getenv("PAVODIN_BENCH_PROGRAM");
  std::string program = other && *other ? other : PAVODIN_PATH, sample = PAVODIN_SAMPLE;
  char* argv[] = {program.data(), sample.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void BM_WindowStart(benchmark::State& state) {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return state.SkipWithError("no X display: run through bench/window_start.sh");
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  char config_template[] = "/tmp/pavodin-start-XXXXXX";  // holds no KELDAM.INI: defaults only
  if (!mkdtemp(config_template)) {
    XCloseDisplay(x);
    return state.SkipWithError("no temporary directory");
  }
  for (auto _ : state) {
    XSync(x, True);  // what the last start left is no news of this one
    const Clock::time_point start = Clock::now();
    const pid_t pid = StartProgram(config_template);
    if (pid == 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    // The program's window is told by the server's report of its creation
    // (a child of the root, before the window manager frames it), so the
    // server is asked about that one window only: asking about every
    // window every millisecond would keep it busy while it serves the
    // program.
    Window window = 0;
    std::vector<Window> unnamed;  // created, class not yet set
    bool shown = false;
    while (!shown && Clock::now() - start < kGiveUp) {
      while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(x))
          unnamed.push_back(event.xcreatewindow.window);
      }
      for (auto it = unnamed.begin(); !window && it != unnamed.end();) {
        XClassHint hint{};
        if (!XGetClassHint(x, *it, &hint)) {
          ++it;
          continue;
        }
        if (hint.res_class && std::strcmp(hint.res_class, "KdWinCrt") == 0) window = *it;
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
        it = unnamed.erase(it);
      }
      shown = window && Viewable(x, window) && ShowsBannerBlue(x, window);
      if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const Clock::time_point seen = Clock::now();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!shown) {
      state.SkipWithError("no window showed the banner");
      break;
    }
    const double seconds = std::chrono::duration<double>(seen - start).count();
    state.SetIterationTime(seconds);
    g_start_ms.push_back(seconds * 1000);
  }
  rmdir(config_template);
  XCloseDisplay(x);
}
BENCHMARK(BM_WindowStart)->Iterations(1)->Repetitions(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pavodin

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::vector<double>& ms = pavodin::g_start_ms;
  if (ms.empty()) return 1;
  const double median = pavodin::Median(ms);
  std::printf("start to banner: median %.1f ms over %zu starts, goal %.0f ms, median/goal %.2f\n", median,
              ms.size(), pavodin::kGoalMs, median / pavodin::kGoalMs);
  return 0;
}
