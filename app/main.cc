// pavodin: turns a tagged text file into a formatted document, talking the
// user through it in its own large-text console.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/initial_formatting_editor.h"
#include "app/messages.h"
#include "app/option_menu.h"
#include "app/program.h"
#include "app/program_launch.h"
#include "app/speech_stack.h"
#include "console/console.h"
#include "console/console_wait.h"
#include "console/program_end.h"
#include "console/text_device.h"
#include "engines/wave/console_sound.h"
#include "platform/brlapi_display.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/message_source.h"
#include "platform/paths.h"
#include "platform/piped_input.h"
#include "platform/posix_program_launcher.h"
#include "platform/sdl_looping_sound.h"
#include "platform/sdl_message_source.h"
#include "platform/sdl_sound_device.h"
#include "console/sdl_window_display.h"
#include "console/terminal_display.h"
#include "console/text_stream_display.h"
#include "platform/suite_config.h"

namespace pavodin {
namespace {

std::string ProgramPath(const char* argv0) {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "pavodin");
}

// "window", "terminal" or "text". PAVODIN_DISPLAY may choose; otherwise the
// window whenever a window system is there (a desktop launcher gives no
// terminal at all), a terminal when both standard streams are one, plain
// text for pipes and scripts.
std::string ChooseDisplay() {
  const char* wanted = std::getenv("PAVODIN_DISPLAY");
  const std::string choice = wanted ? wanted : "";
  if (choice == "text" || choice == "terminal") return choice;
  std::string why;
  if (SdlWindowDisplay::Available(&why)) return "window";
  if (choice == "window") std::fprintf(stderr, "pavodin: no window: %s\n", why.c_str());
  return (::isatty(0) && ::isatty(1)) ? "terminal" : "text";
}

// PAVODIN_VERBOSE (set, and not "0") has the program tell on standard error
// what it found of the optional services it looks for, which otherwise
// stay silent when they are not there.
bool Verbose() {
  const char* v = std::getenv("PAVODIN_VERBOSE");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

// A braille display is for the window, which BRLTTY cannot read, and for a
// terminal other than the Linux console's, which BRLTTY reads itself;
// piped runs have no reader.
bool WantsBrailleDisplay(const std::string& display_kind) {
  return display_kind == "window" || (display_kind == "terminal" && !IsLinuxVirtualConsole(1));
}

int Main(int argc, char** argv) {
  const SuitePaths paths = DiscoverSuitePaths(argv[0]);
  DiskFileSystem files;
  SuiteConfig config(&files, paths);
  SystemClock clock;
  const std::string display_kind = ChooseDisplay();
  std::unique_ptr<MessageSource> message_source;
  QueueMessageSource* queue = nullptr;
  if (display_kind == "window") {
    message_source = std::make_unique<SdlMessageSource>();
  } else {
    message_source = std::make_unique<QueueMessageSource>();
    queue = static_cast<QueueMessageSource*>(message_source.get());
  }
  MessageSource& messages = *message_source;
  // Connects on a thread of its own while the program starts.
  std::unique_ptr<BrlapiDisplay> braille;
  if (WantsBrailleDisplay(display_kind)) {
    BrlapiDisplay::Note note;
    if (Verbose()) note = [](const std::string& line) { std::fprintf(stderr, "pavodin: %s\n", line.c_str()); };
    braille = std::make_unique<BrlapiDisplay>(&messages, std::move(note));
  }

  std::unique_ptr<Display> display;
  std::unique_ptr<PipedInput> piped;
  LauncherOptions launch_options;
  if (display_kind == "window") {
    display = std::make_unique<SdlWindowDisplay>();
  } else if (display_kind == "terminal") {
    auto terminal = std::make_unique<TerminalDisplay>(0, 1, &messages);
    launch_options.style = LaunchStyle::kTerminal;
    launch_options.terminal = terminal.get();
    launch_options.terminal_fd = 0;
    display = std::move(terminal);
  } else {
    display = std::make_unique<TextStreamDisplay>(1);
    piped = std::make_unique<PipedInput>(0, &messages);
    launch_options.style = LaunchStyle::kPiped;
  }
  SdlLoopingSound tone_output;
  LoopingConsoleSound sound(&tone_output);

  ConsoleServices services;
  services.messages = &messages;
  services.display = display.get();
  services.sound = &sound;
  services.clock = &clock;
  services.settings = [&config](std::string_view section, std::string_view key, size_t room) {
    return config.ReadConfigDirSetting(section, key, room);
  };
  services.program_path = ProgramPath(argv[0]);
  services.note = [](const std::string& line) { std::fprintf(stderr, "pavodin: %s\n", line.c_str()); };
  services.braille = braille.get();

  Console console(services);
  TextDevice out(&console);
  // Every wait on the outside (a print server, an editor) goes through here.
  ConsoleWait outside_wait(&console);
  launch_options.wait = &outside_wait;
  PosixProgramLauncher launcher(launch_options);
  SdlSoundDevice sound_device(&messages);
  // A piped key silences the sound from the audio thread, however late the
  // key reader and the program's thread are scheduled on a busy machine.
  if (piped) sound_device.SetKeyWatch([&piped, queue] { return piped->KeyWaiting() || queue->KeyPending(); });
  SpeechStack speech_stack(&console, &out, &files, &config, &sound_device, &clock);
  Speech& speech = speech_stack.speech();
  Messages catalogue(&console, &out, &speech);
  PvVars pv_vars;
  ConsoleGenerateUi generate_ui(&console, &out, &speech, &catalogue);
  ConfigSuiteSettings settings(&config);
  GenerateEnv env;
  env.vars = &pv_vars;
  env.ui = &generate_ui;
  env.settings = &settings;
  env.files = &files;
  env.data_dir = paths.data_dir;
  env.user_dir = paths.user_dir;
  ProgramLaunch launch({&console, &speech, &config, &launcher});
  InitialFormattingEditor editor({&launch, &config, &files, &catalogue,
                                  UserEditorCommand(display_kind == "window", std::getenv("VISUAL"),
                                                    std::getenv("EDITOR")),
                                  &out});
  const char* user = std::getenv("USER");
  DocumentCommands commands(env, user && *user ? user : "Pavodin", &editor, &outside_wait);
  SpokenOptionMenu menu(&console, &out, &speech);
  Program program({&console, &out, &speech, &catalogue, &config, &commands, &menu, &pv_vars.inputFileName,
                   &files});

  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    program.Run(args);
  } catch (const ProgramEnd& end) {
    // What other threads post from ends first (the key reader, the sound
    // device's audio thread, whose posts wake the window), while the queue
    // and the window are still there; the display then takes its own reader.
    if (piped) piped->Stop();
    if (braille) braille->Close();
    sound_device.EndWithTheProcess();
    tone_output.EndWithTheProcess();
    display->Close();
    return end.exit_code;
  }
}

}  // namespace
}  // namespace pavodin

int main(int argc, char** argv) { return pavodin::Main(argc, argv); }
