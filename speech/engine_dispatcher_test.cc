#include "speech/engine_dispatcher.h"

#include <gtest/gtest.h>

#include "testing/speech_fakes.h"

namespace pavodin {
namespace {

class EngineDispatcherTest : public ::testing::Test {
 protected:
  EngineDispatcherTest()
      : engines(EngineHost{[this] { log.push_back("pump"); },
                           [this](int ms) { log.push_back("delay:" + std::to_string(ms)); }}) {}

  // Plugs a fake engine in for `type`; the dispatcher owns it.
  FakeSpeechEngine* Plug(int type) {
    auto engine = std::make_unique<FakeSpeechEngine>(&log);
    FakeSpeechEngine* raw = engine.get();
    engines.AddEngine(type, std::move(engine));
    return raw;
  }

  SpeechLog log;
  EngineDispatcher engines;
};

TEST_F(EngineDispatcherTest, TypesSelectTheirEngineAndEveryOtherNumberTheDefault) {
  struct Case {
    int type, slot;
  } cases[] = {{3, 3}, {5, 5}, {54, 54}, {4, 4}, {0, 4}, {1, 4}, {2, 4}, {6, 4}, {-3, 4}, {53, 4}};
  for (const Case& c : cases) EXPECT_EQ(EngineDispatcher::EngineSlot(c.type), c.slot) << c.type;

  FakeSpeechEngine* sapi4 = Plug(4);
  FakeSpeechEngine* tts = Plug(3);
  EXPECT_EQ(engines.EngineKind(), 4);
  ASSERT_TRUE(engines.EngineOpen(1, 2, 3, 0));
  EXPECT_EQ(engines.EngineKind(), 0);
  EXPECT_EQ(sapi4->opened_with, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(tts->opened_with.empty());
  engines.EngineSpeak("Ola");
  engines.EngineSilence();
  engines.EngineClose();
  EXPECT_EQ(log, (SpeechLog{"pump", "engine:Ola", "silence", "close"}));
}

TEST_F(EngineDispatcherTest, OpeningWaitsUntilTheEngineHasFinishedItsGreeting) {
  FakeSpeechEngine* engine = Plug(5);
  engine->polls_after_open = 2;
  ASSERT_TRUE(engines.EngineOpen(0, 0, 0, 5));
  EXPECT_EQ(log, (SpeechLog{"pump", "delay:50", "pump", "delay:50", "pump"}));
  EXPECT_TRUE(engine->last_queued_only);
  EXPECT_FALSE(engines.EngineIsSpeaking(false));
}

TEST_F(EngineDispatcherTest, AFailedOpeningReturnsAtOnce) {
  FakeSpeechEngine* engine = Plug(54);
  engine->opens = false;
  engine->polls_after_open = 5;
  EXPECT_FALSE(engines.EngineOpen(0, 0, 0, 54));
  EXPECT_EQ(engine->questions, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(EngineDispatcherTest, ATypeWithNoEngineDoesNotOpen) {
  Plug(3);
  EXPECT_FALSE(engines.EngineOpen(0, 0, 0, 5));
  EXPECT_FALSE(engines.EngineIsSpeaking(false));
  engines.EngineSpeak("nada");  // nothing to forward to, and no harm done
  EXPECT_EQ(log, (SpeechLog{"pump"}));
}

TEST_F(EngineDispatcherTest, SpeakingIsAskedAfterPendingMessagesAreHandled) {
  FakeSpeechEngine* engine = Plug(3);
  ASSERT_TRUE(engines.EngineOpen(0, 0, 0, 3));
  log.clear();
  engine->polls_per_text = 1;
  engines.EngineSpeak("a");
  EXPECT_TRUE(engines.EngineIsSpeaking(false));
  EXPECT_FALSE(engine->last_queued_only);
  EXPECT_EQ(log, (SpeechLog{"engine:a", "pump"}));
}

}  // namespace
}  // namespace pavodin
