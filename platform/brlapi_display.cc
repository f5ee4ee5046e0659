/*
 * Drives a BRLTTY braille display through BrlAPI on a detached thread. Run connects, enters tty
 * mode, reads the cell count and posts kConnected; Serve then polls the BrlAPI socket and a wake
 * pipe until the connection ends or Close is seen. The program's thread reaches that thread only
 * through BrlapiDisplayState. Write stores the latest text and cursor and wakes the thread through
 * the pipe, ReadInput pops queued inputs, and Close sets closed, wakes the thread and waits up to
 * a second for finished. BrailleInputOfKeyCode turns BrlAPI key codes into BrailleInput values.
 */
#include "platform/brlapi_display.h"

#include <brlapi.h>
#include <fcntl.h>
#include <linux/kd.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/text_encoding.h"

namespace pavodin {

// The display and its thread each hold a shared_ptr to this state, so it lives as long as the
// later of the two. The fields from mutex down are guarded by it; messages, note and wake are set
// before the thread starts.
struct BrlapiDisplayState {
  MessageSource* messages;
  BrlapiDisplay::Note note;
  // The program's thread writes to wake[1] and the display's thread polls wake[0]. The descriptors
  // close only in the destructor, once both sides have let go.
  int wake[2] = {-1, -1};

  std::mutex mutex;
  std::condition_variable ended;
  bool closed = false;    // Close was called: nothing more is posted
  bool finished = false;  // the thread has returned
  std::deque<BrailleInput> inputs;
  // Only one pending write is kept: a Write the thread has not yet taken is overwritten by the
  // next one.
  bool write_pending = false;
  std::string text;
  int cursor = -1;

  ~BrlapiDisplayState() {
    for (int fd : wake)
      if (fd >= 0) ::close(fd);
  }

  // Closed is checked under the mutex, so nothing is queued or posted once Close has set it.
  void Post(BrailleInput input) {
    std::lock_guard<std::mutex> lock(mutex);
    if (closed) return;
    inputs.push_back(input);
    messages->Post(Message::Of(MessageKind::kBraille));
  }

  void Say(const std::string& line) {
    if (note) note("braille display: " + line);
  }

  void Wake() {
    const char b = 'w';
    // A full pipe already holds a wake-up.
    while (::write(wake[1], &b, 1) < 0 && errno == EINTR) {
    }
  }
};

namespace {

std::string ErrorText() {
  char buf[256];
  brlapi_strerror_r(&brlapi_error, buf, sizeof buf);
  return buf;
}

// An error BrlAPI reports late (a refused write): the call that finds it
// then fails as if the connection had ended, and the thread ends with it.
// The library's own handler would abort the program.
void IgnoreException(brlapi_handle_t*, int, brlapi_packetType_t, const void*, size_t) {}

// Each decoded code point becomes one wchar_t for brlapi__writeWText. When DecodeUtf8 consumes
// nothing (n == 0), one byte is skipped so that the loop always advances.
std::wstring WideText(std::string_view utf8) {
  std::wstring out;
  while (!utf8.empty()) {
    char32_t cp = 0;
    const size_t n = DecodeUtf8(utf8, &cp);
    out.push_back(static_cast<wchar_t>(cp));
    utf8.remove_prefix(n > 0 ? n : 1);
  }
  return out;
}

// Reads every key BrlAPI holds; false once the connection has ended.
bool TakeKeys(brlapi_handle_t* handle, const std::function<void(BrailleInput)>& post) {
  brlapi_keyCode_t code = 0;
  int got;
  // A wait of 0 makes readKey return at once. It gives 1 for a key and 0 when none is queued, and
  // the loop stops on 0; a negative result means the connection failed.
  while ((got = brlapi__readKey(handle, 0, &code)) > 0) {
    if (const auto input = BrailleInputOfKeyCode(code)) post(*input);
  }
  return got == 0;
}

// Each pass blocks in poll on the BrlAPI socket and the wake pipe, does any pending write, then
// takes the keys.
void Serve(const std::shared_ptr<BrlapiDisplayState>& shared, brlapi_handle_t* handle, int fd) {
  const auto post = [&shared](BrailleInput input) { shared->Post(input); };
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {shared->wake[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      shared->Say("cannot wait for the display: " + std::string(std::strerror(errno)));
      break;
    }
    if (fds[1].revents != 0) {
      // The pipe is drained fully, so several Writes need only one pass, and the next poll blocks
      // again.
      char drain[64];
      while (::read(shared->wake[0], drain, sizeof drain) > 0) {
      }
      bool write = false;
      std::string text;
      int cursor = -1;
      {
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (shared->closed) break;
        // The swap takes the pending flag and clears it in one step, and the text is moved out, so
        // a later wake-up with no new Write writes nothing.
        std::swap(write, shared->write_pending);
        text = std::move(shared->text);
        cursor = shared->cursor;
      }
      if (write) {
        const std::wstring wide = WideText(text);
        // BrlAPI counts cursor cells from 1: cursor 16 becomes 17, and any negative cursor becomes
        // BRLAPI_CURSOR_OFF.
        if (brlapi__writeWText(handle, cursor >= 0 ? cursor + 1 : BRLAPI_CURSOR_OFF, wide.c_str()) < 0) {
          shared->Say("BRLTTY ended the connection: " + ErrorText());
          post({BrailleInput::Kind::kEnded, 0});
          break;
        }
      }
    }
    // Keys may also have come in while BrlAPI waited on a reply.
    if (!TakeKeys(handle, post)) {
      shared->Say("BRLTTY ended the connection: " + ErrorText());
      post({BrailleInput::Kind::kEnded, 0});
      break;
    }
  }
}

// Makes one connection attempt with no retry. On every path it returns, and the thread then sets
// finished.
void Run(const std::shared_ptr<BrlapiDisplayState>& shared) {
  // A write to a server that has gone must fail, not end the program.
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_only, nullptr);

