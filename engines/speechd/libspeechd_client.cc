/*
 * Opens a socket of its own to the session's speech-dispatcher service, at the address libspeechd
 * reports. A network connect is non-blocking and bounded by kConnectMs; a Unix connect is
 * non-blocking and does not wait. The socket is then made blocking before it is returned.
 * LibSpeechdClient is an SsipClient that is handed ConnectToSessionService as its way to connect,
 * with default limits except give_up.
 */
#include "engines/speechd/libspeechd_client.h"

#include <fcntl.h>
#include <libspeechd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pavodin {
namespace {

constexpr int kConnectMs = 1000;

// The socket made blocking again for the connection's reader; -1 (and the
// socket closed) when that fails.
int Blocking(int fd) {
  // Only O_NONBLOCK is cleared and the other flags are kept. Because the socket is closed on
  // failure, callers just pass the result on.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Non-blocking, so that a stopped service whose queue of connections is
// full refuses at once instead of holding the program.
int ConnectUnix(const char* path) {
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  // A null path, or one that does not fit with its terminating null, gives -1.
  if (path == nullptr || std::strlen(path) >= sizeof(where.sun_path)) return -1;
  std::strcpy(where.sun_path, path);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0) {
    close(fd);
    return -1;
  }
  return Blocking(fd);
}

int ConnectInet(const char* host, int port) {
  if (host == nullptr) return -1;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host, service.c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  // Each resolved address is tried in turn; fd stays -1 when none connects within the limit.
  for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
    if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int r;
      do {
        r = poll(&p, 1, kConnectMs);
      } while (r < 0 && errno == EINTR);
      int error = 0;
      socklen_t size = sizeof(error);
      // Writable within the limit and SO_ERROR 0 means the connect completed; anything else closes
      // this socket and tries the next address.
      if (r == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) break;
    }
    close(fd);
    fd = -1;
  }
  freeaddrinfo(found);
  if (fd < 0) return -1;
  const int one = 1;
  // Sends short request lines without Nagle's delay; a failure here is ignored and the socket
  // still works.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  return Blocking(fd);
}

}  // namespace

int ConnectToSessionService() {
  char* error = nullptr;
  SPDConnectionAddress* address = spd_get_default_address(&error);
  std::free(error);
  if (address == nullptr) return -1;
  int fd = -1;
  // Any other address method leaves fd at -1.
  if (address->method == SPD_METHOD_UNIX_SOCKET) fd = ConnectUnix(address->unix_socket_name);
  if (address->method == SPD_METHOD_INET_SOCKET) fd = ConnectInet(address->inet_socket_host, address->inet_socket_port);
  SPDConnectionAddress__free(address);
  return fd;
}

namespace {

// Default limits with only give_up replaced.
SsipClient::Limits WithGiveUp(int give_up) {
  SsipClient::Limits limits;
  limits.give_up = give_up;
  return limits;
}

}  // namespace

// The function pointer is passed, not called; SsipClient uses it when it connects.
LibSpeechdClient::LibSpeechdClient(int give_up) : SsipClient(ConnectToSessionService, WithGiveUp(give_up)) {}

}  // namespace pavodin
