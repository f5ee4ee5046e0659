/*
 * Talks to a speech-dispatcher service through libspeechd. Before libspeechd opens a connection,
 * the service is probed on a socket of this file's own: a QUIT request must be answered within
 * kAnswerMs. libspeechd's notice callbacks carry only a client id, so a process-wide registry maps
 * each id to its LibSpeechdClient under one mutex, and Deliver uses it to reach the object's
 * handler. Connect registers the object before turning notices on, and Disconnect unregisters it
 * before closing. Every call that writes to the service holds a SigpipeGuard for its whole length.
 */
#include "engines/libspeechd_client.h"

#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>


namespace pavodin {
namespace {

// Bounds each wait in Ready: the connect of a network address, the send of the probe and its
// reply.
constexpr int kAnswerMs = 1000;

// Keeps a write to a service that has gone away from raising SIGPIPE, which
// would end the program: the signal is blocked for this thread and any one
// raised meanwhile is taken before it is unblocked.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigset_t pipe_set;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    // Noted before blocking: a SIGPIPE already pending is left for the restored mask to deliver,
    // and is not swallowed here.
    sigpending(&pending_before_);
    pthread_sigmask(SIG_BLOCK, &pipe_set, &old_);
  }
  ~SigpipeGuard() {
    if (!sigismember(&pending_before_, SIGPIPE)) {
      sigset_t pipe_set;
      sigemptyset(&pipe_set);
      sigaddset(&pipe_set, SIGPIPE);
      const timespec none{0, 0};
      // A zero timeout takes each pending SIGPIPE without sleeping; the loop ends when
      // sigtimedwait returns -1 because none is left.
      while (sigtimedwait(&pipe_set, nullptr, &none) == SIGPIPE) {
      }
    }
    // Must come after the drain, or a SIGPIPE raised under the guard would be delivered as soon as
    // it is unblocked.
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;

 private:
  sigset_t old_;
  sigset_t pending_before_;
};

// Function-local statics are built on first use, so Connect and Deliver on libspeechd's thread
// share one mutex and one map.
std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

// Holds a client id to object entry from a successful registration in Connect until Disconnect
// erases it.
std::map<size_t, LibSpeechdClient*>& Registry() {
  static std::map<size_t, LibSpeechdClient*> clients;
  return clients;
}

// The notification type is ignored because each of these three functions stands for one notice.
void OnBegin(size_t message_id, size_t client_id, SPDNotificationType) {
  LibSpeechdClient::Deliver(client_id, SpeechdNotice::kBegin, message_id);
}
void OnEnd(size_t message_id, size_t client_id, SPDNotificationType) {
  LibSpeechdClient::Deliver(client_id, SpeechdNotice::kEnd, message_id);
}
void OnCancel(size_t message_id, size_t client_id, SPDNotificationType) {
  LibSpeechdClient::Deliver(client_id, SpeechdNotice::kCancel, message_id);
}

// Waits for `fd` to be ready for `events`, at most kAnswerMs.
bool Ready(int fd, short events) {
  pollfd p{fd, events, 0};
  int r;
  do {
    // Retried on EINTR. A timeout, or an error without the requested event, makes Ready false.
    r = poll(&p, 1, kAnswerMs);
  } while (r < 0 && errno == EINTR);
  return r == 1 && (p.revents & events) != 0;
}

// Returns a connected descriptor or -1. A Unix socket connects blocking; a network one connects
// non-blocking so that Ready can bound the wait.
int ConnectSocket(const SPDConnectionAddress& address) {
  if (address.method == SPD_METHOD_UNIX_SOCKET) {
    if (address.unix_socket_name == nullptr) return -1;
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    // The path and its terminating null must fit in sun_path; a longer one gives -1 instead of
    // being cut short.
    if (std::strlen(address.unix_socket_name) >= sizeof(where.sun_path)) return -1;
    std::strcpy(where.sun_path, address.unix_socket_name);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }
  if (address.method != SPD_METHOD_INET_SOCKET || address.inet_socket_host == nullptr) return -1;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(address.inet_socket_port);
  if (getaddrinfo(address.inet_socket_host, port.c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  // Each resolved address is tried in turn until one connects; fd stays -1 when none does.
  for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
    int error = 0;
    socklen_t size = sizeof(error);
    // A connect still in progress counts only if the socket becomes writable in time and SO_ERROR
    // reports 0.
    if (errno == EINPROGRESS && Ready(fd, POLLOUT) && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
        error == 0) {
      break;
    }
    close(fd);
    fd = -1;
  }
  freeaddrinfo(found);
  return fd;
}

// True when a service at `address` answers a request within kAnswerMs. A
// socket left behind by a dead service refuses the connection; a service
// that is stopped accepts it and never answers.
bool ServiceAnswers(const SPDConnectionAddress& address) {
  const int fd = ConnectSocket(address);
  if (fd < 0) return false;
  // Any byte of reply proves the service answers; QUIT asks it to end this probe connection.
  static constexpr char kQuit[] = "QUIT\r\n";
  bool answered = false;
  if (Ready(fd, POLLOUT) && send(fd, kQuit, sizeof(kQuit) - 1, MSG_NOSIGNAL) == sizeof(kQuit) - 1 &&
      Ready(fd, POLLIN)) {
    char reply[4];
    answered = recv(fd, reply, sizeof(reply), 0) > 0;
  }
  close(fd);
  return answered;
}

}  // namespace

LibSpeechdClient::~LibSpeechdClient() { Disconnect(); }

void LibSpeechdClient::Deliver(size_t client_id, SpeechdNotice notice, size_t message_id) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto it = Registry().find(client_id);
  if (it != Registry().end() && it->second->on_notice_) it->second->on_notice_(notice, static_cast<int>(message_id));
}

