/*
 * Checks how tweens end early: killed by target or by handle, completed on demand, or dropped when
 * a linked object is destroyed. The tests advance time by hand with Run and note callbacks by name
 * in the fixture's journal, so the order of events can be compared as a list. A plain kill leaves
 * the value where it was, while a completing one jumps to the end and fires what is still pending.
 * Several tests end a tween from inside a callback, while it is being updated.
 */
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/tween/NodeTweens.h"
#include "tests/support/TweenFixture.h"

using engine::Ease;
using engine::Sequence;
using engine::TweenHandle;
using engine::Tweens;
using Strings = std::vector<std::string>;

struct KillCase {
  bool complete;
  float valueAfter;
  Strings journal;
};

// GoogleTest finds this by argument-dependent lookup, and the suite below uses its text as the
// test name, so it must stay alphanumeric and differ between the cases.
void PrintTo(const KillCase& c, std::ostream* os) { *os << (c.complete ? "Completing" : "Leaving"); }

class KillByTargetTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillByTargetTest, KillLeavesValuesOrJumpsToTheEndAndCompletesOnce) {
  const KillCase& c = GetParam();
  int target = 0, otherTarget = 0;
  float other = 0.0f;
  TweenValue(1.0f, 1.0f).SetTarget(&target).OnUpdate(Note("update")).OnComplete(Note("complete"));
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(&otherTarget);
  Run(0.5);
  // Drops the update noted by the first frame, so the expected journals hold just what the kill
  // itself causes.
  journal.clear();
  EXPECT_EQ(Tweens::Kill(&target, c.complete), 1);
  EXPECT_FALSE(Tweens::IsTweening(&target));
  // Halfway through the default OutQuad ease the value is 1 - 0.5 * 0.5 = 0.75; a plain kill
  // leaves it there and a completing one writes 1.
  EXPECT_FLOAT_EQ(value, c.valueAfter);
  EXPECT_EQ(journal, c.journal);
  Run(0.5, 2);
  EXPECT_FLOAT_EQ(value, c.valueAfter) << "a killed tween writes nothing more";
  EXPECT_EQ(journal, c.journal);
  EXPECT_EQ(other, 1.0f) << "the other target's tween ran on";
}

INSTANTIATE_TEST_SUITE_P(Kill, KillByTargetTest,
                         ::testing::Values(KillCase{false, 0.75f, {}},
                                           KillCase{true, 1.0f, {"update", "complete"}}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsItFirst) {
  value = 5.0f;
  TweenHandle t = TweenValue(1.0f, 1.0f).SetDelay(3.0f).OnStart(Note("start")).OnComplete(Note("complete"));
  Run(0.5);
  t.Complete();
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(journal, (Strings{"start", "complete"}));
  EXPECT_FALSE(t.IsActive());
  t.Complete();
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TweenTest, CompletingASequenceFiresItsPendingCallbacksInTimeOrder) {
  Sequence s = Tweens::NewSequence();
  s.Append(TweenValue(1.0f, 1.0f).OnComplete(Note("a end")));
  s.AppendCallback(Note("cb 1"));
  s.Append(TweenValue(2.0f, 1.0f).OnStart(Note("b start")));
  s.InsertCallback(0.25f, Note("cb 0.25"));
  s.InsertCallback(1.5f, Note("cb 1.5"));
  s.OnComplete(Note("end")).SetTarget(this);
  // Half a second in, cb 0.25 is the one event passed. Still to come are a's end, cb 1 and b's
  // start, all at 1, then cb 1.5 and the end at 2; events at the same time keep the order they
  // were added in.
  Run(0.5);
  EXPECT_EQ(journal, Strings{"cb 0.25"});
  EXPECT_EQ(Tweens::Kill(this, true), 1);
  EXPECT_EQ(journal, (Strings{"cb 0.25", "a end", "cb 1", "b start", "cb 1.5", "end"}));
  EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, KillingATargetCompletesItsTweensInTheOrderTheyWereMade) {
  for (const char* name : {"a", "b", "c"}) Tweens::DelayedCall(1.0f, Note(name)).SetTarget(this);
  EXPECT_EQ(Tweens::Kill(this, true), 3);
  EXPECT_EQ(journal, (Strings{"a", "b", "c"}));
  EXPECT_EQ(Tweens::Kill(this, true), 0);
}

TEST_F(TweenTest, LinkedTweenDiesWithoutCompletingWhenItsObjectIsDestroyed) {
  struct Owner : engine::Component {};
  engine::Node& holder = root->CreateChild("holder");
  Owner& owner = root->AddComponent<Owner>();
  float other = 0.0f;
  TweenHandle byNode = TweenValue(1.0f, 1.0f).SetLink(holder).OnComplete(Note("node"));
  TweenHandle byComponent = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).OnComplete(Note("c"));
  Run(0.25);
  byComponent.SetLink(owner);  // linked once already running
  Run(0.25);
  engine::Destroy(holder);
  engine::Destroy(owner);
  Run(0.25, 4);
  EXPECT_FALSE(byNode.IsActive());
  EXPECT_FALSE(byComponent.IsActive());
  EXPECT_FLOAT_EQ(value, 0.75f);
  EXPECT_FLOAT_EQ(other, 0.75f);
  EXPECT_TRUE(journal.empty());
}

