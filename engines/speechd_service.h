#ifndef PAVODIN_ENGINES_SPEECHD_SERVICE_H_
#define PAVODIN_ENGINES_SPEECHD_SERVICE_H_

#include <functional>
#include <memory>

#include "engines/speechd_engine.h"

namespace pavodin {

// The speech-dispatcher engine on the session's service (libspeechd);
// `wake_up` as for SpeechdEngine. Nothing is connected before Open.
std::unique_ptr<SpeechdEngine> MakeSpeechdEngine(std::function<void()> wake_up);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_SPEECHD_SERVICE_H_
