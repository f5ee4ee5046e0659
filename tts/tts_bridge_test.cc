/*
 * Tests the bridge that puts the text-to-speech engine behind SpeechEngine. ReadTtsBridgeConfig is
 * checked against a KELDAM.INI written to an in-memory file system, covering keys, defaults and
 * the mapping of drive paths. Open is checked to set the engine's factors whether or not MBROLA
 * loads. Speak, IsSpeaking and Close run through the engine fixture, whose message loop records
 * every wake-up and every delay it is asked for.
 */
#include "tts/tts_bridge.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/shared_library.h"
#include "testing/tts_engine_fixture.h"
#include "tts/mbrola_binding.h"
#include "mbrola_doubles.h"

namespace pavodin {
namespace {

// The section is written with CR LF endings. The suite paths put the data directory at /data, so
// default data files resolve under /data/tts/br4/.
SuiteConfig ConfigWith(MemoryFileSystem* files, const std::string& morentts) {
  files->files["/cfg/KELDAM.INI"] = "[MORENTTS]\r\n" + morentts;
  return SuiteConfig(files, SuitePaths{"/cfg", "/data", "/start", "/user"});
}

// A DIR on the c: drive below tarmil lands under /data. A DIR on another drive keeps its path
// without the drive letter. A trailing backslash gives a single "/".
TEST(TtsBridgeConfigTest, KeysAndTheirLinuxDefaults) {
  struct Case {
    const char* ini;
    const char* database;
    const char* dir;
    const char* rules;
    const char* library;
    const char* program;
  } cases[] = {
      {"", "br4", "/data/tts/br4/", "/data/tts/br4/portug.nrl", "libmbrola.so", "mbrola"},
      {"MBROLA_DB=br2\r\nBASE=voz\r\n", "br2", "/data/tts/br4/", "/data/tts/br4/voz.nrl", "libmbrola.so", "mbrola"},
      {"DIR=c:\\tarmil\\morentts\r\n", "br4", "/data/morentts/", "/data/morentts/portug.nrl", "libmbrola.so",
       "mbrola"},
      {"DIR=d:\\sint\\br4\\\r\n", "br4", "/sint/br4/", "/sint/br4/portug.nrl", "libmbrola.so", "mbrola"},
      {"BIBMBROLA=/opt/mbrola/libmbrola.so\r\nPGMMBROLA=/opt/mbrola/mbrola\r\n", "br4", "/data/tts/br4/",
       "/data/tts/br4/portug.nrl", "/opt/mbrola/libmbrola.so", "/opt/mbrola/mbrola"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    SuiteConfig config = ConfigWith(&files, c.ini);
    const TtsBridgeConfig b = ReadTtsBridgeConfig(&config);
    EXPECT_EQ(b.database, c.database) << c.ini;
    EXPECT_EQ(b.data_dir, c.dir) << c.ini;
    EXPECT_EQ(b.files.rules, c.rules) << c.ini;
    EXPECT_EQ(b.library, c.library) << c.ini;
    EXPECT_EQ(b.program, c.program) << c.ini;
  }
  // The other four files share the rules file's folder and stem and differ only in extension.
  MemoryFileSystem files;
  SuiteConfig config = ConfigWith(&files, "");
  const TtsDataFiles f = ReadTtsBridgeConfig(&config).files;
  EXPECT_EQ(f.exceptions, "/data/tts/br4/portug.exc");
  EXPECT_EQ(f.abbreviations, "/data/tts/br4/portug.abr");
  EXPECT_EQ(f.prosody, "/data/tts/br4/portug.pro");
  EXPECT_EQ(f.diphones, "/data/tts/br4/portug.dfn");
}

class TtsBridgeTest : public ::testing::Test {
 protected:
  // The loader runs at each engine start. With `installed` false it returns null, so TtsStart
  // fails and Open can be tested without MBROLA.
  TtsBridgeTest()
      : fixture(::testing::TempDir(), [this]() -> std::unique_ptr<MbrolaBackend> {
          if (!installed) return nullptr;
          return LoadMbrolaLibrary(&libraries, PAVODIN_MBROLA_DOUBLE_LIBRARY);
        }) {
    config.database = "br4";
    config.files = TtsEngineFixture::DataFiles();
  }

  bool installed = true;
  DlSharedLibraries libraries;
  TtsEngineFixture fixture;
  TtsBridgeConfig config;
  std::vector<int>& delays = fixture.loop.delays;
  int& wakeups = fixture.loop.wakeups;
};

// Worked values: rate 3 gives a duration factor of 0.8 - 3/15 = 0.6, and pitch 11 gives (11 + 11)
// / 11 = 2.0. Pitch -11 gives 0, and rate -5 gives 0.8 + 1/3. Open's result follows `installed`,
// but the factors must match in both passes.
TEST_F(TtsBridgeTest, FactorsFollowRateAndPitchWhetherOrNotTheEngineStarts) {
  struct Case {
    int rate, pitch;
    double pitch_factor, duration_factor;
  } cases[] = {{0, 0, 1.0, 0.8}, {3, 0, 1.0, 0.6}, {0, 11, 2.0, 0.8}, {3, 11, 2.0, 0.6}, {-5, -11, 0.0, 0.8 + 5 / 15.0}};
  for (bool with_mbrola : {true, false}) {
    installed = with_mbrola;
    for (const Case& c : cases) {
      TtsBridge bridge(fixture.engine.get(), config, &fixture.loop);
      EXPECT_EQ(bridge.Open(7, c.rate, c.pitch), with_mbrola);
      EXPECT_DOUBLE_EQ(fixture.engine->pitch_factor(), c.pitch_factor) << c.rate << " " << c.pitch;
      EXPECT_DOUBLE_EQ(fixture.engine->duration_factor(), c.duration_factor) << c.rate << " " << c.pitch;
    }
  }
}

// Speak and each IsSpeaking call wake the loop once. When a key is waiting, IsSpeaking first
// silences the engine, which closes the device and wakes the loop, and then answers false.
TEST_F(TtsBridgeTest, SpeakSoundsAndWakesTheLoopAKeySilences) {
  TtsBridge bridge(fixture.engine.get(), config, &fixture.loop);
  ASSERT_TRUE(bridge.Open(0, 0, 0));
  bridge.Speak("Bom dia.");
  EXPECT_EQ(wakeups, 1);
  EXPECT_FALSE(fixture.host.device.written.empty());
  EXPECT_TRUE(bridge.IsSpeaking(true));
  EXPECT_EQ(wakeups, 2);
  fixture.host.PressKey('x');
  EXPECT_FALSE(bridge.IsSpeaking(false));
  EXPECT_FALSE(fixture.host.device.is_open);
  EXPECT_EQ(wakeups, 4);  // the silence's and the answer's
  EXPECT_EQ(fixture.host.keys.size(), 1u);  // the key stays for its reader
}

// The text is long enough to need several blocks. Close must poll in 500 ms steps until every
// written block has been played, and only then stop the engine.
TEST_F(TtsBridgeTest, CloseWaitsUntilSilentThenReleases) {
  TtsBridge bridge(fixture.engine.get(), config, &fixture.loop);
  ASSERT_TRUE(bridge.Open(0, 0, 0));
  bridge.Speak("Bom dia, Maria. O documento est\xE1 pronto.");
  const size_t blocks = fixture.host.device.written.size();
  ASSERT_GT(blocks, 1u);
  bridge.Close();
  EXPECT_FALSE(delays.empty());
  for (int ms : delays) EXPECT_EQ(ms, 500);
  EXPECT_EQ(fixture.host.device.played.size(), blocks);  // everything was heard
  EXPECT_FALSE(fixture.engine->started());
}

}  // namespace
}  // namespace pavodin
