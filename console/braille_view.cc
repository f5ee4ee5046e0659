/*
 * Keeps a braille display's window in step with the screen model and turns the display's input
 * into console key messages. Refresh follows the cursor unless the reader is reviewing, builds the
 * window's text as UTF-8 from the screen's Windows-1252 cells, and writes only when the text or
 * the cursor cell differs from the last write. TakeInput drains the display's queue: connecting
 * and ending set the width, pan and line inputs go to Pan and Line, and keys go through the two
 * tables below.
 */
#include "console/braille_view.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace pavodin {
namespace {

// The window's keyboard gives these keys as the characters they type.
constexpr uint8_t kTypedKeys[] = {13, 8, 9, 27};  // Enter, Backspace, Tab, ESC

// The virtual keys of the other keys, from kHome on, in BrailleKey's order.
constexpr int kVirtualKeys[] = {vk::kHome, vk::kEnd,  vk::kPrior, vk::kNext,   vk::kUp,
                                vk::kDown, vk::kLeft, vk::kRight, vk::kInsert, vk::kDelete};

}  // namespace

void BrailleView::Refresh() {
  if (width_ <= 0) return;
  // A cursor just past the row's end is shown on the last cell: with 40 cells, column 80 becomes
  // 79, giving window 40 and cursor cell 39.
  const int column = std::min(screen_->cursor_column(), ScreenColumns - 1);
  const int row = screen_->cursor_row();
  // Any cursor move ends reviewing, so the window follows the cursor again.
  if (column != cursor_column_ || row != cursor_row_) {
    cursor_column_ = column;
    cursor_row_ = row;
    reviewing_ = false;
  }
  if (!reviewing_) {
    row_ = row;
    first_ = WindowOf(column);
  }
  // The last window may be narrower: with 32 cells and column 70 the window starts at 64 and ends
  // at 80, 16 cells.
  const int end = std::min(first_ + width_, ScreenColumns);
  std::string text;
  for (int c = first_; c < end; ++c) AppendUtf8(Cp1252ToCodePoint(screen_->CharAt(c, row_)), &text);
  // The cursor cell is -1 when the cursor is on another row or outside the window.
  const int cursor = (row == row_ && column >= first_ && column < end) ? column - first_ : -1;
  // shown_valid_ is false until the first write and after each connect, which forces a write even
  // for text that looks unchanged.
  if (shown_valid_ && text == shown_ && cursor == shown_cursor_) return;
  display_->Write(text, cursor);
  shown_ = std::move(text);
  shown_cursor_ = cursor;
  shown_valid_ = true;
}

void BrailleView::TakeInput(std::vector<Message>* keys) {
  using Kind = BrailleInput::Kind;
  BrailleInput input;
  while (display_->ReadInput(&input)) {
    switch (input.kind) {
      case Kind::kConnected:
        width_ = static_cast<int>(input.value);
        shown_valid_ = false;
        reviewing_ = false;
        // The -1 values make the next Refresh see the cursor as moved and place the window on it.
        cursor_column_ = cursor_row_ = -1;
        break;
      case Kind::kEnded:
        // A width of 0 makes Refresh, Pan, Line, Top and Bottom do nothing.
        width_ = 0;
        break;
      case Kind::kCharacter: {
        unsigned char byte = 0;
        // A character the console's code page lacks cannot be typed.
        if (CodePointToCp1252(input.value, &byte)) keys->push_back(Message::KeyByte(byte));
        break;
      }
      case Kind::kKey:
        Key(input.value, keys);
        break;
      case Kind::kLineUp:
        Line(-1);
        break;
      case Kind::kLineDown:
        Line(1);
        break;
      case Kind::kPanLeft:
        Pan(-1);
        break;
      case Kind::kPanRight:
        Pan(1);
        break;
      case Kind::kTop:
      case Kind::kBottom:
        if (width_ > 0) {
          row_ = input.kind == Kind::kTop ? 0 : ScreenRows - 1;
          first_ = 0;
          reviewing_ = true;
        }
        break;
      case Kind::kToCursor:
        reviewing_ = false;
        break;
    }
  }
}

void BrailleView::Key(uint32_t key, std::vector<Message>* keys) {
  const uint32_t home = static_cast<uint32_t>(BrailleKey::kHome);
  const uint32_t f1 = static_cast<uint32_t>(BrailleKey::kF1);
  // Keys below kHome index kTypedKeys and keys from kHome to kF1 index kVirtualKeys. kF1 to kF1+11
  // give F1 to F12, so kF1+11 gives vk::kF1+11. Any higher key is dropped.
  if (key < home) {
    keys->push_back(Message::KeyByte(kTypedKeys[key]));
  } else if (key < f1) {
    keys->push_back(Message::KeyDown(kVirtualKeys[key - home]));
  } else if (key < f1 + 12) {
    keys->push_back(Message::KeyDown(vk::kF1 + static_cast<int>(key - f1)));
  }
}

void BrailleView::Pan(int direction) {
  if (width_ <= 0) return;
  reviewing_ = true;
  // The first column of the row's last window: with width 32, WindowOf(79) is 64.
  const int last = WindowOf(ScreenColumns - 1);
  if (direction > 0) {
    // Panning past the last window goes to the next row's start, and panning left from column 0
    // goes to the previous row's last window. At the screen's first or last row the window stays
    // put.
    if (first_ < last) {
      first_ += width_;
    } else if (row_ < ScreenRows - 1) {
      ++row_;
      first_ = 0;
    }
  } else {
    if (first_ > 0) {
      first_ -= width_;
    } else if (row_ > 0) {
      --row_;
      first_ = last;
    }
  }
}

void BrailleView::Line(int direction) {
  if (width_ <= 0) return;
  reviewing_ = true;
  // At the top or bottom row the window stays, but it still counts as reviewing.
  row_ = std::clamp(row_ + direction, 0, ScreenRows - 1);
}

}  // namespace pavodin
