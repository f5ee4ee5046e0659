/*
 * Builds the engine on ModuleSpeechdClient, which does not load the speech-dispatcher module until
 * the first Connect. Connect looks up the module's entry point by name, makes the real client with
 * EndRequestedFd and keeps ownership of it, and every later call is forwarded to that client. If
 * the module cannot be loaded, Connect writes the reason to standard error and fails, and the
 * other calls answer empty, false or -1 because no client exists.
 */
#include <cstdio>

#include "engines/speechd/speechd_service.h"
#include "platform/end_requests.h"
#include "platform/program_modules.h"

namespace pavodin {
namespace {

// Stands for the module's client: the module is loaded when the engine
// first connects, and a client that could not be had connects to nothing.
class ModuleSpeechdClient : public SpeechdClient {
 public:
  bool Connect(NoticeHandler on_notice) override {
    if (!client_) {
      std::string err;
      auto make = reinterpret_cast<SpeechdClientEntry>(ProgramModuleEntry(kSpeechdModule, kSpeechdClientEntry, &err));
      if (make == nullptr) {
        std::fprintf(stderr, "pavodin: speech-dispatcher: %s\n", err.c_str());
        return false;
      }
      // A failed load leaves client_ empty, so the next Connect tries to load the module again.
      client_.reset(make(EndRequestedFd()));
    }
    return client_->Connect(std::move(on_notice));
  }
  void Disconnect() override {
    if (client_) client_->Disconnect();
  }
  std::vector<SpeechdVoice> ListVoices(const std::string& language) override {
    return client_ ? client_->ListVoices(language) : std::vector<SpeechdVoice>{};
  }
  std::string Language() override { return client_ ? client_->Language() : ""; }
  bool SetVoice(const std::string& name) override { return client_ && client_->SetVoice(name); }
  bool SetRate(int rate) override { return client_ && client_->SetRate(rate); }
  int Say(const std::string& utf8) override { return client_ ? client_->Say(utf8) : -1; }
  bool Cancel() override { return client_ && client_->Cancel(); }
  bool Alive() override { return client_ && client_->Alive(); }

 private:
  std::unique_ptr<SpeechdClient> client_;
};

}  // namespace

std::unique_ptr<SpeechdEngine> MakeSpeechdEngine(std::function<void()> wake_up) {
  return std::make_unique<SpeechdEngine>(std::make_unique<ModuleSpeechdClient>(), std::move(wake_up));
}

}  // namespace pavodin
