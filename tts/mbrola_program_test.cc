/*
 * Tests MbrolaProgram through TtsEngineFixture, which runs a text-to-speech engine with the
 * program double as its back end. The factory lambda keeps a raw pointer to the back end so tests
 * can read the child's pid. The cases cover silencing an utterance midway, restarting after the
 * child is killed or dies on a line, and Init failing for a missing program or database. They also
 * cover LoadMbrolaBackend choosing the library or the program, and a bridge refusing to open with
 * neither. WaitForEnd and Reaped tell a dead child from one that has been collected.
 */
#include "tts/mbrola_program.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/shared_library.h"
#include "testing/tts_engine_fixture.h"
#include "tts/tts_bridge.h"
#include "mbrola_doubles.h"

namespace pavodin {
namespace {

// WNOWAIT waits for the exit without collecting it, so the back end can still reap the child
// itself; a wait cut short by a signal is retried.
void WaitForEnd(pid_t pid) {
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
}

// ECHILD means the pid is no longer a child this process can wait for, that is, it has already
// been reaped.
bool Reaped(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD; }

class MbrolaProgramTest : public ::testing::Test {
 protected:
  MbrolaProgramTest()
      : fixture(::testing::TempDir(), [this] {
          auto p = std::make_unique<MbrolaProgram>(PAVODIN_MBROLA_DOUBLE_PROGRAM);
          program = p.get();
          return p;
        }) {}

  void SetUp() override { ASSERT_TRUE(fixture.Start()); }

