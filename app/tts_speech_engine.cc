/*
 * Wraps the Portuguese text-to-speech engine as a SpeechEngine for the factory at the end of the
 * file to hand out. Each interface call goes straight to a TtsBridge. The bridge drives a
 * TtsEngine built from the file system, the wave player, an MBROLA database registry and
 * console-side messages. The bridge reaches the console only through host callbacks for key
 * checks, delays and wake-up messages. The MBROLA backend is loaded through a callback rather than
 * at construction, and that callback reads the bridge configuration anew each time it runs.
 */
#include "app/tts_speech_engine.h"

#include "app/console_tts_messages.h"
#include "tts/mbrola_program.h"
#include "platform/message.h"
#include "platform/shared_library.h"
#include "tts/mbrola_registry.h"
#include "tts/tts_bridge.h"
#include "tts/tts_engine.h"

namespace pavodin {
namespace {

class PortugueseTtsEngine : public SpeechEngine {
 public:
  // Members are built in declaration order (libraries_, registry_, messages_, engine_, bridge_),
  // so Parts can take the addresses of registry_ and messages_ once they exist, and bridge_
  // receives an engine_ that is already built.
  PortugueseTtsEngine(Console* console, TextDevice* out, FileSystem* files, SuiteConfig* config,
                      WavePlayer* player, Speech* speech)
      : registry_(files, MbrolaDatabasePlaces(config->paths().mbrola_dirs)), messages_(out, speech), engine_(Parts(files, config, player)),
        bridge_(&engine_, ReadTtsBridgeConfig(config), Host(console)) {}

  bool Open(int voice, int rate, int pitch) override { return bridge_.Open(voice, rate, pitch); }
  void Close() override { bridge_.Close(); }
  void Speak(std::string_view text) override { bridge_.Speak(text); }
  bool IsSpeaking(bool queued_only) override { return bridge_.IsSpeaking(queued_only); }
  void Silence() override { bridge_.Silence(); }

 private:
  TtsEngineParts Parts(FileSystem* files, SuiteConfig* config, WavePlayer* player) {
    TtsEngineParts p;
    p.files = files;
    p.messages = &messages_;
    p.player = player;
    p.registry = &registry_;
    p.data_dir = config->paths().data_dir;
    // The lambda captures this, so libraries_ keeps any loaded library for as long as the engine
    // lives; it rereads the configuration on each call instead of using the copy passed to
    // bridge_.
    p.load_mbrola = [this, config] {
      const TtsBridgeConfig c = ReadTtsBridgeConfig(config);
      return LoadMbrolaBackend(&libraries_, c.library, c.program);
    };
    return p;
  }

  static TtsBridgeHost Host(Console* console) {
    TtsBridgeHost h;
    h.key_available = [console] { return console->KeyAvailable(); };
    h.delay_ms = [console](int ms) { console->DelayMs(static_cast<uint16_t>(ms)); };
    h.post_wakeup = [console] { console->PostMessage(Message::Of(MessageKind::kWakeUp, kEngineWakeUp)); };
    return h;
  }

  DlSharedLibraries libraries_;
  MbrolaRegistry registry_;
  ConsoleTtsMessages messages_;
  TtsEngine engine_;
  TtsBridge bridge_;
};

}  // namespace

std::unique_ptr<SpeechEngine> MakePortugueseTtsEngine(Console* console, TextDevice* out, FileSystem* files,
                                                      SuiteConfig* config, WavePlayer* player, Speech* speech) {
  return std::make_unique<PortugueseTtsEngine>(console, out, files, config, player, speech);
}

}  // namespace pavodin
