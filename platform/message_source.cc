/*
 * One mutex guards the deque, and a condition variable lets Wait sleep until Post adds something.
 * A key-byte counter is kept beside the queue so that KeyPending can read it without the lock.
 */
#include "platform/message_source.h"

namespace pavodin {

bool QueueMessageSource::Peek(Message* msg) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (queue_.empty()) return false;
  *msg = queue_.front();
  queue_.pop_front();
  if (msg->kind == MessageKind::kKeyByte) pending_keys_.fetch_sub(1, std::memory_order_release);
  return true;
}

void QueueMessageSource::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  ready_.wait(lock, [this] { return !queue_.empty(); });
}

void QueueMessageSource::Post(const Message& msg) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(msg);
    if (msg.kind == MessageKind::kKeyByte) pending_keys_.fetch_add(1, std::memory_order_release);
  }
  ready_.notify_one();
}

}  // namespace pavodin
