/*
 * Checks the speaking operations against ProgramHarness fakes: the folder each prompt and
 * character comes from, how every wait polls and gives way to a key, the beep and click images and
 * the header layout, key reading with its echo, and the engine path that EngineRig opens from a
 * written configuration for several engine types.
 */
#include "speech/speaking.h"

#include <gtest/gtest.h>

#include "testing/wave_test_host.h"
#include "testing/program_harness.h"

namespace pavodin {
namespace {

class SpeakingTest : public ::testing::Test {
 protected:
  SpeakingTest() {
    h.speech->InitSpeech(0, "/prompts");
    h.said.clear();
  }
  bool WakeUpPosted() const {
    for (const Message& m : h.messages.queue)
      if (m.kind == MessageKind::kWakeUp && m.code == kStopSpeechWakeUp) return true;
    return false;
  }
  ProgramHarness h;
};

TEST_F(SpeakingTest, PromptsComeFromTheirFolders) {
  h.voice.letters_dir = "/voz/letras/";  // characters are the voice's letter files
  h.speech->PlayPrompt("PVOK");
  h.speech->PlayPrompt("_zero");
  h.speech->PlayPrompt("");
  h.speech->SpeakChar('A');
  // "_zero" goes to the letters folder for its leading underscore, the empty name plays nothing,
  // and 'A' is played as code 65 from the voice's own letters folder.
  EXPECT_EQ(h.said, (SpeechLog{"file:/prompts/PVOK.wav", "file:/letras/_zero.wav", "file:/voz/letras/_65.wav"}));

  h.files.files["/prompts/pvok.WAV"] = MakeWave(1, 11025, 8, "abc");
  h.files.files["/letras/_de.wav"] = MakeWave(1, 11025, 8, "abc");
  EXPECT_TRUE(h.speech->PromptExists("PVOK"));
  EXPECT_TRUE(h.speech->PromptExists("_DE"));
  // Without the underscore the name is looked for in the prompts folder, where only the "pvok"
  // file lies.
  EXPECT_FALSE(h.speech->PromptExists("de"));  // not in the prompts folder
  EXPECT_FALSE(h.speech->PromptExists(""));
}

TEST_F(SpeakingTest, SpellingStopsBeforeACharacterWhenAKeyWaits) {
  h.sound.on_play = [this](const std::string& path) {
    // The key typed while 'b' sounds ends that wait, and SpellText checks for it before 'c'.
    if (path == "/letras/_98.wav") h.messages.Type("k");
  };
  h.speech->SpellText("abc");
  EXPECT_EQ(h.said, (SpeechLog{"file:/letras/_97.wav", "file:/letras/_98.wav"}));
  EXPECT_EQ(h.console->NextKey(), 'k');
}

TEST_F(SpeakingTest, WaitsLastUntilTheSoundHasEnded) {
  h.sound.polls_per_sound = 3;
  h.speech->SpeakChar('a');
  EXPECT_EQ(h.sound.busy_polls, 0);  // every poll answered: the file has ended
  EXPECT_FALSE(h.speech->SpeechBusy());
}

TEST_F(SpeakingTest, AKeyStopsTheSoundPostsTheWakeUpAndStaysQueued) {
  // The sound would stay busy for 1000 polls, but the key typed as it starts stops it on the first
  // poll, leaving no busy polls.
  h.sound.polls_per_sound = 1000;
  h.sound.on_play = [this](const std::string&) { h.messages.Type("q"); };
  h.speech->SpeakChar('a');
  EXPECT_EQ(h.sound.stops, 1);
  EXPECT_EQ(h.sound.busy_polls, 0);
  EXPECT_TRUE(WakeUpPosted());
  EXPECT_EQ(h.console->NextKey(), 'q');
}

TEST_F(SpeakingTest, BeepDrainsTheKeysFirst) {
  h.messages.Type("abc");
  h.speech->PlayBeep();
  EXPECT_EQ(h.said, SpeechLog{"beep"});
  EXPECT_FALSE(h.console->KeyAvailable());
  // 44 header bytes plus 512 samples.
  EXPECT_EQ(h.sound.images.back().size(), 44u + 512u);
}

TEST_F(SpeakingTest, TheClickIsNeverCompressed) {
  h.sound.cut_speech = true;
  h.speech->PlayRepeatClick();
  ASSERT_EQ(h.said, SpeechLog{"click"});
  // The harness still compresses speech, yet the click was played uncompressed.
  EXPECT_FALSE(h.sound.cut_when_played.back());
  EXPECT_TRUE(h.sound.cut_speech);  // the configuration is untouched
  const std::vector<uint8_t>& click = h.sound.images.back();
  EXPECT_EQ(click[22], 1);                       // mono
  EXPECT_EQ(click[24] | click[25] << 8, 11025);  // samples per second
  EXPECT_EQ(click[34], 8);                       // bits
}

TEST(BuildWaveHeaderTest, LayoutWithBlockAlignmentAlwaysOne) {
  uint8_t header[44];
  BuildWaveHeader(header, 1000, 22050, 16, 2);
  auto u32 = [&](int at) { return header[at] | header[at + 1] << 8 | header[at + 2] << 16 | header[at + 3] << 24; };
  auto u16 = [&](int at) { return header[at] | header[at + 1] << 8; };
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 4), "RIFF");
  // The RIFF size is the data plus the remaining 36 header bytes: 1000 + 36 = 1036.
  EXPECT_EQ(u32(4), 1036);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(16), 16);
  EXPECT_EQ(u16(20), 1);
  EXPECT_EQ(u16(22), 2);
  EXPECT_EQ(u32(24), 22050);
  EXPECT_EQ(u32(28), 22050 * 2 * 2);
  EXPECT_EQ(u16(32), 1);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 36, 4), "data");
  EXPECT_EQ(u32(40), 1000);
}

