#ifndef PAVODIN_TTS_TTS_BRIDGE_H_
#define PAVODIN_TTS_TTS_BRIDGE_H_

#include <functional>
#include <string>
#include <string_view>

#include "speech/speech_engine.h"
#include "platform/suite_config.h"
#include "tts/front_end.h"
#include "tts/tts_engine.h"

// The bridge that makes the Portuguese text-to-speech engine the speech
// engine of type 3, and its configuration, section [MORENTTS] of KELDAM.INI:
//   MBROLA_DB  the MBROLA database name ("br4")
//   DIR        the folder of the engine's data files (default: the data
//              directory's tts/br4/; an MBROLA voice folder holds none of them)
//   BASE       the stem of their names ("portug")
//   BIBMBROLA  the MBROLA library ("libmbrola.so")
//   PGMMBROLA  the mbrola program used when the library cannot be loaded
//              ("mbrola")

namespace pavodin {

struct TtsBridgeConfig {
  std::string database;  // MBROLA database name
  std::string data_dir;  // Linux folder of the data files, ends in "/"
  std::string stem;
  TtsDataFiles files;
  std::string library;
  std::string program;
};

TtsBridgeConfig ReadTtsBridgeConfig(SuiteConfig* config);

// What the bridge needs of the program's message loop.
struct TtsBridgeHost {
  std::function<bool()> key_available;    // handles messages, then: a key is queued
  std::function<void(int ms)> delay_ms;   // sleeps, handling messages
  std::function<void()> post_wakeup;      // posts the engine's wake-up message (2980)
};

class TtsBridge : public SpeechEngine {
 public:
  // `engine` is not owned and must outlive the bridge.
  TtsBridge(TtsEngine* engine, TtsBridgeConfig config, TtsBridgeHost host)
      : engine_(engine), config_(std::move(config)), host_(std::move(host)) {}

  // Starts the engine; whatever that gives, sets the factors from the rate
  // and pitch: pitch factor (pitch + 11) / 11, duration factor 0.8 - rate / 15.
  // The voice is not used.
  bool Open(int voice, int rate, int pitch) override;
  // Waits (500 ms steps) until the engine is silent, silences it, closes it.
  void Close() override;
  // Synthesises the whole text into the player, then wakes the message loop.
  void Speak(std::string_view text) override;
  // A waiting key silences the engine and makes the answer false.
  bool IsSpeaking(bool queued_only) override;
  void Silence() override;

  const TtsBridgeConfig& config() const { return config_; }

 private:
  void WakeUp() {
    if (host_.post_wakeup) host_.post_wakeup();
  }

  TtsEngine* engine_;
  TtsBridgeConfig config_;
  TtsBridgeHost host_;
};

}  // namespace pavodin

#endif  // PAVODIN_TTS_TTS_BRIDGE_H_
