#ifndef PAVODIN_TESTING_TTS_ENGINE_FIXTURE_H_
#define PAVODIN_TESTING_TTS_ENGINE_FIXTURE_H_

// The Portuguese text-to-speech engine on a stand-in of MBROLA, the shipped
// data files and a recording sound device, for tests and benchmarks. The
// database is an empty file of the fixture's own, found through the
// registry reader; the stand-in keeps what it was given in "<database>.lines".

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines/wave/sound_sink.h"
#include "testing/wave_test_host.h"
#include "platform/file_system.h"
#include "testing/mbrola_double.h"
#include "tts/front_end.h"
#include "tts/mbrola_registry.h"
#include "tts/recording_tts_messages.h"
#include "tts/tts_engine.h"
#include "build_paths.h"

namespace pavodin {

// The loop a bridge waits in: the host's messages and keys; its delays are
// written down and, with wait_on_delay, let the device finish a block; its
// wake-ups are counted.
class BridgeLoop : public MessageLoop {
 public:
  explicit BridgeLoop(WaveTestHost* host) : host_(host) {}
  void PumpMessages() override { host_->PumpMessages(); }
  bool KeyAvailable() override { return host_->KeyAvailable(); }
  void WaitMessage() override { host_->WaitMessage(); }
  void DelayMs(int ms) override {
    delays.push_back(ms);
    if (wait_on_delay) host_->WaitMessage();
  }
  void PostWakeUp(std::uintptr_t) override { ++wakeups; }
  void SetWaveDoneHandler(WaveDoneHandler handler) override { host_->SetWaveDoneHandler(std::move(handler)); }

  bool wait_on_delay = true;
  std::vector<int> delays;
  int wakeups = 0;

 private:
  WaveTestHost* host_;
};

class TtsEngineFixture {
 public:
  using Loader = std::function<std::unique_ptr<MbrolaBackend>()>;

  // `dir` is a writable folder for the database file.
  TtsEngineFixture(const std::string& dir, Loader load)
      : database(dir + "/mbrola_fixture_" + std::to_string(getpid()) + "_br4"),
        registry(&disk, {dir + "/mbrola_fixture_" + std::to_string(getpid()) + "_<name>"}) {
    std::ofstream(database, std::ios::binary) << "";
    TtsEngineParts parts;
    parts.files = &disk;
    parts.messages = &messages;
    parts.sound = &sound;
    parts.registry = &registry;
    parts.data_dir = dir;
    parts.load_mbrola = std::move(load);
    engine = std::make_unique<TtsEngine>(std::move(parts));
  }
  ~TtsEngineFixture() {
    engine.reset();
    std::remove(database.c_str());
    std::remove((database + ".lines").c_str());
  }

  static TtsDataFiles DataFiles() { return TtsDataFilesIn(std::string(PAVODIN_SOURCE_DATA_DIR) + "/tts/br4"); }

  bool Start(std::string* err = nullptr) {
    const TtsDataFiles f = DataFiles();
    const Status started = engine->TtsStart("br4", f.rules, f.exceptions, f.abbreviations, f.prosody, f.diphones);
    if (err != nullptr) *err = started.why();
    return started.ok();
  }

  // What the stand-in was given since the database was opened, a record a line.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(database + ".lines", std::ios::binary);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  // From now on BlockSizes and Sound tell only of the blocks written after.
  void MarkSound() { mark_ = host.device.written.size(); }

  std::vector<size_t> BlockSizes() const {
    std::vector<size_t> sizes;
    for (size_t i = mark_; i < host.device.written.size(); ++i) sizes.push_back(host.device.written[i].bytes.size());
    return sizes;
  }

  // Every block the device was given, one after the other.
  std::vector<uint8_t> Sound() const {
    std::vector<uint8_t> out;
    for (size_t i = mark_; i < host.device.written.size(); ++i)
      out.insert(out.end(), host.device.written[i].bytes.begin(), host.device.written[i].bytes.end());
    return out;
  }

  // The stand-in's first `count` samples, as bytes.
  static std::vector<uint8_t> DoubleSound(long count) {
    std::vector<uint8_t> out;
    for (long n = 0; n < count; ++n) {
      const uint16_t s = static_cast<uint16_t>(MbrolaDoubleSample(n));
      out.push_back(static_cast<uint8_t>(s & 0xFF));
      out.push_back(static_cast<uint8_t>(s >> 8));
    }
    return out;
  }

  WaveTestHost host;
  SoundSink& sound{*host.player};
  BridgeLoop loop{&host};
  DiskFileSystem disk;
  std::string database;
  MbrolaRegistry registry;
  RecordingTtsMessages messages;
  std::unique_ptr<TtsEngine> engine;

 private:
  size_t mark_ = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_TTS_ENGINE_FIXTURE_H_
