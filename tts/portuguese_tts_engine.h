#ifndef PAVODIN_TTS_PORTUGUESE_TTS_ENGINE_H_
#define PAVODIN_TTS_PORTUGUESE_TTS_ENGINE_H_

#include <memory>

#include "console/console.h"
#include "console/text_device.h"
#include "engines/wave/wave_player.h"
#include "platform/file_system.h"
#include "speech/speaking.h"
#include "speech/speech_engine.h"
#include "platform/suite_config.h"

namespace pavodin {

// The program's speech engine of type 3: the Portuguese text-to-speech on
// MBROLA (its library, else its program, as [MORENTTS] names them), playing
// through `player`, its data read through `files`, its faults told on the
// console and through `speech`, its wake-ups posted to the console. Nothing
// passed in is owned; all of it must outlive the engine.
std::unique_ptr<SpeechEngine> MakePortugueseTtsEngine(Console* console, TextDevice* out, FileSystem* files,
                                                      SuiteConfig* config, WavePlayer* player, Speech* speech);

}  // namespace pavodin

#endif  // PAVODIN_TTS_PORTUGUESE_TTS_ENGINE_H_
