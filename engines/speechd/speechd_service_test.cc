// The speech-dispatcher engine against a real service: run by
// testing/with_speechd.sh, which starts a private one and names it in
// SPEECHD_ADDRESS and SPEECHD_LOG_DIR.

#include <atomic>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engines/speechd/speechd_service.h"

namespace pavodin {
namespace {

using Clock = std::chrono::steady_clock;
// Only a failing service makes a test wait this long.
constexpr auto kNoticeLimit = std::chrono::seconds(30);

const char kLong[] =
    "Esta frase \xe9 longa o bastante para que o servi\xe7o ainda a esteja falando quando o programa a "
    "interromper, pois tem muitas palavras, v\xedrgulas e pausas, uma depois da outra, at\xe9 o fim.";

// The notices the service sent, as the engine's observer saw them.
class Notices {
 public:
  void Add(SpeechdNotice notice, int id) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      seen_[id].push_back(notice);
    }
    changed_.notify_all();
  }
  // Waits for `notice` of message `id`; false when it never comes.
  bool WaitFor(SpeechdNotice notice, int id) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kNoticeLimit, [&] { return HasLocked(notice, id); });
  }
  bool Has(SpeechdNotice notice, int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    return HasLocked(notice, id);
  }
  // Every message id that was reported, in order.
  std::vector<int> Ids() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> ids;
    for (const auto& [id, notices] : seen_) ids.push_back(id);
    return ids;
  }

 private:
  bool HasLocked(SpeechdNotice notice, int id) {
    auto it = seen_.find(id);
    if (it == seen_.end()) return false;
    for (SpeechdNotice n : it->second) {
      if (n == notice) return true;
    }
    return false;
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<int, std::vector<SpeechdNotice>> seen_;
};

std::string ServiceLog() {
  const char* dir = std::getenv("SPEECHD_LOG_DIR");
  if (dir == nullptr) return "";
  std::ifstream in(std::string(dir) + "/speech-dispatcher.log", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SpeechdServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("SPEECHD_ADDRESS"), nullptr) << "run under testing/with_speechd.sh";
    engine_ = MakeSpeechdEngine([this] { ++wake_ups_; });
    engine_->set_notice_observer([this](SpeechdNotice n, int id) { notices_.Add(n, id); });
    log_start_ = ServiceLog().size();
  }

  // What the service logged since the test began.
  std::string LogSinceStart() { return ServiceLog().substr(log_start_); }

  // Speaks and returns the id the service gave the text: the first id
  // reported after those seen before.
  int SpeakAndWaitForBegin(std::string_view text) {
    const std::vector<int> before = notices_.Ids();
    engine_->Speak(text);
    int id = -1;
    const auto limit = Clock::now() + kNoticeLimit;
    while (id < 0 && Clock::now() < limit) {
      for (int candidate : notices_.Ids()) {
        if ((before.empty() || candidate > before.back()) && notices_.Has(SpeechdNotice::kBegin, candidate)) {
          id = candidate;
        }
      }
      if (id < 0) engine_->IsSpeaking(true);  // waits up to 20 ms for news
    }
    return id;
  }

  std::unique_ptr<SpeechdEngine> engine_;
  Notices notices_;
  std::atomic<int> wake_ups_{0};
  size_t log_start_ = 0;
};

TEST_F(SpeechdServiceTest, SpeaksAPlainTextAndReportsBeginAndEnd) {
  ASSERT_TRUE(engine_->Open(1, 2, 0));
  EXPECT_FALSE(engine_->IsSpeaking(true));
  const int id = SpeakAndWaitForBegin("Bom dia, Jo\xe3o: 2 < 3 & <b>negrito</b>.");
  ASSERT_GT(id, 0);
  while (engine_->IsSpeaking(true)) {
  }
  // The engine answers false once it has taken the end in; the observer
  // hears of it just after.
  EXPECT_TRUE(notices_.WaitFor(SpeechdNotice::kEnd, id));
  EXPECT_FALSE(engine_->IsSpeaking(false));
  // What the synthesizer got: the text in UTF-8, its markup characters as
  // text (the service reads them as symbols), not as markup.
  const std::string log = LogSinceStart();
  const std::string sent = "Command sent to output module: |<speak>";
  const size_t at = log.find(sent + "Bom dia, Jo\xc3\xa3o: 2 ");
  ASSERT_NE(at, std::string::npos);
  const size_t from = at + sent.size();
  const std::string text = log.substr(from, log.find("</speak>", from) - from);
  EXPECT_EQ(text.find('<'), std::string::npos) << text;
  EXPECT_THAT(text, ::testing::ContainsRegex("b.*negrito.*b")) << text;
  // VOZ 1 is the service's own voice for its language: neither the voice
  // list (seconds of it) nor a voice was asked for.
  EXPECT_EQ(log.find("LIST SYNTHESIS_VOICES"), std::string::npos);
  EXPECT_EQ(log.find("SYNTHESIS_VOICE"), std::string::npos);
  engine_->Close();
}

TEST_F(SpeechdServiceTest, VoiceTwoIsTheSecondOfTheVoicesOfTheLanguage) {
  ASSERT_TRUE(engine_->Open(2, 0, 0));
  const std::string log = LogSinceStart();
  EXPECT_THAT(log, ::testing::HasSubstr("LIST SYNTHESIS_VOICES pt-BR"));
  // espeak-ng lists "Portuguese (Brazil)" first, then its variants.
  EXPECT_THAT(log, ::testing::ContainsRegex("SET SELF SYNTHESIS_VOICE Portuguese \\(Brazil\\)\\+"));
  const int id = SpeakAndWaitForBegin("Boa tarde.");
  ASSERT_GT(id, 0);
  EXPECT_TRUE(notices_.WaitFor(SpeechdNotice::kEnd, id));
  engine_->Close();
}

