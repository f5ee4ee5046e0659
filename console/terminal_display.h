#ifndef PAVODIN_CONSOLE_TERMINAL_DISPLAY_H_
#define PAVODIN_CONSOLE_TERMINAL_DISPLAY_H_

#include <termios.h>

#include <atomic>
#include <string>
#include <thread>

#include "console/display.h"
#include "platform/message_source.h"
#include "platform/posix_program_launcher.h"
#include "platform/terminal_keys.h"

// The console shown in a text terminal: the 80 × 25 grid drawn with the
// palette's colours (24-bit colour sequences), Windows-1252 shown as UTF-8,
// the title through the terminal's title sequence, the caret as the
// terminal's underline cursor. Keys are read from the terminal on a thread
// of their own and posted as messages, with the requests to end from outside
// (end_requests.h) as a quit message; Close (and the destructor) ends that
// thread and waits for it, so nothing is posted after. The terminal is
// restored when the display closes, on every exit path (normal end,
// Ctrl+Break, signals). A program started from the console may borrow the
// terminal (TerminalHandover): the terminal is restored and the key reader
// ended for that time, then everything is taken again and redrawn.

namespace pavodin {

class TerminalDisplay : public Display, public TerminalHandover {
 public:
  // `in_fd` and `out_fd` are the terminal; keys are posted to `messages`,
  // which must outlive the display (or its Close).
  TerminalDisplay(int in_fd, int out_fd, MessageSource* messages);
  ~TerminalDisplay() override;

  void Open(const ScreenModel* screen, const VideoSettings& settings) override;
  void SetTitle(std::string_view title) override;
  void ShowCaret(int column, int row) override;
  void HideCaret() override;
  void Close() override;
  void Detach(std::string_view title) override;
  bool HasFocus() override { return true; }
  bool ReportsKeyReleases() const override { return false; }

  void ReleaseTerminal() override;
  void ReclaimTerminal() override;

  void ShowCells(int row, int first, int end) override;
  void ShowScroll() override { DrawAll(); }
  void ShowAll() override { DrawAll(); }
  void Beep() override;

  // Draws row cells [first, end) as terminal output (exposed for tests).
  static std::string RenderCells(const ScreenModel& screen, const ColourMap& map, int row,
                                 int first, int end);

 private:
  void DrawAll();
  void Emit(const std::string& s);
  // Posts the keys (when `keys`) and the requests to end the program.
  void ReadKeys(bool keys);
  // Starts the reader thread on ReadKeys(keys), stopping the one running.
  void StartReader(bool keys);
  // Raw mode, the key reader, standard error silenced, the alternate screen drawn.
  void TakeTerminal();
  void StopReader();
  void Restore();

  int in_fd_;
  int out_fd_;
  MessageSource* messages_;
  const ScreenModel* screen_ = nullptr;
  ColourMap colour_map_{};
  termios saved_{};
  bool have_saved_ = false;
  bool raw_ = false;
  bool screen_taken_ = false;  // the alternate screen is shown, the cursor hidden
  std::string title_;  // Windows-1252, shown again after a borrowed terminal
  int saved_stderr_ = -1;  // standard error while it is silenced
  int stop_pipe_[2] = {-1, -1};
  std::thread reader_;
};

}  // namespace pavodin

#endif  // PAVODIN_CONSOLE_TERMINAL_DISPLAY_H_
