/*
 * Tests SpeechdEngine against RecordingSpeechdClient, a fake that records each request as a string
 * and lets a test deliver notices, refuse requests or report the service dead. The fixture hands
 * the fake to the engine but keeps a raw pointer to it, and counts wake-ups and refusal beeps
 * through the two callbacks. The cases cover opening and voice choice, how text is sent, how
 * begin, end and cancel notices drive IsSpeaking, refusals, losing the service, Silence and Close.
 * Expectations compare the recorded request strings in order, so any added or reordered request
 * fails them.
 */
#include "engines/speechd/speechd_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "testing/speechd_fakes.h"

namespace pavodin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The order matters: voice numbers index into the subset that matches the service language. For
// "pt-PT" no entry matches exactly, so the three "pt" entries are used and voice 2 is "Portuguese
// (Brazil)". For "xx" nothing matches, so all four are used and voice 2 is "Portuguese
// (Portugal)".
const std::vector<SpeechdVoice> kManyLanguages = {
    {"Afrikaans", "af", "none"},
    {"Portuguese (Portugal)", "pt", "none"},
    {"Portuguese (Brazil)", "pt-BR", "none"},
    {"Portuguese (Brazil)+Adam", "pt-BR", "Adam"},
};

class SpeechdEngineTest : public ::testing::Test {
 protected:
  SpeechdEngineTest() {
    // The raw pointer must be taken before the move; it stays valid because engine_ owns the fake
    // for the fixture's whole life.
    auto client = std::make_unique<RecordingSpeechdClient>();
    client_ = client.get();
    engine_ = std::make_unique<SpeechdEngine>(std::move(client), [this] { ++wake_ups_; });
    engine_->set_refusal_beep([this] { ++beeps_; });
  }

  // Opens voice 1 at the normal rate and forgets the opening's requests.
  void OpenQuietly() {
    ASSERT_TRUE(engine_->Open(1, 0, 0));
    requests_before_ = client_->Requests().size();
  }
  // Drops the requests counted by OpenQuietly; called without it, requests_before_ is 0 and every
  // request is returned.
  std::vector<std::string> RequestsSinceOpen() {
    std::vector<std::string> all = client_->Requests();
    return std::vector<std::string>(all.begin() + static_cast<long>(requests_before_), all.end());
  }

  RecordingSpeechdClient* client_;
  std::unique_ptr<SpeechdEngine> engine_;
  int wake_ups_ = 0;
  int beeps_ = 0;
  size_t requests_before_ = 0;
};

// Once the connect fails, Speak and Close send nothing more, not even a disconnect.
TEST_F(SpeechdEngineTest, WithoutServiceOpenFailsAndAsksNothingMore) {
  client_->service_running = false;
  EXPECT_FALSE(engine_->Open(1, 5, 0));
  EXPECT_THAT(client_->Requests(), ElementsAre("connect"));
  engine_->Speak("nada");
  EXPECT_FALSE(engine_->IsSpeaking(true));
  engine_->Close();
  EXPECT_THAT(client_->Requests(), ElementsAre("connect"));
}

// An empty voice list makes Open fail even for a numbered voice, and the engine does not stay
// connected.
TEST_F(SpeechdEngineTest, ModuleWithoutVoicesDoesNotOpen) {
  client_->voices.clear();
  EXPECT_FALSE(engine_->Open(2, 0, 0));
  EXPECT_FALSE(client_->connected());
}

// `requests` lists only what is expected after "connect", which the loop adds in front.
struct VoiceCase {
  std::string language;
  int voice;
  int rate;
  std::vector<std::string> requests;
};

