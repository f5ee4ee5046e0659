#ifndef PAVODIN_APP_SPEECH_STACK_H_
#define PAVODIN_APP_SPEECH_STACK_H_

#include <memory>

#include "console/console.h"
#include "console/text_device.h"
#include "engines/diphone/letter_to_sound.h"
#include "engines/wave/sound_sink.h"
#include "engines/wave/wave_player.h"
#include "platform/clock.h"
#include "engines/espeak/espeak_voice_synth.h"
#include "platform/file_system.h"
#include "platform/sound_device.h"
#include "speech/diphone_voice.h"
#include "speech/engine_dispatcher.h"
#include "speech/recorded_files.h"
#include "speech/speaking.h"
#include "speech/word_reading.h"
#include "platform/suite_config.h"

// The program's speech on a sound device, assembled in one place for
// the program and pavodin-say: the wave player with its device, the engine
// dispatcher with the engines that are built in, the diphone voice, number
// and time reading, and the speaking operations over them, all waiting in
// the console's message loop and sounding through one sink.
//
// Everything passed in is not owned and must outlive the stack.

namespace pavodin {

class SpeechStack {
 public:
  // `device` is the sound output (SDL's, or a capture into a file).
  SpeechStack(Console* console, TextDevice* out, FileSystem* files, SuiteConfig* config, SoundDevice* device,
              Clock* clock);
  SpeechStack(const SpeechStack&) = delete;
  SpeechStack& operator=(const SpeechStack&) = delete;

  Speech& speech() { return speech_; }
  EngineDispatcher& engines() { return engines_; }

 private:
  WavePlayer player_;
  EspeakVoiceSynth espeak_;
  EngineDispatcher engines_;
  LetterToSound rules_;
  std::unique_ptr<DiphoneVoice> voice_;
  AnyCaseFileSystem any_case_files_;
  WordReading reading_;
  Speech speech_;
};

}  // namespace pavodin

#endif  // PAVODIN_APP_SPEECH_STACK_H_
