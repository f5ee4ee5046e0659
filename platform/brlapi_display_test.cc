/*
 * Tests the BrlAPI side without a braille display. BrailleInputOfKeyCode is checked against a
 * table of codes, and IsLinuxVirtualConsole against descriptors that are not consoles. A
 * BrlapiDisplay is pointed at a host with no server to check that it reports this in its note,
 * posts nothing and closes.
 */
#include "platform/brlapi_display.h"

#include <brlapi.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace pavodin {
namespace {

using Kind = BrailleInput::Kind;

// Each case pairs a raw BrlAPI code with the input expected, or none, and the code is printed in
// hex on failure. The cases reach the edges: Latin-1 and Unicode keysyms, a shifted letter, F12 as
// the last function key and one past it, and block commands that must be dropped.
TEST(BrlapiKeyCodeTest, CommandsAndKeysBecomeTheDisplaysInput) {
  const auto key = [](BrailleKey k) { return BrailleInput{Kind::kKey, static_cast<uint32_t>(k)}; };
  struct Case {
    uint64_t code;
    std::optional<BrailleInput> input;
  } cases[] = {
      {BRLAPI_KEY_TYPE_SYM | 'g', BrailleInput{Kind::kCharacter, 'g'}},
      {BRLAPI_KEY_TYPE_SYM | 0xE7, BrailleInput{Kind::kCharacter, 0xE7}},
      {BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_UNICODE | 0x20AC, BrailleInput{Kind::kCharacter, 0x20AC}},
      // Modifier flags ride in the high bits: the character is what was typed.
      {BRLAPI_KEY_FLG_SHIFT | BRLAPI_KEY_TYPE_SYM | 'S', BrailleInput{Kind::kCharacter, 'S'}},
      {BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_LINEFEED, key(BrailleKey::kEnter)},
      {BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_ESCAPE, key(BrailleKey::kEscape)},
      {BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_BACKSPACE, key(BrailleKey::kBackspace)},
      {BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_DOWN, key(BrailleKey::kDown)},
      {BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_DELETE, key(BrailleKey::kDelete)},
      {BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_FUNCTION, key(BrailleKey::kF1)},
      {BRLAPI_KEY_TYPE_SYM | (BRLAPI_KEY_SYM_FUNCTION + 11), BrailleInput{Kind::kKey, uint32_t(BrailleKey::kF1) + 11}},
      {BRLAPI_KEY_TYPE_SYM | (BRLAPI_KEY_SYM_FUNCTION + 12), std::nullopt},
      {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_LNUP, BrailleInput{Kind::kLineUp, 0}},
      {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_LNDN, BrailleInput{Kind::kLineDown, 0}},
      {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_FWINLT, BrailleInput{Kind::kPanLeft, 0}},
      {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_FWINRT, BrailleInput{Kind::kPanRight, 0}},
      {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_TOP, BrailleInput{Kind::kTop, 0}},
      {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_BOT_LEFT, BrailleInput{Kind::kBottom, 0}},
      {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_HOME, BrailleInput{Kind::kToCursor, 0}},
      {BRLAPI_KEY_TYPE_CMD | (BRLAPI_KEY_CMD_ROUTE + 3), std::nullopt},
      {BRLAPI_KEY_TYPE_CMD | (BRLAPI_KEY_CMD_PASSDOTS + 0x1B), std::nullopt},
      {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_FREEZE, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrailleInputOfKeyCode(c.code), c.input) << std::hex << c.code;
  }
}

// Both a pipe and /dev/null fail the KDGKBTYPE ioctl.
TEST(BrlapiDisplayLinuxConsoleTest, PipesAndFilesAreNotTheLinuxConsole) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_FALSE(IsLinuxVirtualConsole(fds[0]));
  ::close(fds[0]);
  ::close(fds[1]);
  const int null = ::open("/dev/null", O_RDONLY);
  EXPECT_FALSE(IsLinuxVirtualConsole(null));
  ::close(null);
}

// No BRLTTY at the address: the display says so in its note, posts nothing,
// takes writes without complaint and closes at once.
TEST(BrlapiDisplayTest, WithoutAServerNothingIsPostedAndCloseReturns) {
  // BRLAPI_HOST is saved here and restored after the display is destroyed, so later tests find the
  // environment as it was.
  const char* before = std::getenv("BRLAPI_HOST");
  const std::string saved = before ? before : "";
  // A host number no test server uses; its socket does not exist.
  ::setenv("BRLAPI_HOST", ":48611", 1);
  std::mutex mutex;
  std::condition_variable noted;
  std::vector<std::string> notes;
  QueueMessageSource queue;
  {
    // The note runs on the display's thread. Notes is therefore guarded by mutex, and noted wakes
    // the test when the first line arrives.
    BrlapiDisplay display(&queue, [&](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex);
      notes.push_back(line);
      noted.notify_all();
    });
    {
      std::unique_lock<std::mutex> lock(mutex);
      // The failure note is the thread's last act before Run returns, so once it arrives the
      // attempt is over. The 30 seconds only bound a stalled connect.
      ASSERT_TRUE(noted.wait_for(lock, std::chrono::seconds(30), [&] { return !notes.empty(); }));
    }
    // A Write after the thread has ended must return without blocking or failing, even for text
    // that is not ASCII.
    display.Write("Qual sua op\xC3\xA7\xC3\xA3o? ", 16);
    BrailleInput input;
    EXPECT_FALSE(display.ReadInput(&input));
    display.Close();
  }
  if (before) {
    ::setenv("BRLAPI_HOST", saved.c_str(), 1);
  } else {
    ::unsetenv("BRLAPI_HOST");
  }
  // There must be exactly one note, the failed connection, and no kBraille message in the queue.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("no BRLTTY"), std::string::npos) << notes[0];
  Message msg;
  EXPECT_FALSE(queue.Peek(&msg));
}

}  // namespace
}  // namespace pavodin