  // Declared before `fixture`, so its nullptr initialiser runs before the factory can set it and
  // does not overwrite it.
  MbrolaProgram* program = nullptr;
  TtsEngineFixture fixture;
};

TEST_F(MbrolaProgramTest, SilenceInMidUtteranceStopsTheSoundAndEndsTheProgram) {
  fixture.loop.wait_on_delay = false;
  TtsBridge bridge(fixture.engine.get(), TtsBridgeConfig{}, &fixture.loop);
  // A key comes while the first block sounds.
  fixture.host.device.on_write = [this](const FakeSoundDevice::Block&) {
    if (fixture.host.keys.empty()) fixture.host.PressKey('x');
  };
  const pid_t first = program->pid();
  ASSERT_GT(first, 0);
  bridge.Speak("Bom dia, Maria. O documento est\xE1 pronto e foi salvo na pasta de sempre.");
  long samples = 0;
  // Negative counts from MbrolaDoubleLineSamples add nothing.
  for (const std::string& line : fixture.Lines()) samples += std::max(0L, MbrolaDoubleLineSamples(line));
  // 3 * 8000 = 24000 samples, 1.5 s at 16000 Hz, so silencing cut the sound short of what was
  // made.
  ASSERT_GT(samples, 3 * 8000);  // several blocks' worth were made
  EXPECT_EQ(fixture.host.device.written.size(), 1u);  // and only the first sounded
  EXPECT_FALSE(bridge.IsSpeaking(false));
  EXPECT_FALSE(fixture.host.device.is_open);
  // Stop killed and reaped the first child and started a replacement, hence the new pid.
  EXPECT_TRUE(Reaped(first));
  EXPECT_NE(program->pid(), first);
  EXPECT_GE(fixture.loop.wakeups, 2);

  const pid_t second = program->pid();
  // Closing the engine must end and reap the replacement as well.
  fixture.engine->TtsClose();
  EXPECT_TRUE(Reaped(second));
}

TEST_F(MbrolaProgramTest, ProgramThatDiedIsStartedAgainOnTheNextUtterance) {
  EXPECT_TRUE(fixture.engine->SpeakLines({"a 100"}));
  const pid_t first = program->pid();
  // The death is waited for, so the next utterance surely finds the child dead and Reset starts a
  // new one.
  kill(first, SIGKILL);
  WaitForEnd(first);
  fixture.MarkSound();
  EXPECT_TRUE(fixture.engine->SpeakLines({"a 100", "_ 20"}));
  // 100 + 20 ms at 16 samples a ms gives 1920 samples: the whole utterance came from the new
  // child.
  EXPECT_EQ(fixture.Sound(), TtsEngineFixture::DoubleSound(120 * 16));
  EXPECT_TRUE(Reaped(first));
  EXPECT_NE(program->pid(), first);
}

TEST_F(MbrolaProgramTest, ProgramDyingOfALineFailsTheUtteranceAndTheNextOneSounds) {
  const pid_t first = program->pid();
  // The double dies on the ERRO line, so the utterance fails and its child is reaped.
  EXPECT_FALSE(fixture.engine->SpeakLines({"a 100", "ERRO 50", "b 100", "_ 50"}));
  EXPECT_TRUE(Reaped(first));
  fixture.MarkSound();
  EXPECT_TRUE(fixture.engine->SpeakLines({"a 100"}));
  // 100 ms gives 1600 samples, all of them from a fresh child.
  EXPECT_EQ(fixture.Sound(), TtsEngineFixture::DoubleSound(100 * 16));
}

TEST(MbrolaProgramStartTest, MissingProgramOrDatabaseFailsToInit) {
  const std::string db = ::testing::TempDir() + "mbrola_start_db";
  { std::FILE* f = std::fopen(db.c_str(), "wb"); ASSERT_NE(f, nullptr); std::fclose(f); }
  MbrolaProgram missing("/nonexistent/mbrola");
  EXPECT_LT(missing.Init(db), 0);
  EXPECT_EQ(missing.pid(), -1);
  MbrolaProgram no_database(PAVODIN_MBROLA_DOUBLE_PROGRAM);
  // The database is checked before anything starts, so no child runs and pid() stays -1.
  EXPECT_LT(no_database.Init("/nonexistent/br4"), 0);
  EXPECT_EQ(no_database.pid(), -1);
  MbrolaProgram ok(PAVODIN_MBROLA_DOUBLE_PROGRAM);
  EXPECT_EQ(ok.Init(db), 0);
  const pid_t pid = ok.pid();
  ok.Close();
  // Close stops the child and reaps it.
  EXPECT_TRUE(Reaped(pid));
  std::remove(db.c_str());
  std::remove((db + ".lines").c_str());
}

TEST(MbrolaProgramStartTest, BackEndIsTheLibraryWhenItLoadsElseTheProgram) {
  DlSharedLibraries libraries;
  auto library = LoadMbrolaBackend(&libraries, PAVODIN_MBROLA_DOUBLE_LIBRARY, "/nonexistent/mbrola");
  // The complete library double loads, so the back end is not the program.
  EXPECT_EQ(dynamic_cast<MbrolaProgram*>(library.get()), nullptr);
  // The partial double lacks an entry point, so LoadMbrolaBackend falls back to the program.
  auto program = LoadMbrolaBackend(&libraries, PAVODIN_MBROLA_DOUBLE_PARTIAL, PAVODIN_MBROLA_DOUBLE_PROGRAM);
  EXPECT_NE(dynamic_cast<MbrolaProgram*>(program.get()), nullptr);
}

TEST(MbrolaProgramStartTest, BridgeWithNoMbrolaAtAllDoesNotOpen) {
  DlSharedLibraries libraries;
  TtsEngineFixture fixture(::testing::TempDir(), [&] {
    // Neither the library loads nor the program exists, so the bridge cannot open.
    return LoadMbrolaBackend(&libraries, "libpavodin-no-such-mbrola.so", "/nonexistent/mbrola");
  });
  TtsBridgeConfig config;
  config.files = TtsEngineFixture::DataFiles();
  TtsBridge bridge(fixture.engine.get(), config, &fixture.loop);
  EXPECT_FALSE(bridge.Open(0, 0, 0));
}

}  // namespace
}  // namespace pavodin
