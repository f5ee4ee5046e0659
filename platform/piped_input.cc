#include "platform/piped_input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "platform/end_requests.h"
#include "platform/reader_thread.h"

namespace pavodin {

bool BytesWaiting(int fd) {
  int count = 0;
  return fd >= 0 && ::ioctl(fd, FIONREAD, &count) == 0 && count > 0;
}

PipedInput::PipedInput(int fd, MessageSource* messages)
    : fd_(::fcntl(fd, F_DUPFD_CLOEXEC, 3)), messages_(messages) {
  // The handlers are in place before the constructor returns, and so before
  // any sound starts SDL's audio, whose own handlers would turn a kill into
  // an SDL event that nobody reads here (SDL keeps handlers it finds).
  EndRequestFd();
  if (::pipe2(stop_pipe_, O_CLOEXEC) != 0) {
    // Without a way to stop it the thread could outlive the message queue:
    // the input is treated as ended instead.
    stop_pipe_[0] = stop_pipe_[1] = -1;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    messages_->Post(Message::Of(MessageKind::kEndOfInput));
    return;
  }
  reading_ = fd_ >= 0;
  reader_ = std::thread([this] { Run(); });
}

PipedInput::~PipedInput() {
  Stop();
  if (fd_ >= 0) ::close(fd_);
}

bool PipedInput::KeyWaiting() const {
  return reading_.load(std::memory_order_acquire) &&
         (in_hand_.load(std::memory_order_acquire) || BytesWaiting(fd_));
}

void PipedInput::Stop() {
  reading_ = false;
  WakeAndJoinReader(&reader_, stop_pipe_[1]);
  // The input itself stays open until destruction: KeyWaiting may still be
  // asked from another thread.
  for (int* fd : {&stop_pipe_[0], &stop_pipe_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void PipedInput::Run() {
  bool reading = fd_ >= 0;
  if (!reading) messages_->Post(Message::Of(MessageKind::kEndOfInput));
  for (;;) {
    // Negative descriptors are left out by poll: the input once it has ended.
    pollfd fds[3] = {{stop_pipe_[0], POLLIN, 0}, {EndRequestFd(), POLLIN, 0}, {reading ? fd_ : -1, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      // Cannot wait any more: what is left is the end of the input.
      if (reading) messages_->Post(Message::Of(MessageKind::kEndOfInput));
      return;
    }
    if (fds[0].revents != 0) return;
    if ((fds[1].revents & POLLIN) && TakeEndRequests()) messages_->Post(Message::Of(MessageKind::kQuit));
    if (fds[2].revents != 0) {
      unsigned char buf[256];
      in_hand_ = true;
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0) {
        for (ssize_t i = 0; i < n; ++i) messages_->Post(Message::KeyByte(buf[i]));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        reading = false;
        reading_ = false;
        messages_->Post(Message::Of(MessageKind::kEndOfInput));
      }
      in_hand_ = false;
    }
  }
}

}  // namespace pavodin
