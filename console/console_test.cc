/*
 * Tests Console against the fakes of FakeConsoleParts: a message queue the test fills, and a
 * display, sound and clock whose recorded calls the test inspects. Make builds a Console whose
 * settings are looked up in an INI text, and ExitCodeOf turns the ProgramEnd a call throws into
 * its exit code. The tests cover opening on first use, the braille mode at opening, cursor and
 * colour rules, title trimming, key waits, the ways the program ends, wave-done routing, delays,
 * tones and the clock.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "console/program_end.h"
#include "platform/ini_file.h"
#include "testing/fakes.h"

namespace pavodin {
namespace {

class ConsoleTest : public ::testing::Test, protected FakeConsoleParts {
 protected:
  Console& Make(std::string ini = "") {
    // Each call replaces the previous Console, so a reference from an earlier Make must not be
    // used afterwards. The lambda copies ini, so the lookup outlives this call.
    console = std::make_unique<Console>(Services([ini](std::string_view section, std::string_view key, size_t room) {
      return FindIniValue(ini, section, key, room);
    }));
    return *console;
  }
  // Runs `f` and answers the exit code the program ended with (-1: it did not end).
  template <typename F>
  int ExitCodeOf(F f) {
    try {
      f();
    } catch (const ProgramEnd& end) {
      return end.exit_code;
    }
    return -1;
  }

  std::unique_ptr<Console> console;
};

TEST_F(ConsoleTest, OpensOnFirstUseWithTheConfiguredAttribute) {
  Console& c = Make("[VIDEO]\nCORFUNDO=1\nCORLETRA=14\n");
  c.MoveCursor(3, 3);  // positioning does not open the window
  EXPECT_EQ(display.opens, 0);
  c.ConsoleWrite("x");
  EXPECT_EQ(display.opens, 1);
  // CORFUNDO=1 and CORLETRA=14 give attribute 0x1E, and the far bottom-right cell shows the grids
  // were filled with it at opening.
  EXPECT_EQ(c.ScreenAttrAt(80, 25), 0x1E);
  EXPECT_EQ(c.ScreenCharAt(3, 3), 'x');
  // The first title is the program path supplied by the fake services.
  EXPECT_EQ(display.titles.front(), "/usr/bin/pavodin");
  c.ConsoleWrite("y");
  EXPECT_EQ(display.opens, 1);
}

TEST_F(ConsoleTest, ConfiguredBrailleModeIsAnnouncedWhenTheWindowOpens) {
  Console& c = Make("[BRAILLE]\nMODO=1\n");
  c.OpenConsole();
  EXPECT_EQ(c.BrailleMode(), 1);
  ASSERT_EQ(sound.loops.size(), 2u);  // 800 Hz then 1600 Hz, 200 ms each
  // Two 200 ms tones, each slept through and then stopped, give 400 ms on the clock and two stops.
  EXPECT_EQ(clock.slept_ms, 400);
  EXPECT_EQ(sound.stops, 2);
}

TEST_F(ConsoleTest, WithoutKeyReleasesBrailleInputStaysOffAndLettersType) {
  // Every MODO value, including ones that are not mode numbers, must leave braille at 0 when the
  // display reports no key releases.
  for (const char* modo : {"1", "2", "S", "77"}) {
    // Fresh fakes for each value keep the loops and notes of one round out of the next.
    FakeConsoleParts parts;
    parts.display.key_releases = false;
    std::vector<std::string> notes;
    ConsoleServices services = parts.Services([modo](std::string_view section, std::string_view key, size_t) {
      return section == "BRAILLE" && key == "MODO" ? std::optional<std::string>(modo) : std::nullopt;
    });
    services.note = [&notes](const std::string& line) { notes.push_back(line); };
    Console c(services);
    c.OpenConsole();
    EXPECT_EQ(c.BrailleMode(), 0) << modo;
    EXPECT_TRUE(parts.sound.loops.empty()) << modo << ": a mode change was sounded";
    ASSERT_EQ(notes.size(), 1u) << modo;
    EXPECT_NE(notes[0].find("MODO"), std::string::npos) << notes[0];

    // Neither the braille key nor the program can switch it on later.
    parts.messages.Post(Message::KeyDown(vk::kF11, KeyModifiers{.ctrl = true, .alt = true}));
    c.SetBrailleMode(2);
    // Letters and the space bar type as themselves.
    for (char ch : std::string("g n")) parts.messages.Post(Message::CharInput(static_cast<unsigned char>(ch)));
    std::string typed;
    while (c.KeyAvailable()) typed.push_back(static_cast<char>(c.NextKey()));
    EXPECT_EQ(typed, "g n") << modo;
    EXPECT_EQ(c.BrailleMode(), 0) << modo;
    EXPECT_EQ(notes.size(), 1u) << modo << ": said more than once";
  }
}

TEST_F(ConsoleTest, WithoutKeyReleasesAndWithoutBrailleConfiguredNothingIsSaid) {
  // Key releases are missing, but MODO is not set, so there is nothing to warn about.
  display.key_releases = false;
  ConsoleServices services = Services();
  int notes = 0;
  services.note = [&notes](const std::string&) { ++notes; };
  Console c(services);
  c.OpenConsole();
  EXPECT_EQ(notes, 0);
}

TEST_F(ConsoleTest, CursorOperationsClampAndReport) {
  Console& c = Make();
  c.MoveCursor(0, 0);
  EXPECT_EQ(c.CursorColumn(), 1);
  EXPECT_EQ(c.CursorRow(), 1);
  c.MoveCursor(100, 30);
  EXPECT_EQ(c.CursorColumn(), 80);
  EXPECT_EQ(c.CursorRow(), 25);
  // Writing 80 characters from column 1 leaves the cursor one past the last column, at 81, still
  // on row 2.
  c.MoveCursor(1, 2);
  c.ConsoleWrite(std::string(80, 'a'));
  EXPECT_EQ(c.CursorColumn(), 81);
  EXPECT_EQ(c.CursorRow(), 2);
}

TEST_F(ConsoleTest, ColourSetters) {
  Console& c = Make();
  // 17 times 16 is masked down to 0x10, so the starting attribute 0x0F becomes 0x1F.
  c.SetBackColour(17);
  EXPECT_EQ(c.CurrentAttr(), 0x1F);  // background 1
  c.SetTextColour(0x24);
  EXPECT_EQ(c.CurrentAttr(), 0x14);

  // CORESFIXAS=S makes both setters leave the attribute alone, so the default 0x0F stays.
  Console& fixed = Make("[VIDEO]\nCORESFIXAS=S\n");
  fixed.SetBackColour(4);
  fixed.SetTextColour(2);
  EXPECT_EQ(fixed.CurrentAttr(), 0x0F);
}

TEST_F(ConsoleTest, ClearingUsesTheCurrentAttribute) {
  Console& c = Make();
  c.ConsoleWrite("hello");
  c.SetBackColour(4);
  // Clearing fills with the attribute current at that moment, 0x4F after background 4, homes the
  // cursor and asks for at least one full redraw.
  c.ClearScreen();
  EXPECT_EQ(c.ScreenCharAt(1, 1), ' ');
  EXPECT_EQ(c.ScreenAttrAt(40, 12), 0x4F);
  EXPECT_EQ(c.CursorColumn(), 1);
  EXPECT_GE(display.full_redraws, 1);
}

TEST_F(ConsoleTest, TitleIsTrimmedAndCutAfterTheWindowExists) {
  Console& c = Make();
  c.SetConsoleTitle("before");  // no window yet: no effect
  EXPECT_EQ(c.title(), "/usr/bin/pavodin");
  c.OpenConsole();
  c.SetConsoleTitle("  \t Pavodin carta.txt \r\n");
  EXPECT_EQ(c.title(), "Pavodin carta.txt");
  // 141 characters become 140 followed by "...", while exactly 140 stay uncut.
  c.SetConsoleTitle(std::string(141, 'x'));
  EXPECT_EQ(c.title(), std::string(140, 'x') + "...");
  c.SetConsoleTitle(std::string(140, 'x'));
  EXPECT_EQ(c.title(), std::string(140, 'x'));
  EXPECT_EQ(display.titles.back(), c.title());
}

TEST_F(ConsoleTest, NextKeyWaitsWithTheCaretAtTheCursor) {
  Console& c = Make();
  c.ConsoleWrite("abc");
  // The wake-up ahead of the key is consumed by the pump and yields no key byte.
  messages.Post(Message::Of(MessageKind::kWakeUp, kStopSpeechWakeUp));
  messages.Post(Message::CharInput('k'));
  EXPECT_EQ(c.NextKey(), 'k');  // already there: no wait, no caret
  EXPECT_EQ(messages.waits, 0);
  EXPECT_EQ(display.caret_column, -1);

  // Nothing pending: the caret underlines the cursor cell during the wait.
  // The script then ends, which ends the program like a closed window.
  EXPECT_EQ(ExitCodeOf([&] { c.NextKey(); }), 0);
  EXPECT_EQ(messages.waits, 1);
  // The caret position is 0-based: after "abc" the cursor sits at column 3, row 0.
  EXPECT_EQ(display.caret_column, 3);
  EXPECT_EQ(display.caret_row, 0);
  EXPECT_TRUE(display.closed);
}

TEST_F(ConsoleTest, CaretFollowsTheFocusDuringAWait) {
  Console& c = Make();
  // The window starts without focus, so a caret could only show after a FocusIn.
  display.focus = false;
  c.OpenConsole();
  messages.Post(Message::Of(MessageKind::kFocusIn));
  messages.Post(Message::Of(MessageKind::kFocusOut));
  messages.Post(Message::CharInput('z'));
  // All three arrive in one pump, before the wait starts: no caret at all.
  EXPECT_EQ(c.NextKey(), 'z');
  EXPECT_FALSE(display.caret_shown);
}

TEST_F(ConsoleTest, CloseConsoleDrainsKeysAndEndsWithZero) {
  Console& c = Make();
  // Keys are queued as messages before the window opens, and CloseConsole must take them all,
  // leaving the message queue empty.
  messages.Type("abc");
  c.OpenConsole();
  EXPECT_EQ(ExitCodeOf([&] { c.CloseConsole(); }), 0);
  EXPECT_TRUE(messages.queue.empty());
  EXPECT_TRUE(display.closed);
}

TEST_F(ConsoleTest, ClosingTheWindowOrAltF4EndsAtOnce) {
  Console& c = Make();
  messages.Post(Message::Of(MessageKind::kClose));
  EXPECT_EQ(ExitCodeOf([&] { c.NextKey(); }), 0);

  Console& d = Make();
  // The fakes are shared across Make calls, so leftover messages are cleared before the second
  // console runs.
  messages.queue.clear();
  messages.Post(Message::KeyDown(vk::kF4, KeyModifiers{false, true, false}));
  EXPECT_EQ(ExitCodeOf([&] { d.NextKey(); }), 0);
}

TEST_F(ConsoleTest, CtrlBreakAndQuitEndWith255AndLeaveTheWindowDetached) {
  Console& c = Make();
  // Ctrl with the Cancel key ends with 255 and leaves the display detached under the title
  // "Programa terminado".
  messages.Post(Message::KeyDown(vk::kCancel, KeyModifiers{true, false, false}));
  EXPECT_EQ(ExitCodeOf([&] { c.NextKey(); }), 255);
  EXPECT_EQ(display.detached_title, "Programa terminado");

  Console& d = Make();
  messages.queue.clear();
  messages.Post(Message::Of(MessageKind::kQuit));
  // A quit message ends even a KeyAvailable check, because that call pumps messages.
  EXPECT_EQ(ExitCodeOf([&] { d.KeyAvailable(); }), 255);
}

TEST_F(ConsoleTest, WaveDoneGoesToTheHandlerSetAndNowhereOnceItIsCleared) {
  Console& c = Make();
  std::vector<std::uintptr_t> seen;
  Message done = Message::Of(MessageKind::kWaveDone, kWaveDoneMessage);
  done.wparam = 6;
  // Block 6 arrives with no handler set and is dropped, 7 reaches the handler, and 8 comes after
  // the handler is cleared, so only 7 is seen.
  messages.Post(done);
  c.PumpMessages();
  c.SetWaveDoneHandler([&](std::uintptr_t w, std::uintptr_t) { seen.push_back(w); });
  done.wparam = 7;
  messages.Post(done);
  c.PumpMessages();
  c.SetWaveDoneHandler(nullptr);
  done.wparam = 8;
  messages.Post(done);
  c.PumpMessages();
  EXPECT_EQ(seen, (std::vector<std::uintptr_t>{7}));
}

TEST_F(ConsoleTest, DelaySleepsThenHandlesMessages) {
  Console& c = Make();
  c.OpenConsole();
  messages.Post(Message::CharInput('q'));
  // The delay's pump moves the posted key into the key queue, so the message queue is empty yet
  // NextKey still gets 'q'.
  c.DelayMs(200);
  EXPECT_EQ(clock.slept_ms, 200);
  EXPECT_TRUE(messages.queue.empty());
  EXPECT_EQ(c.NextKey(), 'q');
}

TEST_F(ConsoleTest, ToneReplacesAnyToneAndStops) {
  Console& c = Make();
  c.StopTone();  // no tone: nothing
  EXPECT_EQ(sound.stops, 0);
  c.StartTone(800);
  // The second StartTone stops the first, giving two loops and one stop.
  c.StartTone(400);
  EXPECT_EQ(sound.loops.size(), 2u);
  EXPECT_EQ(sound.stops, 1);
  c.StopTone();
  EXPECT_FALSE(sound.playing);
  EXPECT_FALSE(c.tone_sounding());
}

TEST_F(ConsoleTest, BellByteBeeps) {
  Console& c = Make();
  c.ConsoleWrite("\x07");
  EXPECT_EQ(sound.beeps, 1);
}

TEST_F(ConsoleTest, DateAndTimeParts) {
  Console& c = Make();
  clock.now = LocalTime{2026, 12, 13, 0, 12, 34, 56, 789};  // a Sunday
  uint16_t a, b, d, e;
  c.GetDateParts(&a, &b, &d, &e);
  EXPECT_EQ((std::vector<int>{a, b, d, e}), (std::vector<int>{2026, 12, 13, 0}));
  c.GetTimeParts(&a, &b, &d, &e);
  // 789 milliseconds become 78 hundredths because the division truncates.
  EXPECT_EQ((std::vector<int>{a, b, d, e}), (std::vector<int>{12, 34, 56, 78}));
}

}  // namespace
}  // namespace pavodin
