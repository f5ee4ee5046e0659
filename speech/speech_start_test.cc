/*
 * Drives Speech start-up through a program harness whose fakes record the voice, sound output,
 * clock, screen and engines, with KELDAM.INI held in memory. The cases cover which speed level's
 * keys are read, the order of option loading around the voice start, the duration limits, where
 * the folders point, a voice that fails to start, and how the configured engine opens.
 */
#include <gtest/gtest.h>

#include "speech/speaking.h"
#include "testing/program_harness.h"

namespace pavodin {
namespace {

class SpeechStartTest : public ::testing::Test {
 protected:
  void Ini(const std::string& text) { h.files.files["/cfg/KELDAM.INI"] = text; }
  ProgramHarness h;
};

TEST_F(SpeechStartTest, TheSpeedLevelChoosesTheSynthKeys) {
  struct Case {
    const char* velocidade;  // nullptr: absent
    const char* base;
  } cases[] = {{nullptr, "tres"}, {"0", "tres"}, {"6", "tres"}, {"x", "tres"}, {"2", "dois"}};
  for (const Case& c : cases) {
    // Each case builds its own harness, shadowing the fixture's, so a started voice or a read
    // setting cannot carry over.
    ProgramHarness h;
    std::string ini = "[SINTETIZADOR]\nDIFONES2=dois\nDIFONES3=tres\nPAUSAVIRG3=abc\nPAUSAVIRG2=90\n";
    if (c.velocidade) ini += std::string("[TRADUTOR]\nVELOCIDADE=") + c.velocidade + "\n";
    h.files.files["/cfg/KELDAM.INI"] = ini;
    h.speech->InitSpeech(0, "");
    EXPECT_EQ(h.voice.base_name, c.base) << (c.velocidade ? c.velocidade : "absent");
    // PAUSAVIRG3=abc falls back to 150 while level 2's 90 is taken, so the pause proves which
    // level was loaded.
    EXPECT_EQ(h.speech->CommaPause(), std::string(c.base) == "dois" ? 90 : 150);
  }
}

TEST_F(SpeechStartTest, OptionsAreSetBeforeAndAgainAfterTheVoiceStarts) {
  Ini("[SINTETIZADOR]\nDIFONES4=vozfeminina\nCORTEFON4=7x\nSOBRAFON4=7x\nINTERPAL4=30\n"
      "CORTAFALA4=Sim\nRAPIDINHO4=1\nPAUSAPONTO4=400\nPAUSADOISPONTOS4=\n");
  h.speech->InitSpeech(4, "");
  EXPECT_EQ(h.voice.base_name, "vozfemin");
  // Two identical timing calls but one DifInit: the options are applied before the voice starts
  // and again after it.
  EXPECT_EQ(h.voice.timings, (std::vector<std::vector<int>>{{7, 0, 30}, {7, 0, 30}}));
  EXPECT_EQ(h.voice.inits, 1);
  EXPECT_TRUE(h.sound.cut_speech);
  EXPECT_TRUE(h.sound.speed_up);
  EXPECT_EQ(h.speech->FullStopPause(), 400);
  EXPECT_EQ(h.speech->CommaPause(), 150);
  EXPECT_EQ(h.speech->ColonPause(), 200);
}

TEST_F(SpeechStartTest, DurationsBeyondAFewSecondsOrBelowZeroAreBroughtIntoRange) {
  // INTERPAL3=2147483647 was 54 hours of silence after every word.
  Ini("[SINTETIZADOR]\nDIFONES3=voz\nCORTEFON3=-2147483648\nSOBRAFON3=99999999\n"
      "INTERPAL3=2147483647\nPAUSAPONTO3=2147483647\nPAUSAVIRG3=-5\nPAUSADOISPONTOS3=3001\n");
  h.speech->InitSpeech(3, "");
  const int most = 3 * 11025;
  // CORTEFON at INT_MIN clamps to 0; SOBRAFON and INTERPAL clamp to three seconds of samples,
  // 33,075.
  EXPECT_EQ(h.voice.timings.back(), (std::vector<int>{0, most, most}));
  EXPECT_EQ(h.speech->FullStopPause(), 3000);
  // A negative PAUSAVIRG clamps to 0, and 3001 ms, one above the limit, becomes 3000.
  EXPECT_EQ(h.speech->CommaPause(), 0);
  EXPECT_EQ(h.speech->ColonPause(), 3000);
}

TEST_F(SpeechStartTest, AFullStopPauseOfHoursLastsSecondsAndAKeyEndsIt) {
  Ini("[TRADUTOR]\nDIRLETRAS=/letras\n[SINTETIZADOR]\nDIFONES3=voz\nPAUSAPONTO3=2147483647\n");
  h.speech->InitSpeech(3, "");
  h.speech->SpeakText("Sim. Sim");
  // The full stop between the two words sleeps only the clamped 3000 ms.
  EXPECT_EQ(h.clock.slept_ms, 3000);

  h.clock.slept_ms = 0;
  // A key typed once 200 ms have been slept ends the pause there, and the key is still queued for
  // the program afterwards.
  h.clock.on_sleep = [this](int) {
    if (h.clock.slept_ms == 200) h.messages.Type("x");
  };
  h.speech->SpeakText("Sim. Sim");
  EXPECT_EQ(h.clock.slept_ms, 200);
  EXPECT_EQ(h.console->NextKey(), 'x');
}

TEST_F(SpeechStartTest, FoldersAreConfiguredPathsOnThisSystem) {
  struct Case {
    const char* ini;
    const char* prompts_setting;
    const char* prompts, *letters;
  } cases[] = {
      {"[TRADUTOR]\nDIRLETRAS=d:\\letras\n", "c:\\tarmil\\som\\pavodin", "/data/som/pavodin/", "/letras/"},
      {"[KELDAM]\nPGMKELDAM=c:\\tarmil\n[PAVODIN]\nDIRPAVODIN=@\\som\\pv\\\n", nullptr, "/data/som/pv/",
       "/data/som/letras/"},
      {"[PAVODIN]\nDIRPAVODIN=@\\pv\n", nullptr, "/start/pv/", "/data/som/letras/"},
      {"[TRADUTOR]\nDIRLETRAS=\n", "", "", ""},
  };
  for (const Case& c : cases) {
    ProgramHarness h;
    h.files.files["/cfg/KELDAM.INI"] = c.ini;
    // With no setting given, the prompts folder comes from [PAVODIN] DIRPAVODIN as the program
    // would read it; the expectations show '@' mapping under /data when [KELDAM] PGMKELDAM is set
    // and under /start otherwise.
    const std::string prompts =
        c.prompts_setting ? c.prompts_setting : h.config.ReadSuiteSetting("PAVODIN", "DIRPAVODIN");
    h.speech->InitSpeech(0, prompts);
    EXPECT_EQ(h.speech->PromptsDir(), c.prompts) << c.ini;
    EXPECT_EQ(h.speech->LettersDir(), c.letters) << c.ini;
  }
}

TEST_F(SpeechStartTest, AFileInTheStartingDirectoryOnlyGivesValuesButNotTheLettersFolder) {
  h.files.files.erase("/cfg/KELDAM.INI");
  h.files.files["/start/KELDAM.INI"] =
      "[TRADUTOR]\nVELOCIDADE=2\nDIRLETRAS=/outras\n[SINTETIZADOR]\nDIFONES2=local\n";
  h.speech->InitSpeech(0, "");
  EXPECT_EQ(h.voice.base_name, "local");
  // The starting directory's file gives the speed and the database, but DIRLETRAS is read only
  // from the configuration directory, so the default folder applies.
  EXPECT_EQ(h.speech->LettersDir(), "/data/som/letras/");
  EXPECT_EQ(h.speech->StartDir(), "/start");
}

TEST_F(SpeechStartTest, AVoiceThatCannotStartEndsTheProgramAfterEnter) {
  Ini("[SINTETIZADOR]\nDIFONES3=falta\n");
  h.voice.init_code = 2;
  h.messages.TypeWhenWaiting("\r");
  bool ended = false;
  try {
    h.speech->InitSpeech(0, "");
  } catch (const ProgramEnd& end) {
    ended = true;
    EXPECT_EQ(end.exit_code, 0);
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(h.Row(1), "Erro de inicializa\xE7\xE3o: 2");
  EXPECT_EQ(h.Row(2), "Banco de dados de voz: falta");
  EXPECT_EQ(h.voice.dones, 1);
  // Empty means the Enter typed for the wait was consumed by the read before the console closed.
  EXPECT_EQ(h.messages.typed_when_waiting.size(), 0u);  // the Enter was read
}

TEST_F(SpeechStartTest, TheConfiguredEngineOpensWithTheRateRule) {
  struct Case {
    const char* sapi;
    const char* servfala;
    EngineSlot plugged;  // the slot a fake engine is plugged into
    bool active;
    std::vector<int> opened_with;  // voice, rate, pitch
  } cases[] = {
      {"Sim", "VOZ=2\nTOM=5\nVELOCIDADE=15\n", EngineSlot::kEspeak, true, {2, 0, 5}},  // no type: the default engine
      {"1", "TIPOSAPI=4\nVELOCIDADE=150\n", EngineSlot::kEspeak, true, {0, 150, 0}},
      {"x", "TIPOSAPI=6\nVELOCIDADE=8\n", EngineSlot::kEspeak, true, {0, 8, 0}},
      {"S", "TIPOSAPI=3\n", EngineSlot::kPortugueseTts, true, {0, 0, 0}},
      {"S", "TIPOSAPI=5\n", EngineSlot::kPortugueseTts, false, {}},  // no SAPI 5 engine built in
      {"Nao", "TIPOSAPI=3\n", EngineSlot::kPortugueseTts, false, {}},
      {"", "TIPOSAPI=3\n", EngineSlot::kPortugueseTts, false, {}},
  };
  for (const Case& c : cases) {
    ProgramHarness h;
    h.files.files["/cfg/KELDAM.INI"] = std::string("[TRADUTOR]\nSAPI=") + c.sapi + "\n[SERVFALA]\n" + c.servfala;
    auto engine = std::make_unique<FakeSpeechEngine>(&h.said);
    FakeSpeechEngine* raw = engine.get();
    // The fake sits in one slot only; a type that selects another slot, like 5, leaves the engine
    // closed and opened_with empty.
    h.engines->AddEngine(c.plugged, std::move(engine));
    h.speech->InitSpeech(0, "");
    EXPECT_EQ(h.speech->EngineActive(), c.active) << c.servfala;
    EXPECT_EQ(raw->opened_with, c.opened_with) << c.servfala;
  }
}

TEST_F(SpeechStartTest, WithoutAnEngineTextsAreWalked) {
  Ini("[TRADUTOR]\nSAPI=Sim\n[SERVFALA]\nTIPOSAPI=5\n");
  h.speech->InitSpeech(0, "");
  EXPECT_FALSE(h.speech->EngineActive());
  EXPECT_EQ(h.speech->ConfiguredEngine(), EngineSlot::kSpeechDispatcher);
  h.said.clear();
  h.speech->SpeakText("Ola");
  // With the engine configured but not open, the text goes to the diphone synthesizer.
  EXPECT_EQ(h.said, SpeechLog{"synth:[Ola ]"});
}

}  // namespace
}  // namespace pavodin
