// pavodin-say: speaks a text the way Pavodin does, with the same speaking
// operations and configuration, to the sound device or into a wave file.
//
//   pavodin-say [-o FILE.wav|-] [-e TYPE|none] [TEXT...]
//
// The wave file is written as the speech is made ("-o -" writes it to
// standard output) and holds at most 4 GB of sound; a longer text is an
// error. A FILE taken by a folder, a device, a FIFO or a socket is refused at
// once and left as it is.
// Without TEXT the text is read from standard input. Texts may be UTF-8 or
// Windows-1252. Each line is spoken as one text. -e TYPE opens that engine
// type for the run as [SERVFALA] TIPOSAPI would (3, 5, 54, any other number
// the default engine); -e none uses no engine; without -e the configuration
// decides. Exit codes: 0 spoken, 1 speech could not start or the file could
// not be written, 2 wrong arguments.

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/speech_stack.h"
#include "console/console.h"
#include "console/program_end.h"
#include "console/text_device.h"
#include "engines/wave/console_sound.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/message_source.h"
#include "platform/paths.h"
#include "platform/sdl_looping_sound.h"
#include "platform/sdl_sound_device.h"
#include "platform/text_encoding.h"
#include "console/text_stream_display.h"
#include "platform/wave_capture_device.h"
#include "platform/suite_config.h"

namespace pavodin {
namespace {

int Usage() {
  std::fprintf(stderr, "usage: pavodin-say [-o FILE.wav|-] [-e TYPE|none] [TEXT...]\n");
  return 2;
}

bool IsNumber(const std::string& s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

int Main(int argc, char** argv) {
  std::string output, engine;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "-o" || arg == "-e") && i + 1 < argc) {
      // An empty value would silently mean "no file" or "the configured engine".
      if (argv[i + 1][0] == '\0') return Usage();
      (arg == "-o" ? output : engine) = argv[++i];
    } else if (arg == "-h" || arg == "--help" || (arg.size() > 1 && arg[0] == '-' && !IsNumber(arg))) {
      return Usage();
    } else {
      words.push_back(arg);
    }
  }
  if (!engine.empty() && engine != "none" && !IsNumber(engine)) return Usage();

  std::string text;
  if (words.empty()) {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      std::fprintf(stderr, "pavodin-say: cannot read the text from standard input\n");
      return 1;
    }
  } else {
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  }

  const SuitePaths paths = DiscoverSuitePaths(argv[0]);
  DiskFileSystem files;
  SuiteConfig config(&files, paths);
  if (engine == "none") {
    config.Override("TRADUTOR", "SAPI", "N");
  } else if (!engine.empty()) {
    config.Override("TRADUTOR", "SAPI", "S");
    config.Override("SERVFALA", "TIPOSAPI", engine);
  }

  SystemClock clock;
  QueueMessageSource messages;
  // Whatever the console would show (the start-up failure) goes to standard error.
  TextStreamDisplay display(2);
  SdlLoopingSound tone_output;
  LoopingConsoleSound sound(&tone_output);
  ConsoleServices services;
  services.messages = &messages;
  services.display = &display;
  services.sound = &sound;
  services.clock = &clock;
  services.program_path = "pavodin-say";
  Console console(services);
  TextDevice out(&console);
  // No keys will come: a wait for Enter ends at once.
  messages.Post(Message::Of(MessageKind::kEndOfInput));

  // Opened before a word is spoken: a name that cannot be written is told
  // at once, not after the whole text.
  std::unique_ptr<FileWriter> wave_file;
  if (!output.empty()) {
    std::string err;
    wave_file = OpenOutput(&files, output, &err);
    if (!wave_file) {
      std::fprintf(stderr, "pavodin-say: %s\n", err.c_str());
      return 1;
    }
  }
  std::unique_ptr<SoundDevice> device;
  WaveCaptureDevice* capture = nullptr;
  if (output.empty()) {
    device = std::make_unique<SdlSoundDevice>(&messages);
  } else {
    auto c = std::make_unique<WaveCaptureDevice>(&messages, wave_file.get());
    capture = c.get();
    device = std::move(c);
  }
  SpeechStack stack(&console, &out, &files, &config, device.get(), &clock);
  Speech& speech = stack.speech();
  try {
    speech.InitSpeech(0, config.ReadSuiteSetting("PAVODIN", "DIRPAVODIN"));
  } catch (const ProgramEnd&) {
    std::fprintf(stderr, "pavodin-say: speech could not start\n");
    return 1;
  }
  for (const std::string& line : Lines(text)) {
    // A wave file that cannot take more is not worth speaking on into.
    if (capture != nullptr && capture->failed()) break;
    speech.SpeakText(FileTextToCp1252(line));
  }
  speech.FinishSpeech();

  if (capture != nullptr && !capture->Finish()) {
    std::fprintf(stderr, "pavodin-say: %s\n", capture->error().c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace pavodin

int main(int argc, char** argv) { return pavodin::Main(argc, argv); }