// The service stopped (SIGSTOP) while it speaks: the engine gives it up
// instead of waiting for it, and the program then speaks without it.
TEST_F(SpeechdServiceTest, AServiceStoppedMidSentenceIsDropped) {
  const char* pid_text = std::getenv("SPEECHD_PID");
  ASSERT_NE(pid_text, nullptr) << "run under testing/with_speechd.sh";
  const pid_t pid = static_cast<pid_t>(std::atoi(pid_text));
  ASSERT_TRUE(engine_->Open(1, 0, 0));
  const int id = SpeakAndWaitForBegin(kLong);
  ASSERT_GT(id, 0);
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  // At 20 ms an answer, a hang shows as thousands of them; the check of the
  // service comes after about a second of them.
  int polls = 0;
  while (engine_->IsSpeaking(true) && polls < 3000) ++polls;
  engine_->Speak("Depois.");
  engine_->Silence();
  const bool lost = engine_->Lost();
  engine_->Close();
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  EXPECT_LT(polls, 3000);
  EXPECT_TRUE(lost);
  EXPECT_FALSE(engine_->IsSpeaking(true));
}

TEST_F(SpeechdServiceTest, WakesTheProgramWhileSpeaking) {
  ASSERT_TRUE(engine_->Open(0, 0, 0));
  const int id = SpeakAndWaitForBegin("Bom dia, Maria, tudo bem?");
  ASSERT_GT(id, 0);
  const int before = wake_ups_;
  int answered_true = 0;
  while (engine_->IsSpeaking(true)) ++answered_true;
  EXPECT_GT(answered_true, 0);
  // Once for every true answer, and once by the end itself.
  EXPECT_EQ(wake_ups_ - before, answered_true + 1);
  EXPECT_TRUE(notices_.WaitFor(SpeechdNotice::kEnd, id));
  engine_->Close();
}

TEST_F(SpeechdServiceTest, EmptyTextIsSpokenAsABlank) {
  ASSERT_TRUE(engine_->Open(0, 0, 0));
  const int id = SpeakAndWaitForBegin("");
  ASSERT_GT(id, 0);
  ASSERT_TRUE(notices_.WaitFor(SpeechdNotice::kEnd, id));
  EXPECT_FALSE(engine_->IsSpeaking(true));
  engine_->Close();
}

TEST_F(SpeechdServiceTest, SilenceCancelsFiveQueuedTexts) {
  ASSERT_TRUE(engine_->Open(0, 0, 0));
  const int first = SpeakAndWaitForBegin(kLong);
  ASSERT_GT(first, 0);
  for (int i = 0; i < 4; ++i) engine_->Speak(kLong);
  engine_->Silence();
  EXPECT_FALSE(engine_->IsSpeaking(true));
  EXPECT_TRUE(notices_.WaitFor(SpeechdNotice::kCancel, first));
  EXPECT_FALSE(notices_.Has(SpeechdNotice::kEnd, first));
  // The service goes on speaking what comes next.
  const int next = SpeakAndWaitForBegin("Depois.");
  ASSERT_GT(next, first);
  ASSERT_TRUE(notices_.WaitFor(SpeechdNotice::kEnd, next));
  // None of the four queued texts was spoken.
  for (int id = first + 1; id < next; ++id) EXPECT_FALSE(notices_.Has(SpeechdNotice::kEnd, id)) << id;
  engine_->Close();
}

TEST_F(SpeechdServiceTest, CloseWaitsForTheEndOfSpeech) {
  ASSERT_TRUE(engine_->Open(0, 0, 0));
  const int id = SpeakAndWaitForBegin("Bom dia, Maria, tudo bem?");
  ASSERT_GT(id, 0);
  engine_->Close();
  EXPECT_TRUE(notices_.Has(SpeechdNotice::kEnd, id));
  EXPECT_FALSE(engine_->IsSpeaking(true));
}

// Points the engine at another address for one test.
class OtherAddress {
 public:
  explicit OtherAddress(const std::string& address) {
    if (const char* old = std::getenv("SPEECHD_ADDRESS")) old_ = old;
    setenv("SPEECHD_ADDRESS", address.c_str(), 1);
  }
  ~OtherAddress() { setenv("SPEECHD_ADDRESS", old_.c_str(), 1); }

 private:
  std::string old_;
};

TEST_F(SpeechdServiceTest, WithoutServiceOpenFailsAtOnce) {
  OtherAddress nowhere("unix_socket:/nonexistent/pavodin/speechd.sock");
  const auto start = Clock::now();
  EXPECT_FALSE(engine_->Open(1, 0, 0));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  engine_->Speak("nada");
  EXPECT_FALSE(engine_->IsSpeaking(true));
  engine_->Close();
}

// A service that accepts connections and never answers (stopped, or hung).
TEST_F(SpeechdServiceTest, ServiceThatNeverAnswersDoesNotHangOpen) {
  char dir[] = "/tmp/pavodin-mute.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/speechd.sock";
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::strcpy(where.sun_path, path.c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof(where)), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  {
    OtherAddress mute("unix_socket:" + path);
    EXPECT_FALSE(engine_->Open(1, 0, 0));
  }
  close(listener);
  unlink(path.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace pavodin
