#include "console/braille_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "platform/ini_file.h"
#include "testing/fake_braille_display.h"
#include "testing/fakes.h"

namespace pavodin {
namespace {

using Kind = BrailleInput::Kind;
using Shown = FakeBrailleDisplay::Shown;

class BrailleViewTest : public ::testing::Test {
 protected:
  // A display of `cells` says it is there.
  void Connect(int cells) {
    display.Send(Kind::kConnected, static_cast<uint32_t>(cells));
    Take();
  }
  std::vector<Message> Take() {
    std::vector<Message> keys;
    view.TakeInput(&keys);
    view.Refresh();
    return keys;
  }
  void WriteAt(int column, int row, const std::string& text) {
    screen.set_cursor(column, row);
    screen.Write(text, &ignored);
  }

  class : public ScreenObserver {
    void ShowCells(int, int, int) override {}
    void ShowScroll() override {}
    void ShowAll() override {}
    void Beep() override {}
  } ignored;
  ScreenModel screen;
  FakeBrailleDisplay display;
  BrailleView view{&screen, &display};
};

TEST_F(BrailleViewTest, ShowsNothingUntilTheDisplayIsThere) {
  WriteAt(0, 3, "Qual sua op\xE7\xE3o? ");
  view.Refresh();
  EXPECT_TRUE(display.writes.empty());
  Connect(20);
  // The prompt's row from its start, in UTF-8, the cursor after the prompt.
  EXPECT_EQ(display.showing(), (Shown{"Qual sua op\xC3\xA7\xC3\xA3o?     ", 16}));
}

TEST_F(BrailleViewTest, TheWindowIsTheStretchOfTheRowThatHoldsTheCursor) {
  struct Case {
    int cells, column;
    int first;   // window's first column
    int cursor;  // cursor cell on the display
  } cases[] = {
      {40, 0, 0, 0},    {40, 39, 0, 39}, {40, 40, 40, 0}, {40, 79, 40, 39},
      {40, 80, 40, 39},  // just after the row's last cell: shown on the last one
      {32, 70, 64, 6},  // a narrower last window: the row's 16 last cells
      {88, 79, 0, 79},  // a display wider than the row shows all of it
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    FakeBrailleDisplay display;
    BrailleView view(&screen, &display);
    screen.Write(std::string(80, 'x'), &ignored);
    screen.set_cursor(c.column, 5);
    display.Send(Kind::kConnected, static_cast<uint32_t>(c.cells));
    std::vector<Message> keys;
    view.TakeInput(&keys);
    view.Refresh();
    ASSERT_EQ(display.writes.size(), 1u) << c.cells << " cells, column " << c.column;
    EXPECT_EQ(view.row(), 5);
    EXPECT_EQ(view.first_column(), c.first) << c.cells << " cells, column " << c.column;
    EXPECT_EQ(display.showing().cursor, c.cursor) << c.cells << " cells, column " << c.column;
    EXPECT_EQ(display.showing().text.size(), static_cast<size_t>(std::min(c.cells, 80 - c.first)));
  }
}

TEST_F(BrailleViewTest, WritesAgainOnlyWhenTheWindowChanges) {
  WriteAt(0, 3, "Qual sua op\xE7\xE3o? ");
  Connect(40);
  view.Refresh();
  EXPECT_EQ(display.writes.size(), 1u);
  // Another row changes: nothing to write.
  WriteAt(0, 10, "abc");
  screen.set_cursor(16, 3);
  view.Refresh();
  EXPECT_EQ(display.writes.size(), 1u);
  // A key echoed at the prompt: the row and the cursor change.
  screen.Write("g", &ignored);
  view.Refresh();
  ASSERT_EQ(display.writes.size(), 2u);
  EXPECT_EQ(display.showing().text.substr(0, 19), "Qual sua op\xC3\xA7\xC3\xA3o? g");  // 17 cells
  EXPECT_EQ(display.showing().cursor, 17);
  // The cursor alone moves.
  screen.set_cursor(2, 3);
  view.Refresh();
  ASSERT_EQ(display.writes.size(), 3u);
  EXPECT_EQ(display.showing().cursor, 2);
}

TEST_F(BrailleViewTest, PanAndLineKeysMoveTheWindowUntilTheCursorMoves) {
  screen.set_cursor(5, 1);
  Connect(32);  // windows at 0, 32, 64
  struct Step {
    Kind input;
    int row, first;
    int cursor;  // on the display, -1 when out of the window
  } steps[] = {
      {Kind::kPanRight, 1, 32, -1}, {Kind::kPanRight, 1, 64, -1}, {Kind::kPanRight, 2, 0, -1},
      {Kind::kPanLeft, 1, 64, -1},  {Kind::kLineUp, 0, 64, -1},   {Kind::kLineUp, 0, 64, -1},
      {Kind::kPanLeft, 0, 32, -1},  {Kind::kPanLeft, 0, 0, -1},   {Kind::kPanLeft, 0, 0, -1},
      {Kind::kLineDown, 1, 0, 5},   {Kind::kBottom, 24, 0, -1},   {Kind::kLineDown, 24, 0, -1},
      {Kind::kPanRight, 24, 32, -1}, {Kind::kPanRight, 24, 64, -1}, {Kind::kPanRight, 24, 64, -1},
      {Kind::kTop, 0, 0, -1},       {Kind::kToCursor, 1, 0, 5},
  };
  int n = 0;
  for (const Step& s : steps) {
    display.Send(s.input);
    Take();
    EXPECT_EQ(view.row(), s.row) << "step " << n;
    EXPECT_EQ(view.first_column(), s.first) << "step " << n;
    EXPECT_EQ(display.showing().cursor, s.cursor) << "step " << n;
    ++n;
  }
  // Reading elsewhere, then the program moves the cursor: the window follows it.
  display.Send(Kind::kLineDown);
  display.Send(Kind::kLineDown);
  Take();
  EXPECT_EQ(view.row(), 3);
  screen.set_cursor(40, 1);
  view.Refresh();
  EXPECT_EQ(view.row(), 1);
  EXPECT_EQ(view.first_column(), 32);
  EXPECT_EQ(display.showing().cursor, 8);
}

TEST_F(BrailleViewTest, TypedCharactersAndKeysBecomeTheWindowsKeys) {
  Connect(40);
  struct Case {
    BrailleInput input;
    std::vector<Message> keys;
  } cases[] = {
      {{Kind::kCharacter, 'g'}, {Message::KeyByte('g')}},
      {{Kind::kCharacter, 'S'}, {Message::KeyByte('S')}},
      {{Kind::kCharacter, 0xE7}, {Message::KeyByte(0xE7)}},     // ç
      {{Kind::kCharacter, 0x20AC}, {Message::KeyByte(0x80)}},   // the euro sign of Windows-1252
      {{Kind::kCharacter, 0x2800}, {}},                         // not in the console's characters
      {{Kind::kKey, uint32_t(BrailleKey::kEnter)}, {Message::KeyByte(13)}},
      {{Kind::kKey, uint32_t(BrailleKey::kBackspace)}, {Message::KeyByte(8)}},
      {{Kind::kKey, uint32_t(BrailleKey::kTab)}, {Message::KeyByte(9)}},
      {{Kind::kKey, uint32_t(BrailleKey::kEscape)}, {Message::KeyByte(27)}},
      {{Kind::kKey, uint32_t(BrailleKey::kHome)}, {Message::KeyDown(vk::kHome)}},
      {{Kind::kKey, uint32_t(BrailleKey::kPageDown)}, {Message::KeyDown(vk::kNext)}},
      {{Kind::kKey, uint32_t(BrailleKey::kDown)}, {Message::KeyDown(vk::kDown)}},
      {{Kind::kKey, uint32_t(BrailleKey::kDelete)}, {Message::KeyDown(vk::kDelete)}},
      {{Kind::kKey, uint32_t(BrailleKey::kF1)}, {Message::KeyDown(vk::kF1)}},
      {{Kind::kKey, uint32_t(BrailleKey::kF1) + 11}, {Message::KeyDown(vk::kF12)}},
      {{Kind::kKey, uint32_t(BrailleKey::kF1) + 12}, {}},
      {{Kind::kLineDown, 0}, {}},
  };
  for (const Case& c : cases) {
    display.inputs.push_back(c.input);
    const std::vector<Message> keys = Take();
    ASSERT_EQ(keys.size(), c.keys.size()) << static_cast<int>(c.input.kind) << " " << c.input.value;
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(keys[i].kind, c.keys[i].kind) << c.input.value;
      EXPECT_EQ(keys[i].code, c.keys[i].code) << c.input.value;
    }
  }
}

TEST_F(BrailleViewTest, NothingIsWrittenOnceTheDisplayHasEnded) {
  Connect(40);
  const size_t written = display.writes.size();
  display.Send(Kind::kEnded);
  display.Send(Kind::kPanRight);
  Take();
  WriteAt(0, 0, "new text");
  view.Refresh();
  EXPECT_EQ(display.writes.size(), written);
  EXPECT_EQ(view.width(), 0);
}

// The console itself: what the program shows reaches the display before it
// waits for a key, and a key typed on the display is read like a typed key,
// even while the six-key braille input is on.
TEST(ConsoleOnBrailleDisplayTest, ShowsThePromptAndReadsTheDisplaysKeys) {
  FakeConsoleParts parts;
  FakeBrailleDisplay braille;
  ConsoleServices services = parts.Services([](std::string_view section, std::string_view key, size_t room) {
    return FindIniValue("[BRAILLE]\nMODO=1\n", section, key, room);
  });
  services.braille = &braille;
  Console console(services);
  console.OpenConsole();
  braille.Send(Kind::kConnected, 40);
  parts.messages.Post(Message::Of(MessageKind::kBraille));
  console.MoveCursor(1, 4);
  console.ConsoleWrite("Qual sua op\xE7\xE3o? ");

  std::vector<Shown> when_waiting;
  parts.messages.on_wait = [&] {
    when_waiting.push_back(braille.showing());
    braille.Send(Kind::kCharacter, 'g');
    parts.messages.Post(Message::Of(MessageKind::kBraille));
  };
  EXPECT_EQ(console.NextKey(), 'g');
  ASSERT_EQ(when_waiting.size(), 1u);
  EXPECT_EQ(when_waiting[0].text.substr(0, 18), "Qual sua op\xC3\xA7\xC3\xA3o? ");
  EXPECT_EQ(when_waiting[0].cursor, 16);
}

}  // namespace
}  // namespace pavodin
