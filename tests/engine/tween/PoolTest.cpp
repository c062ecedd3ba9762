#include <array>

#include <gtest/gtest.h>

#include "bench/AllocationCounter.h"
#include "engine/tween/NodeTweens.h"
#include "tests/support/TweenFixture.h"

using engine::Sequence;
using engine::TweenHandle;
using engine::Tweens;

// One frame's worth of what the game makes: tweens with a target, a link and callbacks that
// capture a little, a sequence with members and a callback, and delayed calls. All finish
// within a few frames.
class PoolTest : public TweenTest {
 protected:
  void MakeFrameOfTweens(int frame) {
    for (int i = 0; i < 4; ++i) {
      float* slot = &values[static_cast<std::size_t>((frame * 4 + i) % 64)];
      Tweens::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f, 0.05f)
          .SetTarget(slot)
          .SetLink(*root)
          .OnComplete([this, frame, i] { sum += frame + i; });
    }
    Sequence s = Tweens::NewSequence();
    s.Append(engine::TweenLocalScale(*root, engine::Vector3(1.0f), 0.03f))
        .Join(TweenValue(2.0f, 0.05f))
        .AppendCallback([this] { ++calls; })
        .SetTarget(this);
    Tweens::DelayedCall(0.0f, [this] { ++calls; }, true);
    if (frame % 3 == 0) Tweens::Kill(this, frame % 2 == 0);
  }

  std::array<float, 64> values{};
  long sum = 0;
  int calls = 0;
};

TEST_F(PoolTest, SteadyCycleOfMakingAndFinishingTweensAllocatesNothingOnceWarm) {
  for (int frame = 0; frame < 60; ++frame) {
    MakeFrameOfTweens(frame);
    Run(1.0 / 60.0);
  }
  const std::size_t capacity = tweens().capacity();
  const std::size_t before = bench::Allocations();
  for (int frame = 60; frame < 600; ++frame) {
    MakeFrameOfTweens(frame);
    Run(1.0 / 60.0);
  }
  const std::size_t allocations = bench::Allocations() - before;
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(tweens().capacity(), capacity) << "slots are recycled, the pool does not grow";
  EXPECT_GT(calls, 600);
  EXPECT_GT(sum, 0);
}

TEST_F(PoolTest, RunningTweensUpdateWithoutAllocating) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    float* slot = &values[i];
    Tweens::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f, 100.0f).OnUpdate([this] { ++calls; });
  }
  Run(1.0 / 60.0);
  const std::size_t before = bench::Allocations();
  Run(1.0 / 60.0, 100);
  EXPECT_EQ(bench::Allocations() - before, 0u);
  EXPECT_EQ(calls, 64 * 101);
  EXPECT_GT(values[0], 0.0f);
}

// Ten thousand tweens on five thousand targets, made while the pool (and its target index)
// grows many times: each kill finds exactly its target's two tweens.
TEST_F(PoolTest, KillByTargetFindsExactlyItsTweensAmongThousands) {
  constexpr int kTargets = 5000;
  std::vector<int> targets(kTargets);
  for (int round = 0; round < 2; ++round) {
    for (int& t : targets) Tweens::DelayedCall(10.0f, [this] { ++calls; }).SetTarget(&t);
  }
  EXPECT_EQ(tweens().activeCount(), 10000u);
  for (int i = 0; i < kTargets; i += 7) {
    EXPECT_EQ(Tweens::Kill(&targets[static_cast<std::size_t>(i)], i % 2 == 0), 2);
    EXPECT_FALSE(Tweens::IsTweening(&targets[static_cast<std::size_t>(i)]));
  }
  const int killed = (kTargets + 6) / 7;
  EXPECT_EQ(tweens().activeCount(), static_cast<std::size_t>(10000 - 2 * killed));
  EXPECT_TRUE(Tweens::IsTweening(&targets[1]));
  EXPECT_EQ(calls, 2 * ((killed + 1) / 2)) << "only the completing kills called back";
}

// Growing the pool re-sorts the target index by slot; completing kills still go oldest first.
TEST_F(PoolTest, KillByTargetCompletesInCreationOrderAfterThePoolGrew) {
  std::vector<TweenHandle> fillers;
  for (int i = 0; i < 300; ++i) fillers.push_back(Tweens::DelayedCall(10.0f, [] {}));
  Tweens::DelayedCall(10.0f, [this] { ++calls; sum = sum * 10 + 1; }).SetTarget(this);
  for (int i = 0; i < 10; ++i) fillers[static_cast<std::size_t>(i)].Kill();
  // These two take freed slots below the first one's.
  Tweens::DelayedCall(10.0f, [this] { sum = sum * 10 + 2; }).SetTarget(this);
  Tweens::DelayedCall(10.0f, [this] { sum = sum * 10 + 3; }).SetTarget(this);
  const std::size_t capacity = tweens().capacity();
  for (int i = 0; i < 300; ++i) Tweens::DelayedCall(10.0f, [] {});
  ASSERT_GT(tweens().capacity(), capacity);
  EXPECT_EQ(Tweens::Kill(this, true), 3);
  EXPECT_EQ(sum, 123);
}

// Kills and replacements between frames leave stale places in the update order, which are
// dropped along the way: every live tween still updates exactly once per frame.
TEST_F(PoolTest, ManyKillsBetweenFramesKeepEveryLiveTweenUpdatingOnce) {
  auto make = [this](std::size_t i) {
    float* slot = &values[i];
    Tweens::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(slot);
  };
  for (std::size_t i = 0; i < values.size(); ++i) make(i);
  for (int round = 0; round < 1000; ++round) {
    const auto i = static_cast<std::size_t>(round * 7) % values.size();
    EXPECT_EQ(Tweens::Kill(&values[i]), 1);
    make(i);
  }
  EXPECT_EQ(tweens().activeCount(), values.size());
  Run(0.25, 2);
  for (float v : values) EXPECT_FLOAT_EQ(v, 0.5f);
}
