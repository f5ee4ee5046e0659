/*
 * Checks the settings readers against an in-memory KELDAM.INI or a plain key map: the speed
 * choice, per-level synthesizer options, the duration limits, database detection and the engine
 * choice with its rate rule. Each case rewrites the whole file through Ini, so earlier cases leave
 * nothing behind.
 */
#include "speech/speech_settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace pavodin {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  // Replaces the configuration file's whole text; an empty text leaves every key absent.
  void Ini(const std::string& text) { files.files["/cfg/KELDAM.INI"] = text; }
  MemoryFileSystem files;
  SuiteConfig config{&files, SuitePaths{"/cfg", "/data", "/start", "/home/ana/.config/pavodin"}};
};

TEST_F(SettingsFileTest, SpeedComesFromTheCallerOrTheConfigurationAndDefaultsTo3) {
  struct Case {
    const char* velocidade;  // nullptr: key absent
    int asked;
    int speed;
  } cases[] = {
      {nullptr, 0, 3}, {"0", 0, 3}, {"6", 0, 3}, {"x", 0, 3}, {"-2", 0, 3},
      {"2", 0, 2},     {"5", 0, 5}, {"4x", 0, 4}, {"2", 1, 1}, {"2", 9, 3},
  };
  for (const Case& c : cases) {
    Ini(c.velocidade ? std::string("[TRADUTOR]\nVELOCIDADE=") + c.velocidade + "\n" : "");
    // The last two cases show an asked speed overriding the file: 1 is kept, while 9 is out of
    // range and becomes 3 rather than the file's 2.
    EXPECT_EQ(ChooseSpeed(c.asked, &config), c.speed) << (c.velocidade ? c.velocidade : "absent");
  }
}

TEST_F(SettingsFileTest, SynthOptionsOfOneSpeedLevel) {
  Ini("[SINTETIZADOR]\n"
      "DIFONES2=vozmasculina\nCORTEFON2=7x\nSOBRAFON2=7x\nINTERPAL2=12\n"
      "CORTAFALA2=Sim\nRAPIDINHO2=nao\nPAUSAPONTO2=300\nPAUSAVIRG2=abc\n"
      "DIFONES3=outra\n");
  const SynthOptions two = ReadSynthOptions(&config, 2);
  // Twelve letters cut to the first eight.
  EXPECT_EQ(two.base_name, "vozmascu");
  EXPECT_EQ(two.cut, 7);
  // SOBRAFON shares CORTEFON's "7x" but is read only as a whole number, so it falls to 0 while cut
  // keeps 7.
  EXPECT_EQ(two.keep, 0);
  EXPECT_EQ(two.gap, 12);
  EXPECT_TRUE(two.cut_speech);
  EXPECT_FALSE(two.speed_up);
  EXPECT_EQ(two.full_stop_pause, 300);
  // PAUSAVIRG2=abc is not a number, so the 150 ms default stands; PAUSADOISPONTOS2 is absent and
  // keeps 200.
  EXPECT_EQ(two.comma_pause, 150);
  EXPECT_EQ(two.colon_pause, 200);

  // Level 3 sees only DIFONES3: the keys of level 2 never leak into it.
  const SynthOptions three = ReadSynthOptions(&config, 3);
  EXPECT_EQ(three.base_name, "outra");
  EXPECT_EQ(three.cut, 0);
  EXPECT_FALSE(three.cut_speech);
  EXPECT_EQ(three.full_stop_pause, 250);
}

TEST(DurationSetting, NegativeIsNoneAndTooLongIsTheLongest) {
  struct Case {
    int value, want;
  } cases[] = {{-1, 0}, {INT_MIN, 0}, {0, 0}, {2999, 2999}, {3000, 3000}, {3001, 3000}, {INT_MAX, 3000}};
  for (const Case& c : cases) EXPECT_EQ(DurationSetting(c.value, 3000), c.want) << c.value;
}

TEST(SynthOptionsFromAReader, ToolsGetTheSameNumbersAndLimits) {
  const std::map<std::string, std::string> keys = {
      {"INTERPAL2", "2147483647"}, {"PAUSAVIRG2", "abc"}, {"PAUSAPONTO2", "100000"},
      {"CORTEFON2", "-400"},       {"SOBRAFON2", "7x"}};
  const SynthOptions o = ReadSynthOptions(
      [&keys](const std::string& key) {
        const auto it = keys.find(key);
        return it == keys.end() ? std::string() : it->second;
      },
      2);
  // INT_MAX samples and 100000 ms are clamped to the longest allowed, 33,075 samples and 3,000 ms;
  // a cut of -400 clamps to 0.
  EXPECT_EQ(o.gap, kLongestSynthSamples);
  EXPECT_EQ(o.comma_pause, 150);
  EXPECT_EQ(o.full_stop_pause, kLongestPauseMs);
  EXPECT_EQ(o.cut, 0);
  EXPECT_EQ(o.keep, 0);
}

TEST_F(SettingsFileTest, ADiphoneDatabaseIsConfiguredWhenAnySpeedNamesOne) {
  EXPECT_FALSE(DiphoneDatabaseConfigured(&config));
  // An empty DIFONES3 does not count, and other keys without a DIFONES do not either.
  Ini("[SINTETIZADOR]\nDIFONES3=\nCORTEFON1=3\n");
  EXPECT_FALSE(DiphoneDatabaseConfigured(&config));
  Ini("[SINTETIZADOR]\nDIFONES5=voz\n");
  EXPECT_TRUE(DiphoneDatabaseConfigured(&config));
}

TEST_F(SettingsFileTest, EngineChoiceAndTheRateRule) {
  struct Case {
    const char* servfala;  // lines of [SERVFALA]
    const char* sapi;
    bool wanted;
    int rate;
    EngineSlot slot;
  } cases[] = {
      {"VELOCIDADE=15\n", "Sim", true, 0, EngineSlot::kEspeak},  // no type: 0, the default engine, rate cut
      {"TIPOSAPI=4\nVELOCIDADE=150\n", "1", true, 150, EngineSlot::kEspeak},
      {"TIPOSAPI=5\nVELOCIDADE=10\n", "x", true, 10, EngineSlot::kSpeechDispatcher},
      {"TIPOSAPI=54\nVELOCIDADE=11\n", "s", true, 0, EngineSlot::kSpeechDispatcher},
      {"TIPOSAPI=3x\nVELOCIDADE=-5\n", "S", true, -5, EngineSlot::kPortugueseTts},
      {"TIPOSAPI=5\n", "N", false, 0, EngineSlot::kEspeak},
      {"TIPOSAPI=5\n", "nao", false, 0, EngineSlot::kEspeak},
      {"TIPOSAPI=5\n", "", false, 0, EngineSlot::kEspeak},
  };
  for (const Case& c : cases) {
    // VOZ and TOM are fixed at 2 and 7 in every case; cases that are not wanted skip the remaining
    // checks.
    Ini(std::string("[TRADUTOR]\nSAPI=") + c.sapi + "\n[SERVFALA]\nVOZ=2\nTOM=7\n" + c.servfala);
    const EngineChoice e = ReadEngineChoice(&config);
    EXPECT_EQ(e.wanted, c.wanted) << c.servfala << c.sapi;
    if (!c.wanted) continue;
    EXPECT_EQ(e.rate, c.rate) << c.servfala;
    EXPECT_EQ(e.slot, c.slot) << c.servfala;
    EXPECT_EQ(e.voice, 2);
    EXPECT_EQ(e.pitch, 7);
  }
}

}  // namespace
}  // namespace pavodin
