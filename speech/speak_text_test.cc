/*
 * Drives SpeakText through a ProgramHarness whose fakes log each sound as a string (played file,
 * synthesized run, number read, click, pause), so each expectation is the exact sequence heard:
 * the walk without an engine case by case, then the engine path opened from a written
 * configuration.
 */
#include <gtest/gtest.h>

#include "speech/speaking.h"
#include "testing/program_harness.h"

namespace pavodin {
namespace {

class SpeakTextTest : public ::testing::Test {
 protected:
  SpeakTextTest() {
    h.speech->InitSpeech(0, "/prompts");
    h.said.clear();
    // Pauses go into the log, one entry for each run of sleeps.
    h.clock.on_sleep = [this](int ms) {
      // PauseUnlessKey sleeps in 50 ms steps, so consecutive sleeps are merged into the last pause
      // entry: a comma's 150 ms is three sleeps logged as one "pause:150".
      if (!h.said.empty() && h.said.back().rfind("pause:", 0) == 0) {
        h.said.back() = "pause:" + std::to_string(std::stoi(h.said.back().substr(6)) + ms);
      } else {
        h.said.push_back("pause:" + std::to_string(ms));
      }
    };
  }

  SpeechLog Speak(std::string_view text) {
    h.said.clear();
    h.speech->SpeakText(text);
    return h.said;
  }

  // Letter files by code.
  static std::string L(int code) { return "file:/letras/_" + std::to_string(code) + ".wav"; }

