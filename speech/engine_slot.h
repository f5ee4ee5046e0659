#ifndef PAVODIN_SPEECH_ENGINE_SLOT_H_
#define PAVODIN_SPEECH_ENGINE_SLOT_H_

// The speech engines the program can speak through, one slot each. The
// configuration names them by the suite's engine type numbers ([SERVFALA]
// TIPOSAPI); EngineSlotOfType is the one place those numbers are read.

namespace pavodin {

enum class EngineSlot {
  kPortugueseTts,     // type 3: the Portuguese text-to-speech engine on MBROLA
  kEspeak,            // type 4 and any number not named here: espeak-ng
  kSpeechDispatcher,  // types 5 and 54: the session's speech-dispatcher service
};

EngineSlot EngineSlotOfType(int type);

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_ENGINE_SLOT_H_
