#ifndef PAVODIN_ENGINES_SPEECHD_SPEECHD_CLIENT_H_
#define PAVODIN_ENGINES_SPEECHD_SPEECHD_CLIENT_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One connection to a speech-dispatcher service, reduced to what the
// speech-dispatcher engine asks of it. The real one talks to the service
// over its socket (ssip_client.h); tests drive the engine with a recording
// fake.
//
// Every request has a time limit: a service that does not answer in time
// is taken as gone, and from then on every request fails at once and Alive
// answers false. A request the service refuses fails alone.
//
// Every call but the notice handler runs on the program's thread. The
// handler runs on the connection's own reader thread, from Connect until
// Disconnect returns; it must not call back into the client.

namespace pavodin {

// What the service reports about one message it was given.
enum class SpeechdNotice { kBegin, kEnd, kCancel };

// A synthesis voice as the service lists it for its output module.
struct SpeechdVoice {
  std::string name;      // what SetVoice takes
  std::string language;  // as the service spells it: "pt-BR", "pt", "en-US"
  std::string variant;   // "none" for the plain voice
};

class SpeechdClient {
 public:
  using NoticeHandler = std::function<void(SpeechdNotice notice, int message_id)>;

  virtual ~SpeechdClient() = default;

  // Connects to a running service (never starts one) and subscribes to the
  // begin, end and cancel notices of this connection's messages. False,
  // within about a second, when no service answers.
  virtual bool Connect(NoticeHandler on_notice) = 0;

  // Ends the connection; no notice is handled after it returns. Safe when
  // not connected.
  virtual void Disconnect() = 0;

  // The voices of the service's output module for `language` ("pt-BR"), in
  // the order it gives them; a service that cannot sort them by language
  // gives them all. Empty when it refuses or does not answer.
  virtual std::vector<SpeechdVoice> ListVoices(const std::string& language) = 0;

  // The language the service speaks for this connection ("pt-BR"); empty
  // when it does not say.
  virtual std::string Language() = 0;

  // False when the service refuses.
  virtual bool SetVoice(const std::string& name) = 0;
  // -100 (slowest) to 100 (fastest), 0 the service's normal rate.
  virtual bool SetRate(int rate) = 0;

  // Queues a UTF-8 text as plain text (never markup); the message's id, or
  // -1 when it was refused.
  virtual int Say(const std::string& utf8) = 0;

  // Drops this connection's queued messages and stops the one speaking.
  virtual bool Cancel() = 0;

  // True while the service still answers on this connection (it is asked).
  virtual bool Alive() = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_SPEECHD_SPEECHD_CLIENT_H_