  ProgramHarness h;
};

TEST_F(SpeakTextTest, WalkWithoutAnEngine) {
  const std::string kZero = "file:/letras/_zero.wav";
  // Worked traces: "1234567" has seven digits and "12-34" a hyphen, so both are spelled; "====="
  // says four marks, and the fifth finds repeats at 4, past 3, so it clicks instead; "3,5" gets no
  // pause because no blank follows the comma; "1-2º" is not an amount, so its digits are spelled
  // and the sign, a byte above 127, starts a letter run.
  struct Case {
    std::string text;
    SpeechLog expected;
  } cases[] = {
      {"007", {kZero, kZero, "number:7"}},
      {"1234567", {L('1'), L('2'), L('3'), L('4'), L('5'), L('6'), L('7')}},
      {"123456", {"number:123456"}},
      {"12-34", {L('1'), L('2'), L('-'), L('3'), L('4')}},
      {"10 20", {"number:10", "number:20"}},
      {"-5", {"file:/letras/_MENOS.wav", "number:5"}},
      {"a - b", {"synth:[a ]", L('-'), "pause:150", "synth:[ b ]"}},
      {"--x", {L('-'), L('-'), "synth:[x ]"}},
      {"Bom dia, Maria.", {"synth:[Bom dia]", L(','), "pause:150", "synth:[ Maria]", L('.'), "pause:250"}},
      {"www.uol", {L('w'), L('w'), L('w'), L('.'), "synth:[uol ]"}},
      {"WwW.", {L('W'), L('w'), L('W'), L('.'), "pause:250"}},
      {"www", {"synth:[www ]"}},  // the appended blank joins the run: a word like any other
      {"guarda-chuva", {"synth:[guarda]", "synth:[chuva ]"}},
      {"=====", {L('='), L('='), L('='), L('='), "click"}},
      {"======", {L('='), L('='), L('='), L('='), "click", "click"}},
      {"http://x", {"synth:[http]", L(':'), L('/'), L('/'), "synth:[x ]"}},
      {"a:b", {"synth:[a]", L(':'), "pause:200", "synth:[b ]"}},
      {"(a); b", {L('('), "pause:200", "synth:[a]", L(')'), "pause:200", L(';'), "pause:200", "synth:[ b ]"}},
      {"3,5", {"number:3", L(','), "number:5"}},  // no blank after the comma: no pause
      {"a\tb", {"synth:[a]", "synth:[b ]"}},
      {"\r", {L(13)}},
      {"a\xE7\xE3o!", {"synth:[a\xE7\xE3o]", L('!')}},
      // Ordinals are said as ordinals; a code before the sign is still spelled.
      {"1\xBA andar", {"synth:[primeiro]", "synth:[ andar ]"}},
      {"21\xAA vez", {"synth:[vig\xE9sima primeira]", "synth:[ vez ]"}},
      {"007\xBA", {kZero, kZero, "synth:[s\xE9timo]"}},
      {"1-2\xBA", {L('1'), L('-'), L('2'), "synth:[\xBA ]"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Speak(c.text), c.expected) << c.text;
}

TEST_F(SpeakTextTest, LongRunsAreCutFor999Characters) {
  const SpeechLog said = Speak(std::string(1200, 'a'));
  ASSERT_EQ(said.size(), 1u);
  // With the appended blank the run is 1201 bytes; only the first 999 reach the voice, so the
  // blank is cut off too.
  EXPECT_EQ(said[0], "synth:[" + std::string(999, 'a') + "]");
}

TEST_F(SpeakTextTest, AKeyArrivingMidWalkStopsBeforeTheNextElementAndStaysQueued) {
  // The key arrives while the first run is synthesized; the walk's check at the top of the next
  // element stops all sound and returns, leaving the key queued.
  h.voice.on_speak = [this] { h.messages.Type("x"); };
  EXPECT_EQ(Speak("Bom dia, Maria."), SpeechLog{"synth:[Bom dia]"});
  EXPECT_GE(h.sound.stops, 1);
  EXPECT_EQ(h.console->NextKey(), 'x');
}

TEST_F(SpeakTextTest, AKeyDuringAPauseEndsIt) {
  h.sound.on_play = [this](const std::string& path) {
    // The sink is handed the bare path, hence the "file:" prefix stripped. The wait after the
    // comma's file sees the key and ends, and PauseUnlessKey then checks the key before its first
    // sleep.
    if (path == L(',').substr(5)) h.messages.Type("x");
  };
  EXPECT_EQ(Speak("a, b"), (SpeechLog{"synth:[a]", L(',')}));
  EXPECT_EQ(h.clock.slept_ms, 0);
}

TEST_F(SpeakTextTest, RecordedFilesAreFoundWhateverTheirLetterCase) {
  h.files.files["/letras/_ZERO.WAV"] = "RIFF";
  h.files.files["/letras/_menos.wav"] = "RIFF";
  // '-' followed by a digit takes the minus prompt, not the character file.
  EXPECT_EQ(Speak("0-1"), (SpeechLog{"file:/letras/_ZERO.WAV", "file:/letras/_menos.wav", "number:1"}));
}

class EngineSpeakTextTest : public SpeakTextTest {
 protected:
  EngineSpeakTextTest() {
    h.files.files["/cfg/KELDAM.INI"] =
        "[PAVODIN]\nDIRPAVODIN=/prompts\n[TRADUTOR]\nDIRLETRAS=/letras\nSAPI=Sim\n[SERVFALA]\nTIPOSAPI=5\n";
    auto engine = std::make_unique<FakeSpeechEngine>(&h.said);
    this->engine = engine.get();
    h.engines->AddEngine(EngineSlot::kSpeechDispatcher, std::move(engine));
    h.speech->InitSpeech(0, "/prompts");
    h.said.clear();
  }
  FakeSpeechEngine* engine;
};

TEST_F(EngineSpeakTextTest, TheWholeTextGoesToTheEngineUnlessAKeyWaits) {
  ASSERT_TRUE(h.speech->EngineActive());
  EXPECT_EQ(Speak("Bom dia, 007."), SpeechLog{"engine:Bom dia, 007."});

  // With a key waiting, the wait before handing over stops at once and the text is never given to
  // the engine; the key stays queued.
  h.messages.Type("x");
  EXPECT_EQ(Speak("Outro"), SpeechLog{});
  EXPECT_EQ(h.console->NextKey(), 'x');
}

TEST_F(EngineSpeakTextTest, ARecordedFileWaitsUntilTheEngineHasFinished) {
  engine->polls_per_text = 3;
  h.speech->SpeakText("Ola");
  // SpeakText returns while the engine still has three polls to go; the character's file waits for
  // pending speech, so it starts only after those polls.
  h.sound.on_play = [this](const std::string&) { EXPECT_EQ(engine->speaking_polls, 0); };
  h.speech->SpeakChar('a');
  EXPECT_EQ(h.said, (SpeechLog{"engine:Ola", L('a')}));
  EXPECT_FALSE(engine->last_queued_only);
}

TEST_F(EngineSpeakTextTest, AnEngineLostOnATextLeavesItAndWhatFollowsToTheProgramsOwnVoice) {
  engine->lose_on_speak = true;
  // The engine reports itself lost right after taking the text, so EngineInUse drops it and the
  // walk says the same text again with the voice.
  EXPECT_EQ(Speak("Bom dia"), (SpeechLog{"engine:Bom dia", "synth:[Bom dia ]"}));
  const int questions = engine->questions;
  EXPECT_EQ(Speak("Outro"), SpeechLog{"synth:[Outro ]"});
  EXPECT_FALSE(h.speech->EngineActive());
  // Nor is it asked whether it speaks.
  EXPECT_FALSE(h.speech->SpeechBusy());
  EXPECT_EQ(engine->questions, questions);
}

TEST(UpperCaseTextTest, LettersAndTheUpperHalf) {
  EXPECT_EQ(UpperCaseText("a\xE7\xE3o"), "A\xC7\xC3O");
  // 255 minus 32 is 223, a byte that itself stays as it is.
  EXPECT_EQ(UpperCaseText("\xFF"), "\xDF");
  EXPECT_EQ(UpperCaseText("Zz09-_\xDF\xB5"), "ZZ09-_\xDF\xB5");  // 223 and below stay
}

}  // namespace
}  // namespace pavodin
