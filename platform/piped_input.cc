#include "platform/piped_input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "platform/end_requests.h"
#include "platform/reader_thread.h"

namespace pavodin {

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
  reader_ = std::thread([this] { Run(); });
}

PipedInput::~PipedInput() { Stop(); }

void PipedInput::Stop() {
  WakeAndJoinReader(&reader_, stop_pipe_[1]);
  for (int* fd : {&stop_pipe_[0], &stop_pipe_[1], &fd_}) {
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
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n > 0) {
        for (ssize_t i = 0; i < n; ++i) messages_->Post(Message::KeyByte(buf[i]));
      } else {
        messages_->Post(Message::Of(MessageKind::kEndOfInput));
        reading = false;
      }
    }
  }
}

}  // namespace pavodin