TEST_F(SpeakingTest, ReadKeySpokenEchoesAndAnswersF8ItselfThenReadsOn) {
  struct Case {
    std::string keys;
    uint8_t key, extended;
    SpeechLog said;
    std::string written;
  } cases[] = {
      {"a", 'a', ' ', {"file:/letras/_97.wav"}, "a"},
      {std::string("\0;", 2), 0, 59, {}, ""},                          // F1: no echo
      {std::string("\0Bx", 3), 'x', ' ', {"time", "file:/letras/_120.wav"}, "x"},
      {std::string("\0\x10g", 3), 'g', 16, {"file:/letras/_103.wav"}, "g"},  // the next byte replaces the zero
      {"\x1b", 27, ' ', {}, ""},                                       // control keys are not echoed
      {"\xDE", 222, ' ', {}, ""},
      {"\xE7", 0xE7, ' ', {"file:/letras/_231.wav"}, "\xE7"},
  };
  for (const Case& c : cases) {
    // A fresh harness per case keeps keys left over from one case out of the next. Traces: "\0;"
    // reads extended 59, not F8 and below 32, so nothing is said; "\0Bx" reads 66 (F8), says the
    // time, then loops and reads 'x'; 222 is never echoed.
    ProgramHarness h;
    h.speech->InitSpeech(0, "/prompts");
    h.said.clear();
    h.messages.Type(c.keys);
    uint8_t key = 1, extended = 1;
    h.speech->ReadKeySpoken(&key, &extended);
    EXPECT_EQ(key, c.key) << c.keys;
    EXPECT_EQ(extended, c.extended) << c.keys;
    EXPECT_EQ(h.said, c.said) << c.keys;
    EXPECT_EQ(h.Row(1), c.written) << c.keys;
  }
}

TEST_F(SpeakingTest, ReadKeyEchoSaysTheByteAndWritesNothing) {
  h.messages.Type("s");
  EXPECT_EQ(h.speech->ReadKeyEcho(), 's');
  EXPECT_EQ(h.said, SpeechLog{"file:/letras/_115.wav"});
  EXPECT_EQ(h.Row(1), "");
}

TEST_F(SpeakingTest, PauseUnlessKeyWaitsWholeStepsAndAKeyEndsIt) {
  h.speech->PauseUnlessKey(120);
  // 120 / 50 gives two whole steps, 100 ms; then 49 / 50 gives none, and a waiting key ends the
  // third call before its first sleep.
  EXPECT_EQ(h.clock.slept_ms, 100);
  h.speech->PauseUnlessKey(49);
  EXPECT_EQ(h.clock.slept_ms, 100);
  h.messages.Type("x");
  h.speech->PauseUnlessKey(1000);
  EXPECT_EQ(h.clock.slept_ms, 100);
}