  // A handle of the reported size lets the brlapi__ calls use this connection rather than the
  // library's global one.
  auto* handle = static_cast<brlapi_handle_t*>(std::malloc(brlapi_getHandleSize()));
  if (handle == nullptr) return;
  brlapi_connectionSettings_t settings{};
  const int fd = brlapi__openConnection(handle, nullptr, &settings);
  if (fd < 0) {
    shared->Say("no BRLTTY: " + ErrorText());
  } else {
    brlapi__setExceptionHandler(handle, IgnoreException);
    unsigned int columns = 0, rows = 0;
    const std::string where = settings.host ? settings.host : "";
    // An empty tty path (nullptr, 0) takes the root of BRLTTY's tty tree. Passing no driver name
    // makes keys arrive as commands, which is the form BrailleInputOfKeyCode reads.
    if (brlapi__enterTtyModeWithPath(handle, nullptr, 0, nullptr) < 0) {
      shared->Say("BRLTTY at " + where + " gives no display: " + ErrorText());
    } else if (brlapi__getDisplaySize(handle, &columns, &rows) < 0 || columns == 0) {
      shared->Say("BRLTTY at " + where + " has no braille display");
    } else {
      shared->Say("BRLTTY at " + where + ", " + std::to_string(columns) + " cells");
      shared->Post({BrailleInput::Kind::kConnected, columns});
      Serve(shared, handle, fd);
    }
    brlapi__closeConnection(handle);
  }
  std::free(handle);
}

}  // namespace

// If the pipe cannot be made, finished is set at once, so Write does nothing and Close returns
// without waiting.
BrlapiDisplay::BrlapiDisplay(MessageSource* messages, Note note) : shared_(std::make_shared<BrlapiDisplayState>()) {
  shared_->messages = messages;
  shared_->note = std::move(note);
  if (::pipe2(shared_->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    shared_->Say("cannot start: " + std::string(std::strerror(errno)));
    shared_->finished = true;
    return;
  }
  // The thread keeps its own copy of shared_, so the state outlives a BrlapiDisplay destroyed
  // while the thread is still connecting.
  std::thread([shared = shared_] {
    Run(shared);
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->finished = true;
    shared->ended.notify_all();
  }).detach();
}

BrlapiDisplay::~BrlapiDisplay() { Close(); }

void BrlapiDisplay::Write(std::string_view text, int cursor) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->closed || shared_->finished) return;
    shared_->text.assign(text);
    shared_->cursor = cursor;
    shared_->write_pending = true;
  }
  shared_->Wake();
}

bool BrlapiDisplay::ReadInput(BrailleInput* input) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (shared_->inputs.empty()) return false;
  *input = shared_->inputs.front();
  shared_->inputs.pop_front();
  return true;
}

// Closed is set under the mutex before the wake-up, so Post stops queuing before the thread runs
// again. The predicate returns at once if the thread has already finished, and a second call
// returns at the first check.
void BrlapiDisplay::Close() {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  if (shared_->closed) return;
  shared_->closed = true;
  if (shared_->finished) return;
  lock.unlock();
  shared_->Wake();
  lock.lock();
  // The thread is detached and holds its own share of the state, so one
  // stuck in connecting to a host that does not answer can be left behind.
  shared_->ended.wait_for(lock, std::chrono::seconds(1), [this] { return shared_->finished; });
}

