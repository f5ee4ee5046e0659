/*
 * Runs the whole speech stack on engine type 3 twice: once with the library
 * PAVODIN_MBROLA_DOUBLE_LIBRARY names in the settings, and once with a library name that does not
 * exist. It checks the sound written to a fake device, that a key silences it, and which database
 * folder is used. The fixture writes a settings file and an empty br4 database into a temporary
 * folder named by process id, which its destructor removes.
 */
#include "tts/portuguese_tts_engine.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/messages.h"
#include "app/speech_stack.h"
#include "testing/fake_sound_device.h"
#include "testing/fakes.h"
#include "testing/tts_engine_fixture.h"
#include "build_paths.h"
#include "mbrola_doubles.h"

namespace pavodin {
namespace {

// The program's whole speech stack configured for engine type 3 on the
// MBROLA stand-in named in KELDAM.INI, with a recording sound device.
class PortugueseTtsStackTest : public ::testing::TestWithParam<bool> {
 protected:
  PortugueseTtsStackTest()
      : dir(::testing::TempDir() + "tts_stack_" + std::to_string(getpid())),
        console(parts.Services()),
        out(&console),
        device(&parts.messages) {
    std::filesystem::create_directories(dir + "/cfg");
    std::filesystem::create_directories(dir + "/data/morentts");
    // This empty database is what the engine finds when no MBROLA folders are configured.
    std::ofstream(dir + "/data/morentts/br4") << "";
    const bool library = GetParam();
    std::ofstream(dir + "/cfg/KELDAM.INI")
        << "[TRADUTOR]\nSAPI=S\n[SERVFALA]\nTIPOSAPI=3\nVELOCIDADE=0\nTOM=0\n[MORENTTS]\n"
        << "DIR=" << PAVODIN_SOURCE_DATA_DIR << "/tts/br4\n"
        << "BIBMBROLA=" << (library ? PAVODIN_MBROLA_DOUBLE_LIBRARY : "libpavodin-no-such-mbrola.so") << "\n"
        << "PGMMBROLA=" << PAVODIN_MBROLA_DOUBLE_PROGRAM << "\n";
    config = std::make_unique<SuiteConfig>(&files, SuitePaths{dir + "/cfg", dir + "/data", dir, dir + "/user"});
    // Time passes while the program waits: the oldest queued block is heard.
    parts.messages.on_wait = [this] { device.FinishOldest(); };
  }
  ~PortugueseTtsStackTest() override { std::filesystem::remove_all(dir); }

  std::string dir;
  FakeConsoleParts parts;
  Console console;
  TextDevice out;
  FakeSoundDevice device;
  DiskFileSystem files;
  std::unique_ptr<SuiteConfig> config;
};

TEST_P(PortugueseTtsStackTest, AnnouncementGoesThroughTheEngineToTheDeviceAndAKeySilencesIt) {
  SpeechStack stack(&console, &out, &files, config.get(), &device, &parts.clock);
  Speech& speech = stack.speech();
  speech.InitSpeech(0, "");
  ASSERT_EQ(stack.speech().ConfiguredEngine(), EngineSlot::kPortugueseTts);

  speech.SpeakText(messageText("PVINIC"));
  ASSERT_GT(device.written.size(), 4u);
  const std::vector<uint8_t> first = device.written.front().bytes;
  // The byte count is halved because each mono 16-bit sample takes two bytes, so the expected
  // sound has that many samples.
  EXPECT_EQ(first, TtsEngineFixture::DoubleSound(static_cast<long>(first.size() / 2)));
  EXPECT_EQ(device.written.front().format, (SoundFormat{16000, 16, 1}));
  ASSERT_FALSE(device.queued.empty());  // the end of it still sounds

  // The key is seen on the bridge's next speaking check, which silences it, empties the queue and
  // closes the device.
  parts.messages.Type("x");
  EXPECT_FALSE(stack.engines().EngineIsSpeaking(false));
  EXPECT_TRUE(device.queued.empty());
  EXPECT_LT(device.played.size(), device.written.size());  // what was left was never heard
  EXPECT_FALSE(device.is_open);
  speech.FinishSpeech();
}

TEST_P(PortugueseTtsStackTest, AnInstalledVoiceIsLookedForOnlyInTheConfiguredFolders) {
  // Laid out as /usr/share/mbrola is by the voice packages.
  std::filesystem::create_directories(dir + "/voices/br4");
  std::ofstream(dir + "/voices/br4/br4") << "";
  for (const bool configured : {false, true}) {
    SuitePaths paths = config->paths();
    // The first folder has no voice, so finding br4 requires going on to the second.
    if (configured) paths.mbrola_dirs = {dir + "/no-voices", dir + "/voices"};
    SuiteConfig voices_config(&files, paths);
    // Removing the .lines files on each pass lets their presence afterwards show which database
    // this pass used.
    std::filesystem::remove(dir + "/voices/br4/br4.lines");
    std::filesystem::remove(dir + "/data/morentts/br4.lines");
    {
      SpeechStack stack(&console, &out, &files, &voices_config, &device, &parts.clock);
      stack.speech().InitSpeech(0, "");
      ASSERT_EQ(stack.speech().ConfiguredEngine(), EngineSlot::kPortugueseTts);
      stack.speech().SpeakText(messageText("PVINIC"));
      stack.speech().FinishSpeech();
    }
    // Without folders, the suite's own database; with them, the voice there.
    const std::string used = configured ? dir + "/voices/br4/br4" : dir + "/data/morentts/br4";
    const std::string unused = configured ? dir + "/data/morentts/br4" : dir + "/voices/br4/br4";
    EXPECT_TRUE(std::filesystem::exists(used + ".lines")) << configured;
    EXPECT_FALSE(std::filesystem::exists(unused + ".lines")) << configured;
  }
}

// Each test runs as Library, with the library configured, and as Program, where the missing
// library name leaves the MBROLA program to be used.
INSTANTIATE_TEST_SUITE_P(LibraryOrProgram, PortugueseTtsStackTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Library" : "Program");
                         });

}  // namespace
}  // namespace pavodin
