/*
 * Tests the splitting of program texts, the reading of the return delay, and ProgramLaunch's
 * launch and return wait, all over fake console parts. The fixture's clock records each sleep in
 * `slept` and calls `on_pause` with the number of pauses so far, which lets a test post focus or
 * key messages after a chosen pause. The configuration reads KELDAM.INI from "/cfg", where
 * TEMPOESPERAPROGVOLTAR is 300 unless a test rewrites it.
 */
#include "app/program_launch.h"

#include <gtest/gtest.h>

#include "speech/engine_dispatcher.h"
#include "testing/fakes.h"
#include "testing/speech_fakes.h"

namespace pavodin {
namespace {

TEST(SplitProgramText, QuotedPathsGiveTheirOptionsToTheParameters) {
  struct Case {
    const char* program;
    const char* parameters;
    const char* want_program;
    const char* want_parameters;
  } cases[] = {
      {"\"c:\\tarmil\\ed.exe\" -n -x", "f.ini", "\"c:\\tarmil\\ed.exe\"", "-n -x f.ini"},
      {"  \"/opt/ed\"   -w  ", "f.ini", "\"/opt/ed\"", "-w f.ini"},
      {"\"/opt/my editor/ed\"", "f.ini", "\"/opt/my editor/ed\"", "f.ini"},
      // Unquoted, blanks belong to the path.
      {" /opt/my editor/ed ", "f.ini", "/opt/my editor/ed", "f.ini"},
      // No closing quote: the text is used unchanged.
      {"\"/opt/ed -w", "f.ini", "\"/opt/ed -w", "f.ini"},
      {"\"/opt/ed\"-w", "", "\"/opt/ed\"", "-w "},
      {"", "f.ini", "", "f.ini"},
      {"   ", "", "", ""},
  };
  // Each case checks both the program and the parameters.
  for (const Case& c : cases) {
    const ProgramText text = SplitProgramText(c.program, c.parameters);
    EXPECT_EQ(text.program, c.want_program) << c.program;
    EXPECT_EQ(text.parameters, c.want_parameters) << c.program;
  }
}

TEST(ReturnDelayMs, AWholeNumberUpToThreeSecondsElseHalfASecond) {
  struct Case {
    const char* configured;
    uint16_t want;
  } cases[] = {
      {"0", 0}, {"1200", 1200}, {" 250 ", 250}, {"", 500}, {"muito", 500}, {"12a", 500},
      {"+7", 7}, {"3000", 3000},
      // An hour, or a negative number that used to wrap round to a minute.
      {"3600000", 3000}, {"70000", 3000}, {"-1", 0}, {"2147483647", 3000}, {"-2147483648", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReturnDelayMs(c.configured), c.want) << c.configured;
}

class ProgramLaunchTest : public ::testing::Test, public FakeConsoleParts {
 protected:
  ProgramLaunchTest() {
    files.files["/cfg/KELDAM.INI"] = "[KELDAM]\nTEMPOESPERAPROGVOLTAR=300\n";
    clock.on_sleep = [this](int ms) {
      slept.push_back(ms);
      // Pauses are counted from 1, so the hook sees n after the n-th sleep.
      if (on_pause) on_pause(static_cast<int>(slept.size()));
    };
    console.OpenConsole();
  }

  // Focus messages as the window would post them, after pause number n.
  void LeaveAfter(int leave, int back) {
    on_pause = [this, leave, back](int n) {
      // Posted messages reach the console when it pumps them, which changes what HasFocus reports.
      if (n == leave) messages.Post(Message::Of(MessageKind::kFocusOut));
      if (n == back) messages.Post(Message::Of(MessageKind::kFocusIn));
    };
  }

  MemoryFileSystem files;
  SuiteConfig config{&files, SuitePaths{"/cfg", "/data", "/start", "/home/ana/.config/pavodin"}};
  Console console{Services()};
  TextDevice out{&console};
  SpeechLog log;
  RecordingSoundSink sound{&log};
  EngineDispatcher engines{&console};
  Speech speech{SpeechParts{&console, &out, &files, &config, &sound, &engines}};
  RecordingProgramLauncher launcher;
  ProgramLaunch launch{{&console, &speech, &config, &launcher}};
  std::vector<int> slept;
  std::function<void(int)> on_pause;
};

TEST_F(ProgramLaunchTest, LaunchWaitsForSilenceThenOpensTheMappedProgram) {
  // A prompt still sounding for three more waits; each wait is woken.
  sound.busy_polls = 3;
  // Each wait posts a wake-up, so waiting for silence does not block.
  messages.on_wait = [this] { messages.Post(Message::Of(MessageKind::kWakeUp, 0)); };
  launcher.on_open = [this] {
    // The launcher must be reached only after the three busy polls have ended, one wait each.
    EXPECT_EQ(sound.busy_polls, 0) << "opened while speaking";
    EXPECT_EQ(messages.waits, 3);
  };
  EXPECT_EQ(launch.launchProgramNormal("\"c:\\Tarmil\\red amo.exe\" -a", "c:\\tarmil", "/x/fenditra.ini"),
            kLaunchStarted);
  ASSERT_EQ(launcher.calls.size(), 1u);
  // The path inside the quotes and the directory are both mapped to /data, and "-a" moves in front
  // of the parameters.
  EXPECT_EQ(launcher.calls[0], (RecordingProgramLauncher::Call{"\"/data/red amo.exe\"", "/data",
                                                               "-a /x/fenditra.ini", kShowNormal}));
}

TEST_F(ProgramLaunchTest, ALaunchResultComesBackUnchanged) {
  launcher.result = kLaunchFileNotFound;
  EXPECT_EQ(launch.launchProgram("/nao/existe", "", "", 0), kLaunchFileNotFound);
  EXPECT_EQ(launcher.calls.at(0).show_mode, 0);
}

TEST_F(ProgramLaunchTest, WaitsForTheFocusToGoAndComeBackThenTheDelay) {
  LeaveAfter(3, 7);
  launch.waitForReturn();
  // Three pauses until the focus goes, four more until it comes back after pause 7, then 300 ms as
  // three pauses: ten in all.
  EXPECT_EQ(slept, (std::vector<int>{100, 100, 100, 100, 100, 100, 100, 100, 100, 100}));
}

TEST_F(ProgramLaunchTest, AProgramThatNeverTakesTheFocusIsGivenUpAfterFiftyPauses) {
  files.files["/cfg/KELDAM.INI"] = "[KELDAM]\nTEMPOESPERAPROGVOLTAR=0\n";
  launch.waitForReturn();
  // The focus never goes: 50 pauses, one more in the do-while, and no delay, which gives 51.
  EXPECT_EQ(slept, std::vector<int>(51, 100));
}

TEST_F(ProgramLaunchTest, FocusLostAlreadyOnlyWaitsForItsReturn) {
  files.files["/cfg/KELDAM.INI"] = "[KELDAM]\nTEMPOESPERAPROGVOLTAR=palavra\n";
  messages.Post(Message::Of(MessageKind::kFocusOut));
  console.PumpMessages();
  LeaveAfter(0, 2);
  launch.waitForReturn();
  // The focus is already lost, so the first loop makes no pause. Two pauses pass until it comes
  // back, then "palavra" gives 500 ms as five pauses.
  EXPECT_EQ(slept, std::vector<int>(2 + 5, 100));
}

TEST_F(ProgramLaunchTest, ALauncherThatWaitsForTheEndLeavesOnlyTheDelay) {
  launcher.waits_for_end = true;
  display.focus = true;
  launch.waitForReturn();
  // Only the 300 ms delay, as three pauses.
  EXPECT_EQ(slept, (std::vector<int>{100, 100, 100}));
}

TEST_F(ProgramLaunchTest, AKeyEndsThePauseAfterTheReturnAndStaysQueued) {
  files.files["/cfg/KELDAM.INI"] = "[KELDAM]\nTEMPOESPERAPROGVOLTAR=2500\n";
  launcher.waits_for_end = true;
  on_pause = [this](int n) {
    if (n == 2) messages.Type("g");
  };
  launch.waitForReturn();
  // The key typed after pause 2 ends the 2500 ms pause early, and it remains queued for reading.
  EXPECT_EQ(slept, (std::vector<int>{100, 100}));
  EXPECT_EQ(console.NextKey(), 'g');
}

}  // namespace
}  // namespace pavodin
