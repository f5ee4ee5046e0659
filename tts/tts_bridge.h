#ifndef PAVODIN_TTS_TTS_BRIDGE_H_
#define PAVODIN_TTS_TTS_BRIDGE_H_

#include <string>
#include <string_view>

#include "console/message_loop.h"
#include "platform/message.h"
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

class TtsBridge : public SpeechEngine {
 public:
  // `engine` and `loop` are not owned and must outlive the bridge.
  TtsBridge(TtsEngine* engine, TtsBridgeConfig config, MessageLoop* loop)
      : engine_(engine), config_(std::move(config)), loop_(loop) {}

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
  void WakeUp() { loop_->PostWakeUp(kEngineWakeUp); }

  TtsEngine* engine_;
  TtsBridgeConfig config_;
  MessageLoop* loop_;
};

}  // namespace pavodin

#endif  // PAVODIN_TTS_TTS_BRIDGE_H_