// The node a shortcut writes to is freed at the end of the frame it is destroyed in; its
// tween, alone or in a sequence, must die before touching it (and completing must not
// write to it either).
TEST_F(TweenTest, ShortcutTweenDiesWithItsNodeAloneOrInASequence) {
  engine::Node& a = root->CreateChild("a");
  engine::Node& b = root->CreateChild("b");
  engine::Node& c = root->CreateChild("c");
  TweenHandle alone = engine::TweenLocalPosition(a, engine::Vector3(1.0f), 1.0f);
  Sequence s = Tweens::NewSequence();
  // The scale member would start at 0.5 s, so it has not begun when b is destroyed at 0.25 s; the
  // whole sequence must still end.
  s.Append(TweenValue(1.0f, 0.5f)).Append(engine::TweenLocalScale(b, engine::Vector3(0.0f), 1.0f));
  s.SetTarget(this).OnComplete(Note("sequence"));
  TweenHandle completed = engine::TweenLocalScale(c, engine::Vector3(2.0f), 1.0f).OnComplete(Note("c"));
  Run(0.25);
  engine::Destroy(a);
  engine::Destroy(b);
  engine::Destroy(c);
  completed.Complete();
  Run(0.25, 3);
  EXPECT_FALSE(alone.IsActive());
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(completed.IsActive());
  EXPECT_TRUE(journal.empty());
  EXPECT_LT(value, 1.0f) << "the sequence died before its first member ended";
}

TEST_F(TweenTest, TweenKilledFromItsOwnCallbackStopsAtOnce) {
  TweenHandle self;
  int updates = 0;
  // The lambda reaches the tween through self, captured by reference, so self is declared first
  // and assigned before a frame runs. Without the kill, four frames of 0.25 s would give four
  // updates and a completion.
  self = TweenValue(1.0f, 1.0f).OnUpdate([&] {
    ++updates;
    self.Kill();
  });
  self.OnComplete(Note("complete"));
  Run(0.25, 4);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(journal.empty());
}

// Killing a tween from its own callback must not free what the running callback captured.
TEST_F(TweenTest, CallbackThatKillsItsTweenKeepsItsCaptureUntilItReturns) {
  struct Probe {
    explicit Probe(bool* gone) : gone(gone) {}
    ~Probe() { *gone = true; }
    bool* gone;
  };
  bool gone = false;
  // Starts true so that the test fails if the callback never runs.
  bool goneWhileRunning = true;
  TweenHandle self;
  // The closure owns the probe through the shared pointer, so gone turns true when the last copy
  // of the closure is destroyed.
  self = TweenValue(1.0f, 1.0f).OnUpdate([&, probe = std::make_shared<Probe>(&gone)] {
    self.Kill();
    goneWhileRunning = gone;
  });
  Run(0.25);
  EXPECT_FALSE(goneWhileRunning);
  EXPECT_TRUE(gone) << "freed once the update is over";
}

TEST_F(TweenTest, CompletingATweenFromItsOwnUpdateCompletesItOnce) {
  TweenHandle self;
  // Completion is asked for again from inside OnComplete, by handle and by target, and neither may
  // re-enter the callback. The target is set below, before the first frame, so that the Kill can
  // reach this tween.
  self = TweenValue(1.0f, 1.0f).OnUpdate([&] { self.Complete(); }).OnComplete([&] {
    journal.push_back("complete");
    self.Complete();
    Tweens::Kill(this, true);
  });
  self.SetTarget(this);
  Run(0.25);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(journal, Strings{"complete"});
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, TweenKilledFromAnotherTweensCallbackIsSkippedSafely) {
  float early = 0.0f, late = 0.0f;
  TweenHandle earlier = Tweens::To([&] { return early; }, [&](float v) { early = v; }, 1.0f, 1.0f);
  TweenHandle killer = TweenValue(1.0f, 1.0f);
  TweenHandle later = Tweens::To([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f);
  // Tweens update in creation order, so earlier has already advanced this frame and later has not
  // had its turn. In the second frame this callback runs again on two handles that are already
  // dead.
  killer.OnUpdate([&] {
    earlier.Kill();
    later.Kill(true);
  });
  Run(0.5);
  EXPECT_FLOAT_EQ(early, 0.75f) << "updated before the killer ran";
  EXPECT_EQ(late, 1.0f) << "completed by the killer, not advanced afterwards";
  Run(0.5);
  EXPECT_FLOAT_EQ(early, 0.75f);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, MemberCallbackThatKillsItsSequenceEndsItThere) {
  Sequence s = Tweens::NewSequence();
  s.AppendCallback(Note("first"));
  s.AppendCallback([&] { s.Kill(); });
  s.AppendCallback(Note("never"));
  s.Append(TweenValue(1.0f, 1.0f));
  // One long frame crosses the whole sequence, so the kill has to stop the callback and the tween
  // still due within that same frame.
  Run(2.0);
  EXPECT_EQ(journal, Strings{"first"});
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(s.IsActive());
}

// The flying element of a money gain: one move, and when it completes a second one, made
// inside the first's completion.
TEST_F(TweenTest, TweensMadeInsideCallbacksStartAtTheNextFrame) {
  TweenValue(1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
    TweenValue(3.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("second done"));
  });
  Run(0.5);
  EXPECT_EQ(value, 1.0f);
  // The second tween already counts as active but has not moved; it then runs from 1 to 3, passing
  // 2 after half its time.
  EXPECT_EQ(tweens().activeCount(), 1u);
  Run(0.25);
  EXPECT_FLOAT_EQ(value, 2.0f);
  Run(0.25);
  EXPECT_EQ(journal, Strings{"second done"});
}

TEST_F(TweenTest, TweenMadeWhileItsTargetIsKilledSurvivesTheKill) {
  // The replacement is made under the same target while Kill is still completing the first tween.
  // It must be neither completed nor counted, or value would already be 5 and the result 2.
  TweenValue(1.0f, 1.0f).SetTarget(this).OnComplete([this] { TweenValue(5.0f, 1.0f).SetTarget(this); });
  EXPECT_EQ(Tweens::Kill(this, true), 1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(Tweens::IsTweening(this));
  Run(1.0);
  EXPECT_EQ(value, 5.0f);
}
