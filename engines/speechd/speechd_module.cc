// The speech-dispatcher module: the client on libspeechd, for the program
// to load when it first opens the engine (engines/speechd/speechd_service.h).

#include "engines/speechd/libspeechd_client.h"
#include "engines/speechd/speechd_service.h"
#include "platform/program_modules.h"

extern "C" __attribute__((visibility("default"))) pavodin::SpeechdClient* pavodin_make_speechd_client(int give_up) {
  return new pavodin::LibSpeechdClient(give_up);
}

PAVODIN_MODULE_ENTRY_BUILD
