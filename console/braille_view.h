#ifndef PAVODIN_CONSOLE_BRAILLE_VIEW_H_
#define PAVODIN_CONSOLE_BRAILLE_VIEW_H_

#include <string>
#include <vector>

#include "console/screen_model.h"
#include "platform/braille_display.h"
#include "platform/message.h"

// The console on a braille display: the display shows a window of one row
// of the screen, as wide as the display, with the cursor marked when it is
// in the window. The row is the cursor's, and the window the stretch of it
// that holds the cursor (the row is cut into windows a display's width
// apart), so the prompt and what is being typed are under the reader's
// fingers. The display's pan keys move the window along the row and on to
// the next or previous row, its line keys move it a row up or down; once
// the cursor moves, the window follows it again.
//
// Characters typed on the display's braille keyboard and the keyboard keys
// it sends become the messages the window's keyboard gives for them, so the
// console takes them as it takes typed keys.
//
// Program thread only.

namespace pavodin {

class BrailleView {
 public:
  // Neither is owned; both must outlive the view.
  BrailleView(const ScreenModel* screen, BrailleDisplay* display) : screen_(screen), display_(display) {}

  // Writes the window to the display when it differs from what the
  // display shows. Nothing before the display has said it is there.
  void Refresh();

  // Takes every input the display has queued: the window moves, and the
  // keys are appended to `keys` as kKeyByte and kKeyDown messages. The
  // display shows the moved window at the next Refresh.
  void TakeInput(std::vector<Message>* keys);

  // The window: its row and first column (0-based), its width (0 while no
  // display is there).
  int row() const { return row_; }
  int first_column() const { return first_; }
  int width() const { return width_; }

 private:
  void Key(uint32_t key, std::vector<Message>* keys);
  void Pan(int direction);
  void Line(int direction);
  // The window that holds column `column` of the row.
  int WindowOf(int column) const { return column / width_ * width_; }

  const ScreenModel* screen_;
  BrailleDisplay* display_;
  int width_ = 0;
  int row_ = 0;
  int first_ = 0;
  // The reader has moved the window away from the cursor; it stays there
  // until the cursor moves.
  bool reviewing_ = false;
  int cursor_column_ = -1;
  int cursor_row_ = -1;
  bool shown_valid_ = false;
  std::string shown_;
  int shown_cursor_ = -1;
};

}  // namespace pavodin

#endif  // PAVODIN_CONSOLE_BRAILLE_VIEW_H_
