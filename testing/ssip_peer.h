#ifndef PAVODIN_TESTING_SSIP_PEER_H_
#define PAVODIN_TESTING_SSIP_PEER_H_

// A speech-dispatcher service inside a test: the far end of a socket pair
// whose near end a client connects with (ClientSocket). It reads requests,
// a SPEAK's data as one request "data:<bytes up to the closing dot>", and
// sends for each what `answer` returns (nothing for an empty string). Once
// `frozen` is set (the answer may set it) it reads and answers nothing more,
// as a service stopped with SIGSTOP.

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pavodin {

class SsipPeer {
 public:
  using Answer = std::function<std::string(const std::string& request)>;

  // A service that accepts everything: ids from 1, one voice per language.
  static std::string Willing(const std::string& request) {
    static int next_id = 0;
    if (request.rfind("data:", 0) == 0) return "225-" + std::to_string(++next_id) + "\r\n225 OK MESSAGE QUEUED\r\n";
    if (request == "SPEAK") return "230 OK RECEIVING DATA\r\n";
    if (request.rfind("LIST SYNTHESIS_VOICES", 0) == 0) {
      return "249-Afrikaans\taf\tnone\r\n249-Portuguese (Brazil)\tpt-BR\tnone\r\n249 OK VOICE LIST SENT\r\n";
    }
    if (request == "GET LANGUAGE") return "251-pt-BR\r\n251 OK GET RETURNED\r\n";
    if (request == "GET OUTPUT_MODULE") return "251-espeak-ng\r\n251 OK GET RETURNED\r\n";
    if (request == "QUIT") return "231 HAPPY HACKING\r\n";
    return "200 OK\r\n";
  }

  explicit SsipPeer(Answer answer) : answer_(std::move(answer)) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0) {
      client_fd_ = fds[0];
      fd_ = fds[1];
      thread_ = std::thread([this] { Serve(); });
    }
  }
  ~SsipPeer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
    if (client_fd_ >= 0) close(client_fd_);
  }
  SsipPeer(const SsipPeer&) = delete;
  SsipPeer& operator=(const SsipPeer&) = delete;

  // The client's end, once (the client closes it); -1 afterwards.
  int ClientSocket() { return std::exchange(client_fd_, -1); }

  // Sends bytes the client did not ask for (notices).
  void Send(const std::string& bytes) { [[maybe_unused]] ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  // The service goes away: the client reads the end of the connection.
  void Hangup() { shutdown(fd_, SHUT_RDWR); }

  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

  // Waits (at most `limit`) until the last request read is `request`: a
  // client that does not wait for the answer may be a moment ahead of it.
  bool WaitForLastRequest(const std::string& request,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return !requests_.empty() && requests_.back() == request; });
  }

  std::atomic<bool> frozen{false};

 private:
  void Serve() {
    std::string pending;
    bool in_data = false;
    char buffer[65536];
    for (;;) {
      if (frozen) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return stopping_; });
        return;
      }
      const ssize_t n = recv(fd_, buffer, sizeof(buffer), 0);
      if (n <= 0) return;
      pending.append(buffer, static_cast<size_t>(n));
      for (;;) {
        if (frozen) break;
        std::string request;
        const size_t end = in_data ? pending.find("\r\n.\r\n") : pending.find("\r\n");
        if (end == std::string::npos) {
          break;
        } else if (in_data) {
          request = "data:" + pending.substr(0, end);
          pending.erase(0, end + 5);
        } else {
          request = pending.substr(0, end);
          pending.erase(0, end + 2);
        }
        {
          std::lock_guard<std::mutex> lock(mutex_);
          requests_.push_back(request);
        }
        changed_.notify_all();
        const std::string reply = answer_(request);
        in_data = request == "SPEAK" && reply.rfind("230", 0) == 0;
        if (!reply.empty()) Send(reply);
      }
    }
  }

  Answer answer_;
  int fd_ = -1;
  int client_fd_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::vector<std::string> requests_;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_SSIP_PEER_H_