TEST_F(SpeechdEngineTest, VoiceNumberCountsTheVoicesOfTheServiceLanguage) {
  // The rate is sent as ten times the asked value (5 gives "rate:50", -10 gives "rate:-100"), and
  // values outside -10..10 send no rate at all. Language matching ignores case, as "PT-br" shows,
  // and in every case here Open still succeeds.
  const VoiceCase cases[] = {
      // Voice 1 is the service's own voice for its language: the voices are
      // not listed (thousands of them, seconds of silence at every start).
      {"pt-BR", 1, 5, {"rate:50"}},
      {"xx", 1, 0, {"rate:0"}},
      {"pt-BR", 2, -10, {"list:pt-BR", "voice:Portuguese (Brazil)+Adam", "rate:-100"}},
      {"pt-BR", 2, 10, {"list:pt-BR", "voice:Portuguese (Brazil)+Adam", "rate:100"}},
      // Out of range: voice 1 at the normal rate, whatever was asked.
      {"pt-BR", 3, 7, {"list:pt-BR", "rate:0"}},
      {"pt-BR", 0, 7, {"rate:0"}},
      {"pt-BR", -1, -7, {"rate:0"}},
      {"", INT_MIN, 7, {"rate:0"}},
      {"PT-br", 2, 1, {"list:PT-br", "voice:Portuguese (Brazil)+Adam", "rate:10"}},
      // No voice of that region: those of the language; then all.
      {"pt-PT", 2, 0, {"list:pt-PT", "voice:Portuguese (Brazil)", "rate:0"}},
      {"pt-PT", 3, 0, {"list:pt-PT", "voice:Portuguese (Brazil)+Adam", "rate:0"}},
      {"xx", 2, 0, {"list:xx", "voice:Portuguese (Portugal)", "rate:0"}},
      {"", 4, 0, {"list:", "voice:Portuguese (Brazil)+Adam", "rate:0"}},
      // Rates the service would refuse are not asked for.
      {"pt-BR", 1, 11, {}},
      {"pt-BR", 2, 11, {"list:pt-BR", "voice:Portuguese (Brazil)+Adam"}},
      {"pt-BR", 2, -11, {"list:pt-BR", "voice:Portuguese (Brazil)+Adam"}},
      {"pt-BR", 2, INT_MIN, {"list:pt-BR", "voice:Portuguese (Brazil)+Adam"}},
  };
  for (const VoiceCase& c : cases) {
    auto client = std::make_unique<RecordingSpeechdClient>();
    RecordingSpeechdClient* fake = client.get();
    fake->voices = kManyLanguages;
    fake->language = c.language;
    // Each case gets a fresh fake and engine, so requests never carry over from one case to the
    // next; no wake-up callback is needed.
    SpeechdEngine engine(std::move(client), nullptr);
    EXPECT_TRUE(engine.Open(c.voice, c.rate, 99));
    std::vector<std::string> expected = {"connect"};
    expected.insert(expected.end(), c.requests.begin(), c.requests.end());
    EXPECT_EQ(fake->Requests(), expected) << c.language << " voice " << c.voice << " rate " << c.rate;
  }
}

// Refusing the voice and the rate does not make Open fail, and speech still works afterwards.
TEST_F(SpeechdEngineTest, RefusedVoiceAndRateStillSpeak) {
  client_->refuse_voice = true;
  client_->refuse_rate = true;
  EXPECT_TRUE(engine_->Open(1, 3, 0));
  engine_->Speak("oi");
  EXPECT_TRUE(engine_->IsSpeaking(true));
}

TEST_F(SpeechdEngineTest, TextGoesAsUtf8PlainTextAndEmptyAsABlank) {
  OpenQuietly();
  engine_->Speak("");
  engine_->Speak("Jo\xe3o <b>&amp; \x80 5\xba");
  // An empty text is sent as a single blank. Bytes above 0x7F are converted to UTF-8 (\xe3 becomes
  // \xc3\xa3, and \x80 becomes three bytes), while tags and entities are left exactly as written,
  // as plain text.
  EXPECT_THAT(RequestsSinceOpen(), ElementsAre("say: ", "say:Jo\xc3\xa3o <b>&amp; \xe2\x82\xac 5\xc2\xba"));
}

TEST_F(SpeechdEngineTest, SpeakingFollowsTheNoticesAndWakesTheProgramMeanwhile) {
  OpenQuietly();
  EXPECT_FALSE(engine_->IsSpeaking(true));
  engine_->Speak("um");
  const int id = client_->last_id();
  EXPECT_TRUE(engine_->IsSpeaking(true));
  client_->Notify(SpeechdNotice::kBegin, id);
  EXPECT_TRUE(engine_->IsSpeaking(false));
  // The wake-ups come from the two answers of true, whatever the argument was; the answer of false
  // before Speak woke nothing.
  EXPECT_EQ(wake_ups_, 2);
  // The end wakes the program too, from the service's thread: a wait whose
  // last wake-up was taken by a pump of messages still sees it.
  client_->Notify(SpeechdNotice::kEnd, id);
  EXPECT_EQ(wake_ups_, 3);
  EXPECT_FALSE(engine_->IsSpeaking(true));
  EXPECT_FALSE(engine_->IsSpeaking(false));
  // Answers of false do not wake the program, so the count stays at the one added by the end
  // notice.
  EXPECT_EQ(wake_ups_, 3);
}

// Speech lasts until the most recent id sent is finished; a cancel finishes it as well as an end
// does.
TEST_F(SpeechdEngineTest, SpeaksUntilTheLastQueuedTextEnds) {
  OpenQuietly();
  engine_->Speak("um");
  const int first = client_->last_id();
  engine_->Speak("dois");
  const int second = client_->last_id();
  client_->Notify(SpeechdNotice::kBegin, first);
  client_->Notify(SpeechdNotice::kEnd, first);
  EXPECT_TRUE(engine_->IsSpeaking(true));
  client_->Notify(SpeechdNotice::kBegin, second);
  client_->Notify(SpeechdNotice::kCancel, second);
  EXPECT_FALSE(engine_->IsSpeaking(true));
}

