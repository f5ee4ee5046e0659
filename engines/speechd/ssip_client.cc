#include "engines/speechd/ssip_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pavodin {
namespace {

// The user part of the connection's name: the service shows it in its
// logs; anything but plain name characters would split the request.
std::string UserName() {
  const char* user = std::getenv("USER");
  std::string out;
  for (const char* c = user ? user : ""; *c != '\0' && out.size() < 32; ++c) {
    const char ch = *c;
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
        ch == '-' || ch == '.') {
      out.push_back(ch);
    }
  }
  return out.empty() ? "user" : out;
}

int MsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

SsipClient::SsipClient(SocketOpener open_socket, Limits limits)
    : open_socket_(std::move(open_socket)), limits_(limits) {}

SsipClient::~SsipClient() { Disconnect(); }

bool SsipClient::Connect(NoticeHandler on_notice) {
  Disconnect();
  fd_ = open_socket_ ? open_socket_() : -1;
  if (fd_ < 0) return false;
  on_notice_ = std::move(on_notice);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    broken_ = false;
    replies_.clear();
  }
  reader_ = std::thread([this] { ReadReplies(); });
  // The first answer also tells a stopped service (one that accepts the
  // connection and never answers) from a working one. Messages are plain
  // text, never markup.
  const std::string name = "SET SELF CLIENT_NAME " + UserName() + ":pavodin:main";
  for (std::string_view command : {std::string_view(name), std::string_view("SET SELF NOTIFICATION BEGIN on"),
                                   std::string_view("SET SELF NOTIFICATION END on"),
                                   std::string_view("SET SELF NOTIFICATION CANCEL on"),
                                   std::string_view("SET SELF PRIORITY message"),
                                   std::string_view("SET SELF SSML_MODE off")}) {
    if (!Ask(command)) {
      Disconnect();
      return false;
    }
  }
  return true;
}

void SsipClient::Disconnect() {
  if (fd_ < 0) return;
  bool broken;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    broken = broken_;
  }
  // A goodbye the service has no room for is not waited for.
  static constexpr char kQuit[] = "QUIT\r\n";
  if (!broken) [[maybe_unused]] ssize_t n = send(fd_, kQuit, sizeof(kQuit) - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  // Wakes the reader out of its wait, however the service is.
  shutdown(fd_, SHUT_RDWR);
  if (reader_.joinable()) reader_.join();
  close(fd_);
  fd_ = -1;
  on_notice_ = nullptr;
}

void SsipClient::ReadReplies() {
  SsipReader reader(
      [this](SsipReply reply) {
        {
          std::lock_guard<std::mutex> lock(mutex_);
          replies_.push_back(std::move(reply));
        }
        replied_.notify_all();
      },
      [this](SpeechdNotice notice, int id) {
        if (on_notice_) on_notice_(notice, id);
      });
  char buffer[16384];
  for (;;) {
    // The reader also watches for the program ending, so a request waiting
    // on a stopped service is given up at once rather than at its limit.
    pollfd fds[2] = {{fd_, POLLIN, 0}, {limits_.give_up, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents != 0) break;
    const ssize_t n = recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n > 0) {
      reader.Feed(std::string_view(buffer, static_cast<size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    broken_ = true;
  }
  replied_.notify_all();
}

void SsipClient::Break() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    broken_ = true;
  }
  replied_.notify_all();
  if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
}

bool SsipClient::SendAll(std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    // A service that reads nothing fills the socket: wait for room, not for ever.
    pollfd p[2] = {{fd_, POLLOUT, 0}, {limits_.give_up, POLLIN, 0}};
    const int ready = poll(p, 2, MsUntil(deadline));
    if (ready == 0 || p[1].revents != 0) return false;
    if (ready < 0 && errno != EINTR) return false;
  }
  return true;
}

bool SsipClient::Request(std::string_view command, std::chrono::milliseconds limit, SsipReply* reply) {
  *reply = SsipReply{};
  if (fd_ < 0) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (broken_) return false;
    replies_.clear();
  }
  const Clock::time_point deadline = Clock::now() + limit;
  std::string line(command);
  if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) line += "\r\n";
  if (!SendAll(line, deadline)) {
    Break();
    return false;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  replied_.wait_until(lock, deadline, [this] { return broken_ || !replies_.empty(); });
  if (replies_.empty()) {
    // No answer in time: a stopped service, or one that went away. A late
    // answer could no longer be told from the next one's.
    lock.unlock();
    Break();
    return false;
  }
  *reply = std::move(replies_.front());
  replies_.pop_front();
  return true;
}

std::vector<SpeechdVoice> SsipClient::ListVoices(const std::string& language) {
  std::vector<SpeechdVoice> voices;
  // A language the request could not carry is left out: the service then
  // lists every voice, which the caller sorts out.
  const bool plain = !language.empty() && language.find_first_of(" \t\r\n") == std::string::npos;
  SsipReply reply;
  if (!Request(plain ? "LIST SYNTHESIS_VOICES " + language : "LIST SYNTHESIS_VOICES", limits_.voice_list, &reply) ||
      !reply.ok()) {
    return voices;
  }
  voices.reserve(reply.data.size());
  for (const std::string& line : reply.data) {
    SpeechdVoice voice = ParseSsipVoice(line);
    if (!voice.name.empty()) voices.push_back(std::move(voice));
  }
  return voices;
}

std::string SsipClient::Language() {
  SsipReply reply;
  if (!Request("GET LANGUAGE", limits_.answer, &reply) || !reply.ok() || reply.data.empty()) return "";
  return reply.data.front();
}

bool SsipClient::SetVoice(const std::string& name) {
  if (name.empty() || name.find_first_of("\r\n") != std::string::npos) return false;
  return Ask("SET SELF SYNTHESIS_VOICE " + name);
}

bool SsipClient::SetRate(int rate) { return Ask("SET SELF RATE " + std::to_string(rate)); }

int SsipClient::Say(const std::string& utf8) {
  SsipReply reply;
  if (!Request("SPEAK", limits_.answer, &reply) || reply.code != 230) return -1;
  // The service now takes everything up to the closing dot as the text.
  if (!Request(SsipSpeakData(utf8), limits_.answer, &reply) || !reply.ok() || reply.data.empty()) return -1;
  int id = 0;
  for (char c : reply.data.front()) {
    if (c < '0' || c > '9' || id > 99999999) return -1;
    id = id * 10 + (c - '0');
  }
  return id > 0 ? id : -1;
}

bool SsipClient::Cancel() { return Ask("CANCEL SELF"); }

bool SsipClient::Alive() {
  // Any answer will do, even a refusal.
  SsipReply reply;
  return Request("GET OUTPUT_MODULE", limits_.answer, &reply);
}

}  // namespace pavodin