bool LibSpeechdClient::Connect(NoticeHandler on_notice) {
  Disconnect();
  SigpipeGuard guard;
  char* error = nullptr;
  SPDConnectionAddress* address = spd_get_default_address(&error);
  // std::free on a null error is a no-op, so the error is freed whether or not it was set.
  std::free(error);
  if (address == nullptr) return false;
  error = nullptr;
  SPDConnection* connection = nullptr;
  // A service that does not answer the probe never reaches spd_open2, so Connect returns false
  // within about a second.
  if (ServiceAnswers(*address)) {
    connection = spd_open2("pavodin", "main", nullptr, SPD_MODE_THREADED, address, 0, &error);
  }
  std::free(error);
  SPDConnectionAddress__free(address);
  if (connection == nullptr) return false;
  // A negative id cannot key the registry, so the connection is closed and Connect fails.
  const int id = spd_get_client_id(connection);
  if (id < 0) {
    spd_close(connection);
    return false;
  }
  connection_ = connection;
  client_id_ = static_cast<size_t>(id);
  on_notice_ = std::move(on_notice);
  {
    // Registered before the callbacks and notifications are set up, so the first notice already
    // finds this object.
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry()[client_id_] = this;
  }
  connection_->callback_begin = OnBegin;
  connection_->callback_end = OnEnd;
  connection_->callback_cancel = OnCancel;
  // Any refused setting goes through Disconnect, which also removes the registry entry made above.
  if (spd_set_notification_on(connection_, SPD_BEGIN) != 0 || spd_set_notification_on(connection_, SPD_END) != 0 ||
      spd_set_notification_on(connection_, SPD_CANCEL) != 0 || spd_set_data_mode(connection_, SPD_DATA_TEXT) != 0) {
    Disconnect();
    return false;
  }
  return true;
}

void LibSpeechdClient::Disconnect() {
  if (connection_ == nullptr) return;
  {
    // Deliver holds this lock while it calls the handler; once the erase is done, no notice
    // reaches this object.
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().erase(client_id_);
  }
  SigpipeGuard guard;
  spd_close(connection_);
  connection_ = nullptr;
  on_notice_ = nullptr;
}

std::vector<SpeechdVoice> LibSpeechdClient::ListVoices() {
  std::vector<SpeechdVoice> voices;
  if (connection_ == nullptr) return voices;
  SigpipeGuard guard;
  SPDVoice** list = spd_list_synthesis_voices(connection_);
  if (list == nullptr) return voices;
  // The list ends at a null entry. Entries without a name are skipped, and a missing language or
  // variant becomes an empty string.
  for (SPDVoice** v = list; *v != nullptr; ++v) {
    if ((*v)->name == nullptr) continue;
    voices.push_back(
        SpeechdVoice{(*v)->name, (*v)->language ? (*v)->language : "", (*v)->variant ? (*v)->variant : ""});
  }
  free_spd_voices(list);
  return voices;
}

std::string LibSpeechdClient::Language() {
  if (connection_ == nullptr) return "";
  SigpipeGuard guard;
  char* language = spd_get_language(connection_);
  std::string out = language ? language : "";
  std::free(language);
  return out;
}

bool LibSpeechdClient::SetVoice(const std::string& name) {
  if (connection_ == nullptr) return false;
  SigpipeGuard guard;
  return spd_set_synthesis_voice(connection_, name.c_str()) == 0;
}

bool LibSpeechdClient::SetRate(int rate) {
  if (connection_ == nullptr) return false;
  SigpipeGuard guard;
  return spd_set_voice_rate(connection_, rate) == 0;
}

int LibSpeechdClient::Say(const std::string& utf8) {
  if (connection_ == nullptr) return -1;
  SigpipeGuard guard;
  const int id = spd_say(connection_, SPD_MESSAGE, utf8.c_str());
  // Only a positive message id is passed on; any other result is -1.
  return id > 0 ? id : -1;
}

bool LibSpeechdClient::Cancel() {
  if (connection_ == nullptr) return false;
  SigpipeGuard guard;
  return spd_cancel(connection_) == 0;
}

bool LibSpeechdClient::Alive() {
  if (connection_ == nullptr) return false;
  SigpipeGuard guard;
  // A round trip to the service; any module name in reply counts as alive, and the text itself is
  // not used.
  char* module = spd_get_output_module(connection_);
  std::free(module);
  return module != nullptr;
}

}  // namespace pavodin