// The type and the code value are masked out of the code, so modifier flags in the high bits are
// ignored. For example, BRLAPI_KEY_SYM_UNICODE | 0x20AC gives kCharacter 0x20AC, FUNCTION + 11
// gives F12, and FUNCTION + 12 gives none.
std::optional<BrailleInput> BrailleInputOfKeyCode(uint64_t code) {
  using Kind = BrailleInput::Kind;
  const uint64_t type = code & BRLAPI_KEY_TYPE_MASK;
  const uint32_t value = static_cast<uint32_t>(code & BRLAPI_KEY_CODE_MASK);
  const auto key = [](BrailleKey k) { return BrailleInput{Kind::kKey, static_cast<uint32_t>(k)}; };
  if (type == BRLAPI_KEY_TYPE_SYM) {
    if ((value & 0xFF000000u) == BRLAPI_KEY_SYM_UNICODE) return BrailleInput{Kind::kCharacter, value & 0x00FFFFFFu};
    // Keysyms below 256 are the Latin-1 characters themselves.
    if (value < 0x100) return BrailleInput{Kind::kCharacter, value};
    if (value >= BRLAPI_KEY_SYM_FUNCTION && value < BRLAPI_KEY_SYM_FUNCTION + 12) {
      return BrailleInput{Kind::kKey,
                          static_cast<uint32_t>(BrailleKey::kF1) + static_cast<uint32_t>(value - BRLAPI_KEY_SYM_FUNCTION)};
    }
    switch (value) {
      case BRLAPI_KEY_SYM_LINEFEED: return key(BrailleKey::kEnter);
      case BRLAPI_KEY_SYM_BACKSPACE: return key(BrailleKey::kBackspace);
      case BRLAPI_KEY_SYM_TAB: return key(BrailleKey::kTab);
      case BRLAPI_KEY_SYM_ESCAPE: return key(BrailleKey::kEscape);
      case BRLAPI_KEY_SYM_HOME: return key(BrailleKey::kHome);
      case BRLAPI_KEY_SYM_END: return key(BrailleKey::kEnd);
      case BRLAPI_KEY_SYM_PAGE_UP: return key(BrailleKey::kPageUp);
      case BRLAPI_KEY_SYM_PAGE_DOWN: return key(BrailleKey::kPageDown);
      case BRLAPI_KEY_SYM_UP: return key(BrailleKey::kUp);
      case BRLAPI_KEY_SYM_DOWN: return key(BrailleKey::kDown);
      case BRLAPI_KEY_SYM_LEFT: return key(BrailleKey::kLeft);
      case BRLAPI_KEY_SYM_RIGHT: return key(BrailleKey::kRight);
      case BRLAPI_KEY_SYM_INSERT: return key(BrailleKey::kInsert);
      case BRLAPI_KEY_SYM_DELETE: return key(BrailleKey::kDelete);
      default: return std::nullopt;
    }
  }
  // A command with a block part carries an argument, such as a routing cell or dots, and is
  // dropped.
  if (type != BRLAPI_KEY_TYPE_CMD || (value & BRLAPI_KEY_CMD_BLK_MASK) != 0) return std::nullopt;
  switch (value) {
    case BRLAPI_KEY_CMD_LNUP: return BrailleInput{Kind::kLineUp, 0};
    case BRLAPI_KEY_CMD_LNDN: return BrailleInput{Kind::kLineDown, 0};
    case BRLAPI_KEY_CMD_FWINLT: return BrailleInput{Kind::kPanLeft, 0};
    case BRLAPI_KEY_CMD_FWINRT: return BrailleInput{Kind::kPanRight, 0};
    case BRLAPI_KEY_CMD_TOP:
    case BRLAPI_KEY_CMD_TOP_LEFT: return BrailleInput{Kind::kTop, 0};
    case BRLAPI_KEY_CMD_BOT:
    case BRLAPI_KEY_CMD_BOT_LEFT: return BrailleInput{Kind::kBottom, 0};
    case BRLAPI_KEY_CMD_HOME:
    case BRLAPI_KEY_CMD_RETURN: return BrailleInput{Kind::kToCursor, 0};
    default: return std::nullopt;
  }
}

// Only a Linux console answers KDGKBTYPE. On a pipe or /dev/null the ioctl fails.
bool IsLinuxVirtualConsole(int fd) {
  char type = 0;
  return ::ioctl(fd, KDGKBTYPE, &type) == 0;
}

}  // namespace pavodin
