// The pools' idle queue: first in, first out across the ring's wrap and its growth, and the
// storage kept once grown.
#include <deque>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/RingQueue.h"

// Random pushes and pops against std::deque: the same order, front and size every step,
// and iteration front to back.
TEST(RingQueueTest, KeepsFirstInFirstOutThroughWrapsAndGrowth) {
  engine::RingQueue<int> ring;
  std::deque<int> reference;
  std::mt19937 random(5);
  int next = 0;
  for (int step = 0; step < 5000; ++step) {
    // Mostly balanced, with runs that grow the queue past its storage.
    const bool push = reference.empty() || std::uniform_int_distribution<int>(0, 99)(random) < (step < 2500 ? 55 : 45);
    if (push) {
      ring.emplace_back(next);
      reference.push_back(next++);
    } else {
      ASSERT_EQ(ring.front(), reference.front());
      ring.pop_front();
      reference.pop_front();
    }
    ASSERT_EQ(ring.size(), reference.size());
    if (step % 97 == 0) {
      std::size_t i = 0;
      for (const int value : ring) ASSERT_EQ(value, reference[i++]);
      ASSERT_EQ(i, reference.size());
    }
  }
  ring.clear();
  EXPECT_TRUE(ring.empty());
  ring.emplace_back(7);
  EXPECT_EQ(ring.front(), 7);
}
