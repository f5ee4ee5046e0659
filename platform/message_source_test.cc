/*
 * Checks that KeyPending counts only key bytes, from Post until Peek takes them, while other
 * messages keep their place in the queue's order.
 */
#include "platform/message_source.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

TEST(QueueMessageSource, AKeyIsPendingFromItsPostUntilPeekTakesIt) {
  QueueMessageSource queue;
  EXPECT_FALSE(queue.KeyPending());
  queue.Post(Message::Of(MessageKind::kWaveDone, kWaveDoneMessage));
  queue.Post(Message::Of(MessageKind::kEndOfInput));
  EXPECT_FALSE(queue.KeyPending()) << "only key bytes are keys";
  queue.Post(Message::KeyByte('a'));
  queue.Post(Message::KeyByte('b'));
  EXPECT_TRUE(queue.KeyPending());

  Message m;
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.kind, MessageKind::kWaveDone);
  // This takes the end-of-input message, which leaves the key count as it was.
  ASSERT_TRUE(queue.Peek(&m));
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.code, 'a');
  EXPECT_TRUE(queue.KeyPending()) << "b is still there";
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.code, 'b');
  EXPECT_FALSE(queue.KeyPending());
  EXPECT_FALSE(queue.Peek(&m));
  EXPECT_FALSE(queue.KeyPending());
}

}  // namespace
}  // namespace pavodin
