#ifndef PAVODIN_TESTING_SPEECHD_FAKES_H_
#define PAVODIN_TESTING_SPEECHD_FAKES_H_

// A recording speechd client: a service in memory. It logs every request
//   "connect" "disconnect" "list:<language>" "voice:<name>" "rate:<n>"
//   "say:<utf8>" "cancel"
// and lets the test send the service's notices with Notify.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engines/speechd/speechd_client.h"

namespace pavodin {

class RecordingSpeechdClient : public SpeechdClient {
 public:
  // What the service is like; set before Connect.
  bool service_running = true;
  std::vector<SpeechdVoice> voices = {{"Portuguese (Brazil)", "pt-BR", "none"}};
  std::string language = "pt-BR";
  bool refuse_voice = false;
  bool refuse_rate = false;
  bool refuse_say = false;
  bool refuse_cancel = false;
  bool alive = true;
  // Called inside Say with the id it is about to return (a notice that
  // overtakes the reply), inside Cancel, and inside Alive.
  std::function<void(int id)> during_say;
  std::function<void()> during_cancel;
  std::function<void()> during_alive;

  bool Connect(NoticeHandler on_notice) override {
    Log("connect");
    if (!service_running) return false;
    handler_ = std::move(on_notice);
    return true;
  }
  void Disconnect() override {
    if (!handler_) return;
    Log("disconnect");
    handler_ = nullptr;
  }
  std::vector<SpeechdVoice> ListVoices(const std::string& for_language) override {
    Log("list:" + for_language);
    return voices;
  }
  std::string Language() override { return language; }
  bool SetVoice(const std::string& name) override {
    Log("voice:" + name);
    return !refuse_voice;
  }
  bool SetRate(int rate) override {
    Log("rate:" + std::to_string(rate));
    return !refuse_rate;
  }
  int Say(const std::string& utf8) override {
    Log("say:" + utf8);
    if (refuse_say) return -1;
    const int id = next_id_++;
    if (during_say) during_say(id);
    return id;
  }
  bool Cancel() override {
    Log("cancel");
    if (during_cancel) during_cancel();
    return !refuse_cancel;
  }
  bool Alive() override {
    ++alive_asked;
    if (during_alive) during_alive();
    return alive;
  }

  // The service reports a notice of message `id`.
  void Notify(SpeechdNotice notice, int id) {
    if (handler_) handler_(notice, id);
  }
  bool connected() const { return static_cast<bool>(handler_); }
  int last_id() const { return next_id_ - 1; }

  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }
  int alive_asked = 0;

 private:
  void Log(std::string entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(std::move(entry));
  }

  NoticeHandler handler_;
  // Ids grow over the whole service, not from 1 per connection.
  int next_id_ = 41;
  std::mutex mutex_;
  std::vector<std::string> log_;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_SPEECHD_FAKES_H_
