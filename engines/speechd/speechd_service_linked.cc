/*
 * Builds the engine on a LibSpeechdClient linked in directly, passing EndRequestedFd as the
 * client's give-up descriptor.
 */
#include "engines/speechd/libspeechd_client.h"
#include "engines/speechd/speechd_service.h"
#include "platform/end_requests.h"

namespace pavodin {

std::unique_ptr<SpeechdEngine> MakeSpeechdEngine(std::function<void()> wake_up) {
  return std::make_unique<SpeechdEngine>(std::make_unique<LibSpeechdClient>(EndRequestedFd()), std::move(wake_up));
}

}  // namespace pavodin
