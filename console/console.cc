/*
 * Runs the console: the screen model reports changes to this object, which passes them to the
 * display, and the display's messages become keys. The window opens lazily on the first write or
 * key query. KeyAvailable pumps queued messages through Dispatch into the key translator. NextKey
 * blocks in WaitMessage until a key is there, showing the caret while reading with focus. The
 * braille view is refreshed before each wait or pump and after its input. Terminate throws
 * ProgramEnd.
 */
#include "console/console.h"

#include <utility>
#include <vector>

#include "console/program_end.h"

namespace pavodin {

Console::Console(ConsoleServices services)
    : services_(std::move(services)), keys_(this), title_(services_.program_path.substr(0, 79)) {
  // The braille view exists only when a display was given, and every braille step checks for it.
  if (services_.braille) braille_.emplace(&screen_, services_.braille);
}

Console::~Console() = default;

void Console::OpenConsole() {
  // created_ makes repeat calls do nothing, so ConsoleWrite and KeyAvailable can call this every
  // time.
  if (created_) return;
  settings_ = ReadVideoSettings(services_.settings);
  // Six-key braille chords are typed by releasing the keys, so a display without key releases
  // rules braille input out. The note is given only when the settings asked for braille.
  if (!services_.display->ReportsKeyReleases()) {
    keys_.RuleOutBraille();
    if (settings_.braille_mode != 0 && services_.note) {
      services_.note(
          "braille input ([BRAILLE] MODO) stays off: this display reports no key releases, and the "
          "six-key chords are typed by releasing the keys; it works in the window");
    }
  }
  // The grid is reset to the configured colour before the display opens on it.
  screen_.Reset(settings_.initial_attr);
  services_.display->Open(&screen_, settings_);
  created_ = true;
  focused_ = services_.display->HasFocus();
  services_.display->SetTitle(title_);
  // The mode is applied after any rule-out above.
  SetBrailleMode(settings_.braille_mode);
}

void Console::ConsoleWrite(std::string_view bytes) {
  OpenConsole();
  screen_.Write(bytes, this);
}

// --- message wait and dispatch -------------------------------------------

// The screen is brought to the braille display whenever messages are
// handled: the program does so before it blocks and while it waits, so the
// display shows what the window shows by the time the reader could read it.
void Console::RefreshBraille() {
  // Nothing reaches the braille display before the console is open.
  if (braille_ && created_) braille_->Refresh();
}

void Console::WaitMessage() {
  RefreshBraille();
  services_.messages->Wait();
}

void Console::PumpMessages() {
  RefreshBraille();
  Message msg;
  while (services_.messages->Peek(&msg)) Dispatch(msg);
}

void Console::PumpConsoleMessages() { PumpMessages(); }

bool Console::KeyAvailable() {
  OpenConsole();
  PumpMessages();
  return !keys_.empty();
}

uint8_t Console::NextKey() {
  if (!KeyAvailable()) {
    reading_ = true;
    if (focused_) {
      services_.display->ShowCaret(screen_.cursor_column(), screen_.cursor_row());
      caret_shown_ = true;
    }
    do {
      // Piped keys have run out: end as when the window is closed.
      if (input_ended_) CloseConsole();
      WaitMessage();
    } while (!KeyAvailable());
    if (caret_shown_) {
      services_.display->HideCaret();
      caret_shown_ = false;
    }
    reading_ = false;
  }
  const uint8_t key = keys_.Take();
  // After each key is taken, one byte moves from the backlog into the translator. A new byte goes
  // to the backlog while the backlog is non-empty, so piped bytes keep their order.
  if (!piped_backlog_.empty()) {
    keys_.QueueByte(piped_backlog_.front());
    piped_backlog_.pop_front();
  }
  return key;
}

void Console::HandleKeyDown(const Message& msg) {
  if (!KeyTranslator::IsSystemKey(msg.code, msg.mods)) {
    keys_.KeyDown(msg.code, msg.mods);
    return;
  }
  // A true result means the translator used the system key itself.
  if (keys_.SystemKeyDown(msg.code, msg.mods)) return;
  // The system's own handling of its keys: of them only Alt+F4 does anything here.
  if (msg.mods.alt && msg.code == vk::kF4) CloseConsole();
}

void Console::Dispatch(const Message& msg) {
  switch (msg.kind) {
    case MessageKind::kKeyDown:
      HandleKeyDown(msg);
      break;
    case MessageKind::kCharInput:
      // Alt without Ctrl makes system characters, which are not input.
      if (!(msg.mods.alt && !msg.mods.ctrl)) keys_.CharInput(static_cast<uint8_t>(msg.code), msg.mods);
      break;
    case MessageKind::kKeyUp:
      keys_.KeyUp(msg.code, msg.mods);
      break;
    case MessageKind::kKeyByte:
      // A byte joins the translator only if there is room and none is waiting, so it cannot pass
      // bytes in the backlog.
      if (keys_.count() < KeyTranslator::kCapacity && piped_backlog_.empty()) {
        keys_.QueueByte(static_cast<uint8_t>(msg.code));
      } else {
        piped_backlog_.push_back(static_cast<uint8_t>(msg.code));
      }
      break;
    case MessageKind::kClose:
      // closing_ keeps a close request that arrives while closing from closing again.
      if (!closing_) CloseConsole();
      break;
    case MessageKind::kFocusIn:
      focused_ = true;
      // The caret is shown on focus-in only while NextKey is waiting for a key.
      if (reading_ && !caret_shown_) {
        services_.display->ShowCaret(screen_.cursor_column(), screen_.cursor_row());
        caret_shown_ = true;
      }
      break;
    case MessageKind::kFocusOut:
      if (reading_ && caret_shown_) {
        services_.display->HideCaret();
        caret_shown_ = false;
      }
      focused_ = false;
      break;
    case MessageKind::kExpose:
      if (created_) services_.display->ShowAll();
      break;
    case MessageKind::kMouseMove:
    case MessageKind::kRightButtonDown:
    case MessageKind::kRightButtonUp:
      if (created_) services_.display->Pointer(msg);
      break;
    case MessageKind::kWaveDone:
      if (wave_done_) wave_done_(msg.wparam, msg.lparam);
      break;
    case MessageKind::kEndOfInput:
      input_ended_ = true;
      break;
    case MessageKind::kBraille:
      if (braille_) {
        std::vector<Message> keys;
        braille_->TakeInput(&keys);
        // Keys from the braille display are dispatched like window messages, then the braille view
        // is refreshed so a moved window shows at once.
        for (const Message& key : keys) Dispatch(key);
        RefreshBraille();
      }
      break;
    case MessageKind::kWakeUp:
      break;
    case MessageKind::kQuit:
      // Terminate throws ProgramEnd, so Dispatch does not return from here.
      Terminate();
  }
}

void Console::SetBrailleMode(int mode) { keys_.SetBrailleMode(mode); }

void Console::Tone(int hz, int ms) {
  // The tone lasts for ms milliseconds, because DelayMs blocks between starting and stopping it.
  StartTone(static_cast<uint16_t>(hz));
  DelayMs(static_cast<uint16_t>(ms));
  StopTone();
}

void Console::Terminate() {
  if (caret_shown_) {
    services_.display->HideCaret();
    caret_shown_ = false;
  }
  StopTone();
  // The window shows the end message only if it was ever created.
  if (created_) services_.display->Detach("Programa terminado");
  throw ProgramEnd{255};
}

// --- screen observer --------------------------------------------------------

void Console::ShowCells(int row, int first, int end) {
  // Empty or reversed cell ranges are not passed on to the display.
  if (end > first) services_.display->ShowCells(row, first, end);
}
void Console::ShowScroll() { services_.display->ShowScroll(); }
void Console::ShowAll() { services_.display->ShowAll(); }
void Console::Beep() { services_.sound->MessageBeep(); }
void Console::Written(std::string_view bytes) { services_.display->Written(bytes); }

}  // namespace pavodin
