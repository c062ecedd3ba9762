/*
 * Checks the life of a tween: delay, start, updates, completion, and what its handle may do
 * afterwards. Tests make tweens on local or fixture values, step time with Run, and read the
 * values or the journal that callbacks write to. Making a tween changes nothing by itself; values
 * move and callbacks fire when frames run. The last tests cover handles that outlive their tween
 * or the whole engine.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineOptions.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "tests/support/TweenFixture.h"

using engine::Ease;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;
using Strings = std::vector<std::string>;

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
  TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  value = 4.0f;  // changed after the tween was made, before it starts
  Run(0.25);
  EXPECT_FLOAT_EQ(value, 4.0f) << "still in its delay";
  Run(0.25);
  value = 2.0f;  // the tween started at the end of its delay and read 4
  Run(0.5);
  // The 2 written from outside is lost, because each update computes from the start value it read:
  // 4 + 6 * 0.5 = 7.
  EXPECT_FLOAT_EQ(value, 4.0f + 6.0f * 0.5f);
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, DelayLeftOverInAFrameCountsTowardsTheTween) {
  TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
  Run(0.75);
  // Of the 0.75 s frame, 0.25 s goes to the delay and the other 0.5 s to the tween, which is half
  // its length.
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
  float linear = 0.0f;
  TweenValue(1.0f, 1.0f);
  Tweens::To([&] { return linear; }, [&](float v) { linear = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Run(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(value, 0.75f);
  EXPECT_FLOAT_EQ(linear, 0.5f);
}

TEST_F(TweenTest, VectorValuesAndValueTweens) {
  Vector2 a(0.0f);
  Vector3 b(1.0f, 2.0f, 3.0f);
  float shown = -1.0f;
  Tweens::To([&] { return a; }, [&](const Vector2& v) { a = v; }, Vector2(4.0f, -8.0f), 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return b; }, [&](Vector3 v) { b = v; }, Vector3(0.0f), 2.0f).SetEase(Ease::Linear);
  Tweens::Value(100.0f, 150.0f, 1.0f, [&](float v) { shown = v; }).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_EQ(a, Vector2(2.0f, -4.0f));
  // Half a second is a quarter of this tween's 2 s, so three quarters of the start value remain.
  EXPECT_EQ(b, Vector3(0.75f, 1.5f, 2.25f));
  EXPECT_FLOAT_EQ(shown, 125.0f);
  Run(1.5);
  EXPECT_EQ(a, Vector2(4.0f, -8.0f));
  EXPECT_EQ(b, Vector3(0.0f));
  EXPECT_FLOAT_EQ(shown, 150.0f);
}

TEST_F(TweenTest, OvershootingEaseEndsExactlyOnTheEndValue) {
  TweenValue(1.0f, 1.0f).SetEase(Ease::OutBack);
  Run(0.5);
  EXPECT_GT(value, 1.0f);
  // The total of 1.1 s runs past the end, and the value must still land on 1 exactly.
  Run(0.6);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, CallbacksFireInOrderAndStartAndCompleteOnce) {
  TweenValue(1.0f, 1.0f)
      .OnStart(Note("start"))
      .OnUpdate([this] { journal.push_back("update " + std::to_string(value)); })
      .OnComplete(Note("complete"));
  // The second frame completes the tween, so the third must add nothing to the journal.
  Run(0.5, 3);
  EXPECT_EQ(journal, (Strings{"start", "update 0.750000", "update 1.000000", "complete"}));
}

TEST_F(TweenTest, OneBigFrameStartsUpdatesAndCompletesInOrder) {
  TweenValue(1.0f, 1.0f).SetDelay(2.0f).OnStart(Note("start")).OnUpdate(Note("update")).OnComplete(Note("complete"));
  Run(10.0);
  // The frame spans the delay and the full second, yet gives a single update, at the end value.
  EXPECT_EQ(journal, (Strings{"start", "update", "complete"}));
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationTweenEndsAtItsFirstUpdate) {
  TweenValue(3.0f, 0.0f).OnComplete(Note("complete"));
  // Even with no duration the end value is not written when the tween is made.
  EXPECT_EQ(value, 0.0f);
  Run(0.1);
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(journal, Strings{"complete"});
}

// A component that makes a delayed call and a tween from its per-frame step, once.
class MakesTweensInUpdate : public engine::Component {
 public:
  // Both pointers must be set before the first frame, since the update uses them unchecked.
  Strings* journal = nullptr;
  float* value = nullptr;

 protected:
  void OnUpdate() override {
    if (done_) return;
    done_ = true;
    engine::Tweens::DelayedCall(0.0f, [this] { journal->push_back("call"); });
    // The lambdas copy the pointer, so the tween does not reach back into the component.
    float* v = value;
    engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f).SetEase(engine::Ease::Linear);
  }

 private:
  bool done_ = false;
};

TEST_F(TweenTest, DelayedCallOfZeroRunsAtTheNextFramesTweenUpdateNeverAtOnce) {
  Tweens::DelayedCall(0.0f, Note("between frames"));
  EXPECT_TRUE(journal.empty());
  Run(0.1);
  EXPECT_EQ(journal, Strings{"between frames"});

  journal.clear();
  auto& maker = root->AddComponent<MakesTweensInUpdate>();
  maker.journal = &journal;
  maker.value = &value;
  Run(0.25);  // the component's first update makes them
  EXPECT_TRUE(journal.empty()) << "made in this frame's per-frame step";
  EXPECT_EQ(value, 0.0f);
  Run(0.25);
  EXPECT_EQ(journal, Strings{"call"});
  // Two frames of 0.25 s have passed since the component was added, but the tween was made during
  // the first, so only the second counts.
  EXPECT_FLOAT_EQ(value, 0.25f) << "first advanced in the next frame";
}

TEST_F(TweenTest, DelayedCallWaitsItsDelayOnScaledOrUnscaledTime) {
  Tweens::DelayedCall(0.5f, Note("scaled"));
  Tweens::DelayedCall(0.5f, Note("unscaled"), true);
  engine::Time::SetTimeScale(0.5f);
  // Two frames give 0.5 s unscaled but 0.25 s scaled, so the scaled call needs two more.
  Run(0.25, 2);
  EXPECT_EQ(journal, Strings{"unscaled"});
  Run(0.25, 2);
  EXPECT_EQ(journal, (Strings{"unscaled", "scaled"}));
}

TEST_F(TweenTest, IgnoringTheTimeScaleStillAdvancesAtTimeScaleZero) {
  float unscaled = 0.0f;
  TweenValue(1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  engine::Time::SetTimeScale(0.0f);
  Run(0.25, 2);
  EXPECT_EQ(value, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, HandleReportsActivityAndIsSafeOnceThePooledTweenIsReused) {
  TweenHandle first = TweenValue(1.0f, 0.5f).SetDelay(0.25f);
  EXPECT_TRUE(first.IsActive());
  // A tween still in its delay is active but not yet playing.
  EXPECT_FALSE(first.IsPlaying());
  Run(0.25);
  EXPECT_TRUE(first.IsPlaying());
  Run(0.25);
  Run(0.25);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(first.IsPlaying());

  // The next tween takes the same pooled slot; the old handle must not reach it.
  float other = 0.0f;
  TweenHandle second = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
  EXPECT_EQ(second.index(), first.index());
  first.Kill(true);
  first.SetDelay(5.0f).OnComplete(Note("stale"));
  EXPECT_TRUE(second.IsActive());
  Run(1.0);
  // Had the old handle's kill or its 5 s delay reached the new tween, the value would not be 1
  // after one second.
  EXPECT_EQ(other, 1.0f);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, HandleOfAnEngineThatIsGoneDoesNothingInTheNextOne) {
  TweenHandle old = TweenValue(1.0f, 1.0f);
  // The old engine goes first: assigning the new one directly would build it while the old one
  // still lived.
  engine_.reset();
  EXPECT_FALSE(old.IsActive()) << "no engine";
  engine::EngineOptions options;
  options.echoLog = false;
  engine_ = std::make_unique<engine::Engine>(std::move(options));
  float fresh = 0.0f;
  TweenHandle now = Tweens::To([&] { return fresh; }, [&](float v) { fresh = v; }, 1.0f, 1.0f);
  // Both tweens have the same slot number in their own engines, so the index alone cannot tell the
  // old handle from the new.
  EXPECT_EQ(now.index(), old.index());
  EXPECT_FALSE(old.IsActive());
  old.Kill();
  EXPECT_TRUE(now.IsActive());
}
