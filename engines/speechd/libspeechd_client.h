#ifndef PAVODIN_ENGINES_SPEECHD_LIBSPEECHD_CLIENT_H_
#define PAVODIN_ENGINES_SPEECHD_LIBSPEECHD_CLIENT_H_

#include "engines/speechd/ssip_client.h"

// The speechd client on the session's service: the one libspeechd names
// (SPEECHD_ADDRESS, else $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock);
// none is ever started from here. libspeechd only finds the address: its
// requests wait for the service without a time limit (on a condition its
// reader thread signals, which no socket time-out reaches), so the
// connection itself is an SsipClient.

namespace pavodin {

class LibSpeechdClient : public SsipClient {
 public:
  // `give_up` as SsipClient::Limits::give_up.
  explicit LibSpeechdClient(int give_up);
};

// A connected socket to the session's service, or -1 when none accepts the
// connection at once (within a second for a network address).
int ConnectToSessionService();

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_SPEECHD_LIBSPEECHD_CLIENT_H_
