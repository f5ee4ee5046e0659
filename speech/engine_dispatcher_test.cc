/*
 * Tests how type numbers map to slots and how the dispatcher forwards calls. Fake engines and the
 * loop write into one shared SpeechLog, so each test checks the exact order of calls, pumps and
 * delays.
 */
#include "speech/engine_dispatcher.h"

#include <gtest/gtest.h>

#include "speech/speech_settings.h"
#include "testing/speech_fakes.h"

namespace pavodin {
namespace {

class EngineDispatcherTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: log, loop, engines. So each one exists before the next
  // one receives its address.
  EngineDispatcherTest() : loop(&log), engines(&loop) {}

  // Plugs a fake engine in for `slot`; the dispatcher owns it.
  FakeSpeechEngine* Plug(EngineSlot slot) {
    auto engine = std::make_unique<FakeSpeechEngine>(&log);
    FakeSpeechEngine* raw = engine.get();
    engines.AddEngine(slot, std::move(engine));
    return raw;
  }

  SpeechLog log;
  RecordingMessageLoop loop;
  EngineDispatcher engines;
};

// Only 3, 5 and 54 name their own slots. Neighbours such as 6 and 53, as well as zero and negative
// numbers, all fall back to espeak.
TEST(EngineSlotTest, TypesSelectTheirEngineAndEveryOtherNumberTheDefault) {
  struct Case {
    int type;
    EngineSlot slot;
  } cases[] = {{3, EngineSlot::kPortugueseTts},    {5, EngineSlot::kSpeechDispatcher},
               {54, EngineSlot::kSpeechDispatcher}, {4, EngineSlot::kEspeak},
               {0, EngineSlot::kEspeak},            {1, EngineSlot::kEspeak},
               {2, EngineSlot::kEspeak},            {6, EngineSlot::kEspeak},
               {-3, EngineSlot::kEspeak},           {53, EngineSlot::kEspeak}};
  for (const Case& c : cases) EXPECT_EQ(EngineSlotOfType(c.type), c.slot) << c.type;
}

TEST_F(EngineDispatcherTest, TheSelectedSlotsEngineIsTheOneUsed) {
  FakeSpeechEngine* espeak = Plug(EngineSlot::kEspeak);
  FakeSpeechEngine* tts = Plug(EngineSlot::kPortugueseTts);
  ASSERT_TRUE(engines.EngineOpen(1, 2, 3, EngineSlot::kEspeak));
  EXPECT_EQ(espeak->opened_with, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(tts->opened_with.empty());
  engines.EngineSpeak("Ola");
  engines.EngineSilence();
  engines.EngineClose();
  // The single "pump" is EngineOpen's first speaking poll, which finds the engine quiet. The
  // opening itself adds nothing to the log.
  EXPECT_EQ(log, (SpeechLog{"pump", "engine:Ola", "silence", "close"}));
}

TEST_F(EngineDispatcherTest, OpeningWaitsUntilTheEngineHasFinishedItsGreeting) {
  FakeSpeechEngine* engine = Plug(EngineSlot::kSpeechDispatcher);
  engine->polls_after_open = 2;
  ASSERT_TRUE(engines.EngineOpen(0, 0, 0, EngineSlot::kSpeechDispatcher));
  // Two polls report speaking, and each one is followed by a 50 ms delay. The third poll ends the
  // wait, which gives three pumps.
  EXPECT_EQ(log, (SpeechLog{"pump", "delay:50", "pump", "delay:50", "pump"}));
  EXPECT_TRUE(engine->last_queued_only);
  EXPECT_FALSE(engines.EngineIsSpeaking(false));
}

TEST_F(EngineDispatcherTest, AFailedOpeningReturnsAtOnce) {
  FakeSpeechEngine* engine = Plug(EngineSlot::kSpeechDispatcher);
  engine->opens = false;
  engine->polls_after_open = 5;
  EXPECT_FALSE(engines.EngineOpen(0, 0, 0, EngineSlot::kSpeechDispatcher));
  // Open fails before any speaking poll, so the engine is never asked and the loop is never
  // pumped.
  EXPECT_EQ(engine->questions, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(EngineDispatcherTest, ATypeWithNoEngineDoesNotOpen) {
  Plug(EngineSlot::kPortugueseTts);
  EXPECT_FALSE(engines.EngineOpen(0, 0, 0, EngineSlot::kSpeechDispatcher));
  EXPECT_FALSE(engines.EngineIsSpeaking(false));
  engines.EngineSpeak("nada");  // nothing to forward to, and no harm done
  // This pump comes from EngineIsSpeaking. EngineOpen found no engine and returned before pumping.
  EXPECT_EQ(log, (SpeechLog{"pump"}));
}

TEST_F(EngineDispatcherTest, SpeakingIsAskedAfterPendingMessagesAreHandled) {
  FakeSpeechEngine* engine = Plug(EngineSlot::kPortugueseTts);
  ASSERT_TRUE(engines.EngineOpen(0, 0, 0, EngineSlot::kPortugueseTts));
  log.clear();
  engine->polls_per_text = 1;
  engines.EngineSpeak("a");
  EXPECT_TRUE(engines.EngineIsSpeaking(false));
  EXPECT_FALSE(engine->last_queued_only);
  // The pump comes after the speak because EngineIsSpeaking handles pending messages before it
  // asks the engine.
  EXPECT_EQ(log, (SpeechLog{"engine:a", "pump"}));
}

}  // namespace
}  // namespace pavodin
