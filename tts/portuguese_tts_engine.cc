/*
 * Builds the Portuguese speech engine by putting what a TtsBridge speaks through into a private
 * base class, constructed before the bridge and destroyed after it: the MBROLA registry, the
 * console message reporter, and a TtsEngine whose parts point at those members.
 */
#include "tts/portuguese_tts_engine.h"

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
  PortugueseTtsParts(TextDevice* out, FileSystem* files, SuiteConfig* config, SoundSink* sound, Speech* speech)
      : registry(files, MbrolaDatabasePlaces(config->paths().mbrola_dirs)),
        messages(out, speech),
        engine(Parts(files, config, sound)) {}

  TtsEngineParts Parts(FileSystem* files, SuiteConfig* config, SoundSink* sound) {
    TtsEngineParts p;
    p.files = files;
    p.messages = &messages;
    p.sound = sound;
    p.registry = &registry;
    p.data_dir = config->paths().data_dir;
    // The backend is loaded only when this lambda is called, not while the parts are built; it
    // captures this, so it must not outlive the struct.
    p.load_mbrola = [this, config] {
      const TtsBridgeConfig c = ReadTtsBridgeConfig(config);
      return LoadMbrolaBackend(&libraries, c.library, c.program);
    };
    return p;
  }

  // Declaration order makes libraries, registry and messages exist before engine points at them,
  // and outlive it.
  DlSharedLibraries libraries;
  MbrolaRegistry registry;
  ConsoleTtsMessages messages;
  TtsEngine engine;
};

// The bridge is the engine; its parts come first so that they outlive it.
class PortugueseTtsEngine : private PortugueseTtsParts, public TtsBridge {
 public:
  PortugueseTtsEngine(MessageLoop* loop, TextDevice* out, FileSystem* files, SuiteConfig* config,
                      SoundSink* sound, Speech* speech)
      : PortugueseTtsParts(out, files, config, sound, speech),
        TtsBridge(&engine, ReadTtsBridgeConfig(config), loop) {}
};

}  // namespace

std::unique_ptr<SpeechEngine> MakePortugueseTtsEngine(MessageLoop* loop, TextDevice* out, FileSystem* files,
                                                      SuiteConfig* config, SoundSink* sound, Speech* speech) {
  return std::make_unique<PortugueseTtsEngine>(loop, out, files, config, sound, speech);
}

}  // namespace pavodin
