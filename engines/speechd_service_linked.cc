/*
 * Builds the speech-dispatcher engine on a LibSpeechdClient, passing `wake_up` through unchanged.
 */
#include "engines/libspeechd_client.h"
#include "engines/speechd_service.h"

namespace pavodin {

std::unique_ptr<SpeechdEngine> MakeSpeechdEngine(std::function<void()> wake_up) {
  return std::make_unique<SpeechdEngine>(std::make_unique<LibSpeechdClient>(), std::move(wake_up));
}

}  // namespace pavodin
