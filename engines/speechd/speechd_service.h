#ifndef PAVODIN_ENGINES_SPEECHD_SPEECHD_SERVICE_H_
#define PAVODIN_ENGINES_SPEECHD_SPEECHD_SERVICE_H_

#include <functional>
#include <memory>

#include "engines/speechd/speechd_engine.h"

namespace pavodin {

// The speech-dispatcher engine on the session's service (libspeechd);
// `wake_up` as for SpeechdEngine. Nothing is connected before Open.
// Tools and tests link libspeechd in (speechd_service_linked.cc); the
// program loads it with its speech-dispatcher module when the engine is
// first opened (speechd_service_loaded.cc, see platform/program_modules.h),
// so that it starts without GLib. An engine whose module cannot be loaded
// fails to open, with the reason on standard error.
std::unique_ptr<SpeechdEngine> MakeSpeechdEngine(std::function<void()> wake_up);

// The speech-dispatcher module's entry point, exported in C so that it is
// found by name; the client it makes is the caller's. The module has its
// own copy of what it links, so the program hands it what it must share:
// `give_up`, platform/end_requests.h's EndRequestedFd.
using SpeechdClientEntry = SpeechdClient* (*)(int give_up);
constexpr char kSpeechdModule[] = "pavodin-speechd.so";
constexpr char kSpeechdClientEntry[] = "pavodin_make_speechd_client";

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_SPEECHD_SPEECHD_SERVICE_H_
