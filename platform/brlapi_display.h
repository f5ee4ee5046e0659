#ifndef PAVODIN_PLATFORM_BRLAPI_DISPLAY_H_
#define PAVODIN_PLATFORM_BRLAPI_DISPLAY_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/braille_display.h"
#include "platform/message_source.h"

// The braille display of a running BRLTTY, through its BrlAPI server.
//
// Everything BrlAPI is done on a thread of its own: connecting (the server
// is found as every BrlAPI client finds it, from BRLAPI_HOST and
// BRLAPI_AUTH or their defaults), writing the text and reading the keys. The
// program's thread only hands over the latest text and takes the inputs the
// thread queued, so neither a missing BRLTTY nor a slow one ever holds up the
// console: with no server the thread ends after its one attempt and the
// display shows nothing, reads nothing and says nothing (unless a note is
// given: a line on what became of the connection, for a verbose run).
//
// The program takes the display's whole row: the tty path is the root of
// the tree below the session's own (WINDOWPATH, XDG_VTNR), as a screen
// reader's is, and the keys come as BRLTTY's commands, so a display's own
// bindings of pan and line keys are kept.

namespace pavodin {

// What the display's thread shares with it (brlapi_display.cc).
struct BrlapiDisplayState;

class BrlapiDisplay : public BrailleDisplay {
 public:
  using Note = std::function<void(const std::string&)>;

  // Starts connecting at once, on the display's thread; returns without
  // waiting. `messages` is not owned and must outlive Close. `note` may be
  // empty; it is called on the display's thread.
  BrlapiDisplay(MessageSource* messages, Note note);
  ~BrlapiDisplay() override;  // Close()

  BrlapiDisplay(const BrlapiDisplay&) = delete;
  BrlapiDisplay& operator=(const BrlapiDisplay&) = delete;

  void Write(std::string_view text, int cursor) override;
  bool ReadInput(BrailleInput* input) override;
  // Stops the thread. A thread still inside its connection attempt (a
  // server on another host that does not answer) is waited for a second at
  // most and then left to end by itself, posting nothing.
  void Close() override;

 private:
  std::shared_ptr<BrlapiDisplayState> shared_;
};

// The input a BrlAPI command code stands for (brlapi_keyCode_t, keys taken
// as BRLTTY's commands); none for the codes the console has no use for.
std::optional<BrailleInput> BrailleInputOfKeyCode(uint64_t code);

// Whether `fd` is a Linux virtual console, whose screen BRLTTY reads itself:
// a program there leaves the braille display to BRLTTY.
bool IsLinuxVirtualConsole(int fd);

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_BRLAPI_DISPLAY_H_