TEST_F(SpeakingTest, TimeAndDateComeFromRecordedReading) {
  h.speech->speakCurrentTime();
  h.speech->speakCurrentDate();
  EXPECT_EQ(h.said, (SpeechLog{"time", "date"}));
}

// The program with a fake engine of `type` opened.
struct EngineRig {
  void Open(int type) {
    // The type goes into TIPOSAPI, and the fake engine is registered under the slot that type maps
    // to, before InitSpeech opens it.
    h.files.files["/cfg/KELDAM.INI"] =
        "[TRADUTOR]\nDIRLETRAS=/letras\nSAPI=S\n[SERVFALA]\nTIPOSAPI=" + std::to_string(type) + "\n";
    auto engine = std::make_unique<FakeSpeechEngine>(&h.said);
    this->engine = engine.get();
    h.engines->AddEngine(EngineSlotOfType(type), std::move(engine));
    h.speech->InitSpeech(0, "");
    ASSERT_TRUE(h.speech->EngineActive());
    EXPECT_EQ(h.speech->ConfiguredEngine(), EngineSlotOfType(type));
  }
  ProgramHarness h;
  FakeSpeechEngine* engine = nullptr;
};

class EngineSpeakingTest : public ::testing::Test, public EngineRig {};

TEST_F(EngineSpeakingTest, StopSilencesASpeakingEngineAndAlwaysTheTextToSpeech) {
  Open(5);
  // A quiet engine is not silenced; after "Ola", which keeps it speaking for ten polls, the same
  // call silences it.
  h.speech->StopSpeech();  // quiet engine: left alone
  engine->polls_per_text = 10;
  h.speech->SpeakText("Ola");
  h.speech->StopSpeech();
  EXPECT_EQ(h.said, (SpeechLog{"engine:Ola", "silence"}));

  EngineRig tts;
  tts.Open(3);
  tts.h.speech->StopSpeech();  // may hold text it has not begun to sound
  EXPECT_EQ(tts.h.said, SpeechLog{"silence"});
}

TEST_F(EngineSpeakingTest, EveryPollAsksTheEngineEvenWhileTheWaveSounds) {
  // An engine playing through the wave player tops it up when asked.
  Open(4);
  h.sound.busy_polls = 3;
  const int before = engine->questions;
  // The wave player still sounds on both polls, yet each poll also asks the engine.
  EXPECT_TRUE(h.speech->SpeechBusy());
  EXPECT_TRUE(h.speech->SpeechBusy());
  EXPECT_EQ(engine->questions, before + 2);
  EXPECT_FALSE(engine->last_queued_only);
}

TEST_F(EngineSpeakingTest, TheEngineIsAskedAfterThePlayerHasPumpedTheMessages) {
  // The player's question pumps the messages; an engine's wake-up posted
  // before it would be gone when the program then waits for a message.
  Open(5);
  std::vector<std::string> order;
  h.sound.on_poll = [&order] { order.push_back("wave"); };
  engine->on_poll = [&order] { order.push_back("engine"); };
  h.sound.busy_polls = 1;
  engine->speaking_polls = 1;
  EXPECT_TRUE(h.speech->SpeechBusy());
  EXPECT_FALSE(h.speech->SpeechBusy());
  // Each poll asks the player before the engine, and the second finds both silent.
  EXPECT_EQ(order, (std::vector<std::string>{"wave", "engine", "wave", "engine"}));
}

TEST_F(EngineSpeakingTest, FinishWaitsClosesTheEngineAndTheVoice) {
  Open(54);
  engine->polls_per_text = 4;
  h.speech->SpeakText("fim");
  h.speech->FinishSpeech();
  // FinishSpeech waited through all four polls before closing.
  EXPECT_EQ(engine->speaking_polls, 0);
  EXPECT_EQ(h.said, (SpeechLog{"engine:fim", "close"}));
  EXPECT_FALSE(h.speech->EngineActive());
  EXPECT_EQ(h.voice.dones, 1);
}

}  // namespace
}  // namespace pavodin
