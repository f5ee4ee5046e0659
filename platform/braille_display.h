#ifndef PAVODIN_PLATFORM_BRAILLE_DISPLAY_H_
#define PAVODIN_PLATFORM_BRAILLE_DISPLAY_H_

#include <cstdint>
#include <string_view>

// A refreshable braille display: one row of cells to write text to, and the
// keys of the display to read. What the display shows and what its keys do
// to the console is decided by the console (console/braille_view.h); a
// display only carries text out and keys in, in words of its own so that
// the console needs no braille library.

namespace pavodin {

// What the display sent, or what became of it.
struct BrailleInput {
  enum class Kind {
    kConnected,   // the display is there; value = its cells
    kEnded,       // the display is gone for good (its server stopped)
    kCharacter,   // typed on the display's braille keyboard; value = Unicode code point
    kKey,         // a keyboard key typed from the display; value = a BrailleKey
    kLineUp,      // the display's navigation keys
    kLineDown,
    kPanLeft,     // the display's own pan keys: one display's width along the row
    kPanRight,
    kTop,         // the first row, the last row
    kBottom,
    kToCursor,    // back to the row and place of the cursor
  };
  Kind kind = Kind::kEnded;
  uint32_t value = 0;

  bool operator==(const BrailleInput&) const = default;
};

// Keyboard keys a display can send besides characters (value of kKey).
enum class BrailleKey : uint32_t {
  kEnter,
  kBackspace,
  kTab,
  kEscape,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kUp,
  kDown,
  kLeft,
  kRight,
  kInsert,
  kDelete,
  kF1,  // kF1 + n - 1 is Fn, n up to 12
};

class BrailleDisplay {
 public:
  virtual ~BrailleDisplay() = default;

  // Shows `text` (UTF-8, one character a cell, at most the display's width;
  // shorter text is padded with blank cells) with the cursor under cell
  // `cursor` (0-based), or no cursor when `cursor` is negative. Never waits
  // on the display: a later call may replace one not yet shown.
  virtual void Write(std::string_view text, int cursor) = 0;

  // Takes the oldest input not yet taken; false when there is none. The
  // display posts a kBraille message whenever it has queued one.
  virtual bool ReadInput(BrailleInput* input) = 0;

  // Lets go of the display; nothing is posted after it returns. Further
  // calls do nothing.
  virtual void Close() = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_BRAILLE_DISPLAY_H_
