#include "app/speech_stack.h"

namespace pavodin {
namespace {

WavHost ConsoleWavHost(Console* console, TextDevice* out) {
  WavHost host;
  host.key_available = [console] { return console->KeyAvailable(); };
  host.pump_messages = [console] { console->PumpMessages(); };
  host.wait_message = [console] { console->WaitMessage(); };
  host.delay_ms = [console](int ms) { console->DelayMs(static_cast<uint16_t>(ms)); };
  host.write_text = [out](const std::string& text) { out->WriteLine(text); };
  host.read_line = [out] { out->ReadLine(); };
  host.enable_done_handler = [console] { console->EnableWaveDoneHandler(true); };
  return host;
}

EngineHost ConsoleEngineHost(Console* console) {
  return EngineHost{[console] { console->PumpMessages(); },
                    [console](int ms) { console->DelayMs(static_cast<uint16_t>(ms)); }};
}

// Where the program's diphone voice is made. Without one, texts the walk
// gives to the synthesizer are not heard; everything recorded still is.
std::unique_ptr<DiphoneVoice> MakeDiphoneVoice(FileSystem*, SuiteConfig*, SpeechOutput*) { return nullptr; }

// Where number, time and date reading from recorded words is made.
std::unique_ptr<RecordedReading> MakeRecordedReading(FileSystem*, Console*, SpeechOutput*,
                                                     const DiphoneVoice*) {
  return nullptr;
}

}  // namespace

SpeechStack::SpeechStack(Console* console, TextDevice* out, FileSystem* files, SuiteConfig* config,
                         MessageSource* messages)
    : console_(console),
      device_(messages),
      player_(&device_, files, ConsoleWavHost(console, out)),
      wave_(&player_),
      engines_(ConsoleEngineHost(console)),
      speech_(SpeechParts{console, out, files, config, &wave_, &engines_}) {
  console->SetWaveDoneHandler(
      [this](std::uintptr_t wparam, std::uintptr_t lparam) { player_.WavBlockDone(wparam, lparam); });
  voice_ = MakeDiphoneVoice(files, config, &speech_);
  reading_ = MakeRecordedReading(files, console, &speech_, voice_.get());
  speech_.set_voice(voice_.get());
  speech_.set_reading(reading_.get());
}

SpeechStack::~SpeechStack() {
  // The player goes before the console does: no block-done message may reach it after.
  console_->SetWaveDoneHandler(nullptr);
}

}  // namespace pavodin
