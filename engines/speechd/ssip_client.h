#ifndef PAVODIN_ENGINES_SPEECHD_SSIP_CLIENT_H_
#define PAVODIN_ENGINES_SPEECHD_SSIP_CLIENT_H_

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engines/speechd/speechd_client.h"
#include "engines/speechd/ssip_reader.h"

// The speechd client speaking the service's text protocol (SSIP) itself on
// a connected socket, so that every request has a time limit: a service
// that is stopped or hung (it keeps the connection and never answers) is
// given up after `answer` (about a second), and so is one that went away.
// A connection given up stays broken: every later request fails at once
// and Alive answers false, so the engine can drop the service.
//
// The program being asked to end gives the connection up too, at once,
// whatever is being waited for: `give_up` is a descriptor that becomes
// readable then and stays so (platform/end_requests.h).
//
// A request the service refuses (an error code) fails without breaking the
// connection. Writes never raise SIGPIPE. Notices are read on the
// connection's own thread.

namespace pavodin {

class SsipClient : public SpeechdClient {
 public:
  // A stream socket connected to the service (blocking), or -1 when there is
  // none; it must not wait for the service to accept.
  using SocketOpener = std::function<int()>;

  struct Limits {
    // For every request but the voice list.
    std::chrono::milliseconds answer{1000};
    // The voice list: a service that cannot filter it by language takes
    // seconds to list its module's thousands of voices.
    std::chrono::milliseconds voice_list{10000};
    // Readable once every wait must end (-1: none).
    int give_up = -1;
  };

  explicit SsipClient(SocketOpener open_socket) : SsipClient(std::move(open_socket), Limits{}) {}
  SsipClient(SocketOpener open_socket, Limits limits);
  ~SsipClient() override;
  SsipClient(const SsipClient&) = delete;
  SsipClient& operator=(const SsipClient&) = delete;

  bool Connect(NoticeHandler on_notice) override;
  void Disconnect() override;
  std::vector<SpeechdVoice> ListVoices(const std::string& language) override;
  std::string Language() override;
  bool SetVoice(const std::string& name) override;
  bool SetRate(int rate) override;
  int Say(const std::string& utf8) override;
  bool Cancel() override;
  bool Alive() override;

 private:
  using Clock = std::chrono::steady_clock;

  // Sends `command` and waits for its reply; false when the connection is
  // (or is now) broken, with the reply left empty.
  bool Request(std::string_view command, std::chrono::milliseconds limit, SsipReply* reply);
  bool Ask(std::string_view command) {
    SsipReply reply;
    return Request(command, limits_.answer, &reply) && reply.ok();
  }
  bool SendAll(std::string_view bytes, Clock::time_point deadline);
  void ReadReplies();
  void Break();

  SocketOpener open_socket_;
  Limits limits_;
  int fd_ = -1;
  std::thread reader_;
  NoticeHandler on_notice_;

  std::mutex mutex_;
  std::condition_variable replied_;
  // Guarded by mutex_.
  std::deque<SsipReply> replies_;
  bool broken_ = false;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_SPEECHD_SSIP_CLIENT_H_
