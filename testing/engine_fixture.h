#ifndef PAVODIN_TESTING_ENGINE_FIXTURE_H_
#define PAVODIN_TESTING_ENGINE_FIXTURE_H_

// The espeak-ng engine wired to the wave player on a FakeSoundDevice, the
// way the program wires it, with a message loop of its own: blocks are
// heard only when the test lets time pass (Hear...), and the synthesis
// thread's wake-ups arrive through a thread-safe queue.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engines/wave/sound_sink.h"
#include "engines/espeak/espeak_engine.h"
#include "engines/espeak/voice_synth.h"
#include "testing/wave_message_loop.h"
#include "engines/wave/wave_player.h"
#include "testing/fake_sound_device.h"
#include "platform/file_system.h"
#include "platform/message_source.h"

namespace pavodin {

class EspeakEngineRig {
 public:
  explicit EspeakEngineRig(VoiceSynth* synth)
      : loop(&messages), device(&messages), player(&device, &files, &loop) {
    loop.sleep_on_delay = false;
    engine = std::make_unique<EspeakEngine>(synth, &player, &loop);
  }

  void PressKey(int key) { messages.Post(Message::KeyByte(static_cast<unsigned char>(key))); }

  // Waits, hearing nothing, until the engine has synthesized every text.
  void WaitSynthesized() {
    while (engine->IsSpeaking(true)) messages.Wait();
  }

  // Lets time pass until the engine is silent: each wait either hears the
  // oldest block or takes a wake-up of the synthesis thread.
  void HearAll() {
    while (engine->IsSpeaking(false)) {
      if (!device.FinishOldest()) messages.Wait();
    }
  }

  // The 16-bit samples heard so far.
  std::vector<int16_t> Heard() const {
    const std::vector<uint8_t> bytes = device.PlayedStream();
    std::vector<int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  QueueMessageSource messages;
  WaveMessageLoop loop;
  FakeSoundDevice device;
  MemoryFileSystem files;
  WavePlayer player;
  std::unique_ptr<EspeakEngine> engine;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_ENGINE_FIXTURE_H_
