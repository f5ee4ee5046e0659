#ifndef PAVODIN_TTS_PORTUGUESE_TTS_ENGINE_H_
#define PAVODIN_TTS_PORTUGUESE_TTS_ENGINE_H_

#include <memory>

#include "console/message_loop.h"
#include "console/text_device.h"
#include "engines/wave/sound_sink.h"
#include "platform/file_system.h"
#include "platform/suite_config.h"
#include "speech/speaking.h"
#include "speech/speech_engine.h"

namespace pavodin {

// The program's speech engine of type 3: the Portuguese text-to-speech on
// MBROLA (its library, else its program, as [MORENTTS] names them), playing
// through `sound`, its data read through `files`, its faults told on the
// console and through `speech`, waiting in `loop`. Nothing passed in is
// owned; all of it must outlive the engine.
std::unique_ptr<SpeechEngine> MakePortugueseTtsEngine(MessageLoop* loop, TextDevice* out, FileSystem* files,
                                                      SuiteConfig* config, SoundSink* sound, Speech* speech);

}  // namespace pavodin

#endif  // PAVODIN_TTS_PORTUGUESE_TTS_ENGINE_H_
