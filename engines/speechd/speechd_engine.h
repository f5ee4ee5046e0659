#ifndef PAVODIN_ENGINES_SPEECHD_SPEECHD_ENGINE_H_
#define PAVODIN_ENGINES_SPEECHD_SPEECHD_ENGINE_H_

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

#include "engines/speechd/speechd_client.h"
#include "speech/speech_engine.h"

// The speech-dispatcher engine (engine types 5 and 54 on Linux): speaks
// through a speech-dispatcher service the way the suite's SAPI 5 voices did.
//
// Open(voice, rate, pitch): connects to a running service; false when none
// answers. Voice 1 is the service's own voice for its language, taken
// without asking for the voice list; from 2 voices are numbered over those
// the module lists for the service's language (all of them when none is of
// that language; false when it lists none), so the default numbering stays
// Portuguese. A number out of range (below 1, above the count) takes voice 1
// and rate 0. The rate -10..10 becomes the service's -100..100; a rate the
// service would refuse leaves its own.
// The pitch is not used.
// Speak queues a Windows-1252 text as plain UTF-8 text (an empty one as a
// blank) and returns at once; a text the service refuses gives the refusal
// beep. IsSpeaking follows the service's begin, end
// and cancel notices of the messages said; while it answers true it first
// waits up to 20 ms for the end and posts the wake-up (so a loop blocked on
// its message wait polls again); after about a second with no notice it
// asks whether the service still answers, and answers false when not.
// Silence cancels everything said and returns when the service has
// confirmed it. Close waits for the end of speech (giving up only when the
// service no longer answers) and disconnects.
// A service that stops answering (every request has a time limit of about
// a second, see speechd_client.h) is dropped: the engine disconnects,
// answers Lost, and speaks no more, so the program goes on with its own
// voice and recordings.
//
// The program's side is single-threaded; notices arrive on the client's
// thread and are taken under the engine's lock.

namespace pavodin {

class SpeechdEngine : public SpeechEngine {
 public:
  // `wake_up` posts the engine wake-up message to the console; it may be
  // empty. It is called on the program's thread while IsSpeaking answers
  // true, and on the client's thread when a text ends or is cancelled, so it
  // must be safe to call from any thread. The client is owned.
  SpeechdEngine(std::unique_ptr<SpeechdClient> client, std::function<void()> wake_up);
  ~SpeechdEngine() override;
  SpeechdEngine(const SpeechdEngine&) = delete;
  SpeechdEngine& operator=(const SpeechdEngine&) = delete;

  bool Open(int voice, int rate, int pitch) override;
  void Close() override;
  void Speak(std::string_view text) override;
  bool IsSpeaking(bool queued_only) override;
  void Silence() override;
  bool Lost() override { return lost_; }

  // Sounds when the service refuses a text, which is then not spoken (as
  // a failed SAPI call gave the system beep). Set before Open.
  void set_refusal_beep(std::function<void()> beep) { refusal_beep_ = std::move(beep); }

  // Sees every notice after the engine has taken it in, on the client's
  // thread (benchmarks and tests watch the service with it). Set before Open.
  void set_notice_observer(SpeechdClient::NoticeHandler observer) { observer_ = std::move(observer); }

 private:
  void OnNotice(SpeechdNotice notice, int id);
  // Gives the service up: disconnected, nothing pending, Lost true.
  void Drop();

  std::unique_ptr<SpeechdClient> client_;
  std::function<void()> wake_up_;
  SpeechdClient::NoticeHandler observer_;
  std::function<void()> refusal_beep_;
  bool open_ = false;
  bool lost_ = false;

  std::mutex mutex_;
  std::condition_variable changed_;
  // Messages said and neither ended nor cancelled yet.
  std::set<int> pending_;
  // Ends and cancels that overtook the return of their own Say.
  std::set<int> finished_early_;
  // The newest id Say returned; ids only grow, so a notice above it is early.
  int newest_said_ = 0;
  // IsSpeaking's true answers since the last notice.
  int polls_without_notice_ = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_SPEECHD_SPEECHD_ENGINE_H_
