#include "tts/portuguese_tts_engine.h"

#include "platform/message.h"
#include "platform/shared_library.h"
#include "tts/console_tts_messages.h"
#include "tts/mbrola_program.h"
#include "tts/mbrola_registry.h"
#include "tts/tts_bridge.h"
#include "tts/tts_engine.h"

namespace pavodin {
namespace {

// What the bridge speaks through, made before it and gone after it.
struct PortugueseTtsParts {
  PortugueseTtsParts(TextDevice* out, FileSystem* files, SuiteConfig* config, WavePlayer* player, Speech* speech)
      : registry(files, MbrolaDatabasePlaces(config->paths().mbrola_dirs)),
        messages(out, speech),
        engine(Parts(files, config, player)) {}

  TtsEngineParts Parts(FileSystem* files, SuiteConfig* config, WavePlayer* player) {
    TtsEngineParts p;
    p.files = files;
    p.messages = &messages;
    p.player = player;
    p.registry = &registry;
    p.data_dir = config->paths().data_dir;
    p.load_mbrola = [this, config] {
      const TtsBridgeConfig c = ReadTtsBridgeConfig(config);
      return LoadMbrolaBackend(&libraries, c.library, c.program);
    };
    return p;
  }

  DlSharedLibraries libraries;
  MbrolaRegistry registry;
  ConsoleTtsMessages messages;
  TtsEngine engine;
};

TtsBridgeHost ConsoleHost(Console* console) {
  TtsBridgeHost h;
  h.key_available = [console] { return console->KeyAvailable(); };
  h.delay_ms = [console](int ms) { console->DelayMs(static_cast<uint16_t>(ms)); };
  h.post_wakeup = [console] { console->PostMessage(Message::Of(MessageKind::kWakeUp, kEngineWakeUp)); };
  return h;
}

// The bridge is the engine; its parts come first so that they outlive it.
class PortugueseTtsEngine : private PortugueseTtsParts, public TtsBridge {
 public:
  PortugueseTtsEngine(Console* console, TextDevice* out, FileSystem* files, SuiteConfig* config,
                      WavePlayer* player, Speech* speech)
      : PortugueseTtsParts(out, files, config, player, speech),
        TtsBridge(&engine, ReadTtsBridgeConfig(config), ConsoleHost(console)) {}
};

}  // namespace

std::unique_ptr<SpeechEngine> MakePortugueseTtsEngine(Console* console, TextDevice* out, FileSystem* files,
                                                      SuiteConfig* config, WavePlayer* player, Speech* speech) {
  return std::make_unique<PortugueseTtsEngine>(console, out, files, config, player, speech);
}

}  // namespace pavodin