TEST_F(SpeechdEngineTest, AnEndThatOvertakesItsOwnSayIsNotLost) {
  OpenQuietly();
  // The hook runs inside the fake's Say, so the notices arrive before Speak has learned the id it
  // was given.
  client_->during_say = [this](int id) {
    client_->Notify(SpeechdNotice::kBegin, id);
    client_->Notify(SpeechdNotice::kEnd, id);
  };
  engine_->Speak("curto");
  EXPECT_FALSE(engine_->IsSpeaking(true));
  client_->during_say = nullptr;
  // A second Speak shows that the earlier early-arriving end did not leave the engine stuck in
  // either state.
  engine_->Speak("outro");
  EXPECT_TRUE(engine_->IsSpeaking(true));
}

TEST_F(SpeechdEngineTest, NoticesOfMessagesNeverSaidChangeNothing) {
  OpenQuietly();
  // Ids that were never returned by Say, including notices received before any Speak, leave the
  // state unchanged.
  client_->Notify(SpeechdNotice::kEnd, client_->last_id() + 5);
  client_->Notify(SpeechdNotice::kCancel, 3);
  engine_->Speak("um");
  EXPECT_TRUE(engine_->IsSpeaking(true));
  client_->Notify(SpeechdNotice::kEnd, client_->last_id());
  EXPECT_FALSE(engine_->IsSpeaking(true));
}

TEST_F(SpeechdEngineTest, RefusedTextIsNotWaitedFor) {
  OpenQuietly();
  client_->refuse_say = true;
  engine_->Speak("recusado");
  EXPECT_FALSE(engine_->IsSpeaking(true));
  // A refused text is not waited for, so IsSpeaking has no answer of true and nothing wakes the
  // program.
  EXPECT_EQ(wake_ups_, 0);
}

TEST_F(SpeechdEngineTest, ARefusedTextBeepsAndTheServiceKeepsSpeaking) {
  OpenQuietly();
  client_->refuse_say = true;
  engine_->Speak("recusado");
  EXPECT_EQ(beeps_, 1);
  EXPECT_FALSE(engine_->Lost());
  client_->refuse_say = false;
  engine_->Speak("aceito");
  EXPECT_TRUE(engine_->IsSpeaking(true));
  EXPECT_EQ(beeps_, 1);
}

TEST_F(SpeechdEngineTest, AServiceGoneOnATextIsDroppedWithoutABeep) {
  OpenQuietly();
  client_->refuse_say = true;
  // A refusal while the service no longer answers counts as losing it rather than as a refused
  // text.
  client_->alive = false;
  engine_->Speak("perdido");
  EXPECT_EQ(beeps_, 0);
  EXPECT_TRUE(engine_->Lost());
  EXPECT_FALSE(client_->connected());
  engine_->Speak("depois");
  engine_->Silence();
  EXPECT_FALSE(engine_->IsSpeaking(true));
  engine_->Close();
  // The single disconnect comes when the service is lost; the later Speak, Silence and Close send
  // nothing.
  EXPECT_THAT(RequestsSinceOpen(), ElementsAre("say:perdido", "disconnect"));
}

// A refused cancel while the service is dead also loses the service and disconnects the client.
TEST_F(SpeechdEngineTest, AServiceGoneOnSilenceIsDropped) {
  OpenQuietly();
  engine_->Speak("longo");
  client_->alive = false;
  client_->refuse_cancel = true;
  engine_->Silence();
  EXPECT_TRUE(engine_->Lost());
  EXPECT_FALSE(client_->connected());
}

TEST_F(SpeechdEngineTest, SilenceCancelsEverythingAndLateNoticesDoNotDisturbWhatFollows) {
  OpenQuietly();
  std::vector<int> ids;
  for (const char* text : {"um", "dois", "tres"}) {
    engine_->Speak(text);
    ids.push_back(client_->last_id());
  }
  client_->Notify(SpeechdNotice::kBegin, ids[0]);
  // The service reports the cut message at once; the queued ones come later.
  client_->during_cancel = [this, &ids] { client_->Notify(SpeechdNotice::kCancel, ids[0]); };
  engine_->Silence();
  EXPECT_FALSE(engine_->IsSpeaking(true));
  engine_->Speak("quatro");
  const int next = client_->last_id();
  client_->Notify(SpeechdNotice::kBegin, ids[1]);
  client_->Notify(SpeechdNotice::kCancel, ids[1]);
  client_->Notify(SpeechdNotice::kCancel, ids[2]);
  // The late notices for ids sent before Silence must not end the speech of "quatro"; only its own
  // end does.
  EXPECT_TRUE(engine_->IsSpeaking(true));
  client_->Notify(SpeechdNotice::kEnd, next);
  EXPECT_FALSE(engine_->IsSpeaking(true));
  // One "cancel" request covers all three queued texts.
  EXPECT_THAT(RequestsSinceOpen(), ElementsAre("say:um", "say:dois", "say:tres", "cancel", "say:quatro"));
}

