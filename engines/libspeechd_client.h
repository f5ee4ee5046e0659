#ifndef PAVODIN_ENGINES_LIBSPEECHD_CLIENT_H_
#define PAVODIN_ENGINES_LIBSPEECHD_CLIENT_H_

#include <libspeechd.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engines/speechd_client.h"

// The speechd client on libspeechd. The service is the one the user's
// session names (SPEECHD_ADDRESS, else $XDG_RUNTIME_DIR/speech-dispatcher/
// speechd.sock); none is ever started from here. Before libspeechd opens
// the connection the service is asked to answer within a second, because
// libspeechd waits for a reply without a time limit.
//
// A service that went away makes later calls fail instead of ending the
// program by SIGPIPE.

namespace pavodin {

class LibSpeechdClient : public SpeechdClient {
 public:
  LibSpeechdClient() = default;
  ~LibSpeechdClient() override;
  LibSpeechdClient(const LibSpeechdClient&) = delete;
  LibSpeechdClient& operator=(const LibSpeechdClient&) = delete;

  bool Connect(NoticeHandler on_notice) override;
  void Disconnect() override;
  std::vector<SpeechdVoice> ListVoices() override;
  std::string Language() override;
  bool SetVoice(const std::string& name) override;
  bool SetRate(int rate) override;
  int Say(const std::string& utf8) override;
  bool Cancel() override;
  bool Alive() override;

  // libspeechd's notice callbacks carry no user data, only the client id.
  static void Deliver(size_t client_id, SpeechdNotice notice, size_t message_id);

 private:
  SPDConnection* connection_ = nullptr;
  size_t client_id_ = 0;
  NoticeHandler on_notice_;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_LIBSPEECHD_CLIENT_H_
