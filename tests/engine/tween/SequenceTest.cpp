/*
 * Checks how a sequence lays tweens, callbacks and pauses on one timeline and plays them. Append
 * puts a member at the current end, Join at the start of the last one added, and Insert at a given
 * time; the duration follows the latest end. The tests step time with Run and compare the journal,
 * the value or recorded times with that timeline. Once added, a member is driven by its sequence
 * alone, and a sequence that has started takes no more.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/TweenFixture.h"

using engine::Ease;
using engine::Sequence;
using engine::TweenHandle;
using engine::Tweens;
using Strings = std::vector<std::string>;

// A camera-shake shape: up to a peak, then, appended, back to 0; members keep the default
// OutQuad, the sequence as a whole is linear.
TEST_F(TweenTest, AppendedTweenStartsWhenThePreviousEndsFromTheValueItLeft) {
  value = 1.0f;
  Sequence shake = Tweens::NewSequence();
  shake.Append(TweenValue(3.0f, 0.5f)).Append(TweenValue(0.0f, 0.5f)).SetTarget(this);
  EXPECT_FLOAT_EQ(shake.Duration(), 1.0f);
  Run(0.25);
  EXPECT_FLOAT_EQ(value, 1.0f + 2.0f * 0.75f);
  Run(0.25);
  EXPECT_FLOAT_EQ(value, 3.0f);
  Run(0.25);
  // The second member starts from the 3 the first one left, not from the 1 that value held when
  // the tween was made: 3 - 3 * 0.75 = 0.75.
  EXPECT_FLOAT_EQ(value, 3.0f - 3.0f * 0.75f);
  Run(0.25);
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(shake.IsActive());
}

TEST_F(TweenTest, ANewShakeCutsTheRunningOneOffAndRisesFromThatValue) {
  auto shake = [this] {
    Tweens::Kill(this);
    Tweens::NewSequence().Append(TweenValue(3.0f, 0.5f)).Append(TweenValue(0.0f, 0.5f)).SetTarget(this);
  };
  shake();
  Run(0.25);
  EXPECT_FLOAT_EQ(value, 2.25f);
  shake();
  Run(0.25);
  // The first shake had risen to 3 * 0.75 = 2.25. The new one covers the remaining 0.75, and
  // OutQuad has done three quarters of that at half time: 2.8125.
  EXPECT_FLOAT_EQ(value, 2.25f + 0.75f * 0.75f);
  EXPECT_EQ(tweens().activeCount(), 1u);
}

TEST_F(TweenTest, JoinedMembersStartTogetherAndTheSequenceLastsAsLongAsTheLongest) {
  Sequence s = Tweens::NewSequence();
  s.Append(TweenValue(1.0f, 1.0f).OnStart(Note("a start")).OnComplete(Note("a end")));
  s.Join(Tweens::DelayedCall(0.0f, Note("b at 0")));
  s.Join(TweenValue(1.0f, 2.0f).OnComplete(Note("c end")));
  s.Join(TweenValue(1.0f, 0.5f).OnComplete(Note("d end")));
  s.OnComplete(Note("sequence end"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Run(0.5);
  // The four members share start 0 and last 1, 0, 2 and 0.5 s, so at 0.5 s b and d are done.
  EXPECT_EQ(journal, (Strings{"a start", "b at 0", "d end"}));
  Run(1.0);
  EXPECT_EQ(journal.back(), "a end");
  Run(0.5);
  EXPECT_EQ(journal, (Strings{"a start", "b at 0", "d end", "a end", "c end", "sequence end"}));
}

TEST_F(TweenTest, JoinGoesWithTheLastAddedAndIntervalsAndDelaysMoveMembers) {
  Sequence s = Tweens::NewSequence();
  s.Append(TweenValue(0.0f, 1.0f));
  s.Append(TweenValue(0.0f, 1.0f).OnStart(Note("b")));             // 1..2
  s.Join(TweenValue(0.0f, 0.5f).OnStart(Note("c")));               // with b: 1..1.5
  s.AppendInterval(0.5f);                                          // 2..2.5
  s.Append(TweenValue(0.0f, 0.5f).SetDelay(0.25f).OnStart(Note("d")));  // 2.75..3.25
  s.Insert(0.5f, TweenValue(0.0f, 0.25f).OnStart(Note("e")));     // 0.5..0.75
  // Lies past d's end at 3.25, so it is this callback that stretches the sequence to 3.5.
  s.InsertCallback(3.5f, Note("f"));
  EXPECT_FLOAT_EQ(s.Duration(), 3.5f);

  Strings atTimes;
  // Notes the engine time and how many events have fired so far, which pins each event to its
  // frame: the entry "2.750000:4" says d had started by 2.75.
  s.OnUpdate([&] { atTimes.push_back(std::to_string(engine::Time::time()) + ":" + std::to_string(journal.size())); });
  Run(0.25, 14);
  EXPECT_EQ(journal, (Strings{"e", "b", "c", "d", "f"}));
  // The frame each one fired in: e at 0.5, b and c at 1, d at 2.75, f at 3.5.
  ASSERT_EQ(atTimes.size(), 14u);
  EXPECT_EQ(atTimes[0], "0.250000:0");
  EXPECT_EQ(atTimes[1], "0.500000:1");
  EXPECT_EQ(atTimes[2], "0.750000:1");
  EXPECT_EQ(atTimes[3], "1.000000:3");
  EXPECT_EQ(atTimes[9], "2.500000:3");
  EXPECT_EQ(atTimes[10], "2.750000:4");
  EXPECT_EQ(atTimes[12], "3.250000:4");
  EXPECT_EQ(atTimes[13], "3.500000:5");
  EXPECT_FALSE(s.IsActive());
}

// The crack reveal: a short tween, then three stages of a pause and a tween, with a
// callback as each stage starts after its pause.
TEST_F(TweenTest, StagesOfPausesAndTweensWithCallbacksAtEachStageStart) {
  Strings stages;
  Sequence s = Tweens::NewSequence();
  s.Append(TweenValue(0.75f, 0.25f));
  for (int i = 1; i <= 3; ++i) {
    s.AppendInterval(1.0f);
    // Each stage pauses 1 s, calls back, then tweens for 0.25 s, so the callbacks fall at 1.25,
    // 2.5 and 3.75 and still see the value the previous tween left.
    s.AppendCallback([&stages, this] { stages.push_back(std::to_string(engine::Time::time()) + " " + std::to_string(value)); });
    s.Append(TweenValue(0.75f - 0.25f * static_cast<float>(i), 0.25f));
  }
  EXPECT_FLOAT_EQ(s.Duration(), 4.0f);
  Run(0.125, 40);
  EXPECT_EQ(stages, (Strings{"1.250000 0.750000", "2.500000 0.500000", "3.750000 0.250000"}));
  EXPECT_EQ(value, 0.0f);

  Sequence reveal = Tweens::NewSequence();
  reveal.Append(TweenValue(0.275f, 0.1f));
  for (int i = 1; i <= 3; ++i) reveal.AppendInterval(1.0f).Append(TweenValue(0.0f, 0.25f));
  EXPECT_NEAR(reveal.Duration(), 3.85f, 1e-6f);
}

// Every event of the timeline, in time order, whether one frame crosses them all or many
// small frames do.
class SequenceOrderTest : public TweenTest, public ::testing::WithParamInterface<std::pair<double, int>> {};

// On the timeline a runs 0..1, b 1..2 and d 0.25..0.75, with c at 0.25 beside d. Ties are settled
// by the order of adding, so c comes before d's start, and at 1 a's end, cb 1 and b's start follow
// one another.
TEST_P(SequenceOrderTest, CallbacksFireOnceInTimeOrder) {
  Sequence s = Tweens::NewSequence();
  s.AppendCallback(Note("cb 0"));
  s.Append(TweenValue(1.0f, 1.0f).OnStart(Note("a start")).OnComplete(Note("a end")));
  s.AppendCallback(Note("cb 1"));
  s.Append(TweenValue(2.0f, 1.0f).OnStart(Note("b start")).OnComplete(Note("b end")));
  s.InsertCallback(0.5f, Note("cb 0.5"));
  float other = 0.0f;
  s.Insert(0.25f, Tweens::DelayedCall(0.0f, Note("c")));
  s.Insert(0.25f, Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f)
                      .OnStart(Note("d start"))
                      .OnComplete(Note("d end")));
  s.AppendCallback(Note("cb 2"));
  s.OnStart(Note("start")).OnComplete(Note("end"));
  const auto [frame, frames] = GetParam();
  Run(frame, frames);
  EXPECT_EQ(journal, (Strings{"start", "cb 0", "a start", "c", "d start", "cb 0.5", "d end", "a end", "cb 1",
                              "b start", "b end", "cb 2", "end"}));
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(other, 1.0f);
}

// One frame past the whole 2 s, then twenty short frames, then three of 0.75 s that each cross
// several events at once.
INSTANTIATE_TEST_SUITE_P(Frames, SequenceOrderTest,
                         ::testing::Values(std::pair{10.0, 1}, std::pair{0.125, 20}, std::pair{0.75, 3}));

TEST_F(TweenTest, SequenceEaseBendsItsTimelineNotItsMembers) {
  Tweens::NewSequence().Append(TweenValue(1.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
  // InQuad turns half the time into 0.5 * 0.5 = 0.25 of the timeline, where the linear member
  // stands at 0.25.
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 0.25f);
  Run(0.5);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, MembersBelongToTheirSequenceAndDoNotRunOnTheirOwn) {
  int dummy = 0;
  TweenHandle member = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&dummy);
  Sequence s = Tweens::NewSequence();
  s.Append(member).SetDelay(1.0f);
  EXPECT_EQ(tweens().activeCount(), 1u) << "only the sequence is top-level";
  Run(0.5);
  EXPECT_EQ(value, 0.0f) << "the sequence is still in its delay";
  EXPECT_FALSE(Tweens::IsTweening(&dummy));
  EXPECT_EQ(Tweens::Kill(&dummy), 0);
  // A kill through a member's own handle has no effect while it belongs to a sequence.
  member.Kill();
  EXPECT_TRUE(member.IsActive());
  Run(1.0);
  // 1.5 s have passed, 1 s of it delay, so the linear member is at 0.5.
  EXPECT_FLOAT_EQ(value, 0.5f);
  s.Kill();
  EXPECT_FALSE(member.IsActive());
  Run(1.0);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, SequenceTakesMembersOnlyBeforeItStarts) {
  Sequence s = Tweens::NewSequence();
  TweenHandle started = TweenValue(1.0f, 1.0f);
  s.Append(TweenValue(1.0f, 1.0f));
  Sequence other = Tweens::NewSequence();
  TweenHandle inOther = TweenValue(1.0f, 5.0f);
  other.Append(inOther);
  // If accepted, this 5 s tween would lengthen s to 6, but it already belongs to other. A sequence
  // cannot hold itself either.
  s.Append(inOther);
  s.Append(s);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Run(0.25);
  s.Append(TweenValue(1.0f, 1.0f)).AppendInterval(3.0f).AppendCallback(Note("late"));
  s.Append(started);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  int refusals = 0;
  for (const auto& line : engine().log().Lines()) refusals += line.text.find("not added to the sequence") != std::string::npos;
  EXPECT_EQ(refusals, 5) << "each refusal says so";
}

TEST_F(TweenTest, NestedSequenceRunsOnItsParentsTimeline) {
  Sequence inner = Tweens::NewSequence();
  inner.Append(TweenValue(1.0f, 0.5f).OnStart(Note("inner a"))).Append(TweenValue(2.0f, 0.5f).OnStart(Note("inner b")));
  inner.OnStart(Note("inner start")).OnComplete(Note("inner end"));
  Sequence outer = Tweens::NewSequence();
  outer.Append(Tweens::DelayedCall(0.0f, Note("first"))).AppendInterval(0.5f).Append(inner).AppendCallback(Note("last"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  // The outer timeline has first at 0, a pause to 0.5, inner from 0.5 to 1.5 and last at 1.5, so
  // 0.75 is 0.25 into inner.
  Run(0.75);
  EXPECT_EQ(journal, (Strings{"first", "inner start", "inner a"}));
  Run(0.75);
  EXPECT_EQ(journal, (Strings{"first", "inner start", "inner a", "inner b", "inner end", "last"}));
  EXPECT_EQ(value, 2.0f);
}