TEST_F(SpeechdEngineTest, SilenceBeforeAnyNotice) {
  OpenQuietly();
  engine_->Speak("um");
  engine_->Silence();
  EXPECT_FALSE(engine_->IsSpeaking(true));
}

// Close asks once whether the service is alive; the end arriving during that check lets Close
// finish and disconnect.
TEST_F(SpeechdEngineTest, CloseWaitsForTheEndOfSpeech) {
  OpenQuietly();
  engine_->Speak("longo");
  const int id = client_->last_id();
  client_->during_alive = [this, id] { client_->Notify(SpeechdNotice::kEnd, id); };
  engine_->Close();
  EXPECT_EQ(client_->alive_asked, 1);
  EXPECT_THAT(RequestsSinceOpen(), ElementsAre("say:longo", "disconnect"));
}

TEST_F(SpeechdEngineTest, CloseGivesUpWhenTheServiceNoLongerAnswers) {
  OpenQuietly();
  engine_->Speak("longo");
  client_->alive = false;
  engine_->Close();
  EXPECT_FALSE(client_->connected());
  EXPECT_FALSE(engine_->IsSpeaking(true));
}

// The first check is answered while the fake is still alive, so polling continues; the second
// check, after alive is cleared, gives the service up.
TEST_F(SpeechdEngineTest, ServiceThatDiesMidSentenceIsNotWaitedForEver) {
  OpenQuietly();
  engine_->Speak("longo");
  const int id = client_->last_id();
  client_->Notify(SpeechdNotice::kBegin, id);
  int polls = 0;
  while (engine_->IsSpeaking(true) && polls < 1000) {
    ++polls;
    // Still answering: the checks go on and speech with them.
    if (polls == 60) client_->alive = false;
  }
  EXPECT_EQ(client_->alive_asked, 2);
  EXPECT_LT(polls, 200);
  EXPECT_FALSE(engine_->IsSpeaking(true));
  // Given up for good: the program speaks without it from now on.
  EXPECT_TRUE(engine_->Lost());
  EXPECT_FALSE(client_->connected());
}

// Each message gets 40 polls between its notices, and no alive check is made, so each notice must
// restart the count toward the check.
TEST_F(SpeechdEngineTest, NoticesPutOffTheCheck) {
  OpenQuietly();
  engine_->Speak("um");
  engine_->Speak("dois");
  const int last = client_->last_id();
  for (int id = last - 1; id <= last; ++id) {
    client_->Notify(SpeechdNotice::kBegin, id);
    for (int poll = 0; poll < 40; ++poll) ASSERT_TRUE(engine_->IsSpeaking(true));
    client_->Notify(SpeechdNotice::kEnd, id);
  }
  EXPECT_EQ(client_->alive_asked, 0);
  EXPECT_FALSE(engine_->IsSpeaking(true));
}

// Closing an engine that was never opened sends nothing; closing an idle open engine sends only
// the disconnect, with no alive check.
TEST_F(SpeechdEngineTest, CloseWhenSilentOrNeverOpened) {
  engine_->Close();
  EXPECT_THAT(client_->Requests(), IsEmpty());
  OpenQuietly();
  engine_->Close();
  EXPECT_EQ(client_->alive_asked, 0);
  EXPECT_THAT(RequestsSinceOpen(), ElementsAre("disconnect"));
}

TEST_F(SpeechdEngineTest, ObserverSeesEachNoticeAfterTheEngine) {
  std::vector<std::string> seen;
  // The observer calls IsSpeaking itself, which shows that the engine has already taken each
  // notice in before the observer hears of it.
  engine_->set_notice_observer([this, &seen](SpeechdNotice notice, int) {
    seen.push_back(notice == SpeechdNotice::kBegin ? "begin" : notice == SpeechdNotice::kEnd ? "end" : "cancel");
    seen.push_back(engine_->IsSpeaking(true) ? "speaking" : "silent");
  });
  OpenQuietly();
  engine_->Speak("um");
  client_->Notify(SpeechdNotice::kBegin, client_->last_id());
  client_->Notify(SpeechdNotice::kEnd, client_->last_id());
  EXPECT_THAT(seen, ElementsAre("begin", "speaking", "end", "silent"));
}

}  // namespace
}  // namespace pavodin
