/*
 * Follows a crack from the pool and back: its strength at spawn, its leak as the water passes it,
 * damage, death, parking, and the staged reveal of a vertical one. The rig's Spawn takes cracks
 * from the pool's stock, while announcements, shakes, haptics and sounds are recorded for the
 * checks. Taking the heard texts also empties them, so each check sees only what came since the
 * last one. Pool sizes are set before Build, the water height after it, and a test that wants no
 * leak must lower the water before it steps frames.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/tween/Tweens.h"
#include "tests/support/CrackRig.h"

using Strings = std::vector<std::string>;

class CrackTest : public CrackRig {
 protected:
  // Drops the water below every crack the tests place (their rays sit at y 0.5 and above).
  void Dry() { SetWaterHeight(0.1f); }
};

TEST_F(CrackTest, AParkedCrackIsInactiveAndFreshAndASpawnSetsStrengthLookAndSpraysByKind) {
  struct Case {
    bool vertical;
    float hp;
    int level;
    float rate;
    engine::Vector3 localPosition;
  };
  const engine::Vector3 offset(0.3f, 1.2f, 0.2f);
  // Both cases ask for 10 hit points at level 1 and the same offset. A vertical crack doubles
  // both, and at 2 particles a second for each hit point its spray goes from 20 to 40. It also
  // ignores the offset and sits at a fixed place, 0.5 up.
  const Case cases[] = {
      {false, 10.0f, 1, 20.0f, offset},
      {true, 20.0f, 2, 40.0f, engine::Vector3(0.0f, 0.5f, 0.0f)},
  };
  Build();
  Dry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
    // The front of the queue is the crack the next spawn hands out, so the same object can be
    // checked parked and then spawned.
    Crack* parked = CrackPoolManager::Instance()->stock().queue().front().get();
    ASSERT_NE(parked, nullptr);
    EXPECT_FALSE(parked->node().activeSelf());
    EXPECT_FLOAT_EQ(parked->CurrHp(), 10.0f) << "crackInitHp";
    EXPECT_FALSE(parked->IsDied());
    EXPECT_EQ(parked->GetSpawnHp(), 0.0f);
    EXPECT_FALSE(parked->mainCollider->enabled());

    // These counts go on growing over both cases, so only the difference made by this spawn is
    // compared.
    const int heavy = Haptics(HapticImpact::Heavy);
    const std::size_t shaken = shakes.size();
    const std::size_t sounds = engine().Service<engine::AudioOutput>().device().played().size();
    Crack& crack = Spawn(10, 1, c.vertical, offset, engine::Vector3(0.0f, 30.0f, 0.0f));
    EXPECT_EQ(&crack, parked) << "the crack idle longest";
    EXPECT_FLOAT_EQ(crack.CurrHp(), c.hp);
    EXPECT_FLOAT_EQ(crack.GetSpawnHp(), c.hp);
    EXPECT_EQ(crack.GetCrackLevel(), c.level);
    EXPECT_EQ(crack.isVertical, c.vertical);
    EXPECT_FLOAT_EQ(crack.waterSplashVFX->rateOverTime(), c.rate);
    EXPECT_FLOAT_EQ(crack.waterSplashExtraVFX->rateOverTime(), c.rate);
    const engine::Vector3 at = crack.node().localPosition();
    EXPECT_NEAR(at.x, c.localPosition.x, 1e-5f);
    EXPECT_NEAR(at.y, c.localPosition.y, 1e-5f);
    EXPECT_NEAR(at.z, c.localPosition.z, 1e-5f);
    EXPECT_NEAR(crack.node().localEulerAngles().y, 30.0f, 1e-3f) << "the rotation is kept for both kinds";
    EXPECT_EQ(crack.node().parent(), crackHolder);
    EXPECT_EQ(crack.boilerSpawnParent.get(), crackHolder);

    EXPECT_TRUE(crack.node().activeSelf());
    EXPECT_TRUE(crack.mainCollider->enabled());
    EXPECT_EQ(crack.crackHorizontal->activeSelf(), !c.vertical);
    EXPECT_EQ(crack.crackVertical->activeSelf(), c.vertical);
    // A horizontal crack may get either of two shared materials, so both are accepted. The
    // vertical renderer has its own instance, on which the reveal value is set.
    const auto& look = crack.crackMRenderer->sharedMaterial();
    EXPECT_TRUE(look == lookA || look == lookB);
    EXPECT_EQ(crack.crackVerticalMRenderer->material().name(), "Vertical (Instance)");

    EXPECT_EQ(Haptics(HapticImpact::Heavy), heavy + 1);
    ASSERT_EQ(shakes.size(), shaken + 1);
    EXPECT_EQ(shakes.back().payload().GetBool(0), c.vertical) << "a big shake for a vertical crack";
    EXPECT_EQ(engine().Service<engine::AudioOutput>().device().played().size(), sounds + 1);
  }
  Frames(3);
  EXPECT_TRUE(heard.TakeTexts().empty()) << "dry cracks announce nothing";
}

TEST_F(CrackTest, DeathAnnouncesOnceShrinksOnItsAxisWaitsAndParksTheCrackAndSendsItsWeldsOff) {
  struct Case {
    bool vertical;
    int axis;
    const char* announced;
  };
  // The figures are the hit points left over those at spawn, then the level: 0.5 / 10 = 0.05 at
  // level 1, and 0.5 / 20 = 0.025 at level 2.
  const Case cases[] = {
      {false, 1, "decrease 0.05 1"},
      {true, 0, "decrease 0.025 2"},
  };
  Build();
  Dry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
    Crack& crack = Spawn(10, 1, c.vertical, engine::Vector3(0.0f, 1.0f, 0.0f));
    const engine::Vector3 wall = crack.GetWeldHolder()->position();
    Weld& first = PlaceWeld(crack, wall);
    Weld& second = PlaceWeld(crack, wall + engine::Vector3(0.1f, 0.0f, 0.0f));
    Frames(2);
    // Drops whatever was heard so far, so that the next check holds the death's texts alone.
    heard.TakeTexts();

    const int medium = Haptics(HapticImpact::Medium);
    crack.TakeDamage(wall, c.vertical ? 19.5f : 9.5f);
    EXPECT_TRUE(crack.IsDied()) << "0.5 left is below the threshold of 1";
    EXPECT_EQ(heard.TakeTexts(), (Strings{c.announced, "removed"})) << "also for a crack that never leaked";
    EXPECT_FALSE(crack.mainCollider->enabled());
    EXPECT_EQ(Haptics(HapticImpact::Medium), medium + 1);
    crack.TakeDamage(wall, 1.0f);
    EXPECT_FLOAT_EQ(crack.CurrHp(), -0.5f) << "a dead crack still loses hit points";
    EXPECT_TRUE(heard.TakeTexts().empty()) << "but announces nothing again";

    Seconds(0.15);
    // 0.15 s of 0.25 s is 60 percent of the way from 1 to 0, which leaves 0.4.
    EXPECT_NEAR(crack.node().localScale()[c.axis], 0.4f, 0.05f) << "a linear shrink over 0.25 s";
    // 1 - axis picks the other one of x and y, which must not shrink.
    EXPECT_FLOAT_EQ(crack.node().localScale()[1 - c.axis], 1.0f);
    Seconds(0.15);
    EXPECT_EQ(crack.node().localScale()[c.axis], 0.0f);
    EXPECT_TRUE(crack.node().activeSelf());
    // 0.45 s after the death, still inside the wait; the next step reaches 0.55 s, past the
    // parking at 0.5 s.
    Seconds(0.15);
    EXPECT_TRUE(crack.node().activeSelf()) << "the 0.25 s wait after the shrink";
    Seconds(0.1);
    EXPECT_FALSE(crack.node().activeSelf()) << "parked 0.5 s after the death";
    EXPECT_EQ(crack.node().parent(), crackPoolHolder);
    EXPECT_TRUE(CrackPoolManager::Instance()->stock().Contains(crack));
    // Parking undoes the shrink and the doubling, so the next spawn starts from the same values
    // whichever kind this one was.
    EXPECT_EQ(crack.node().localScale(), engine::Vector3(1.0f));
    EXPECT_FLOAT_EQ(crack.CurrHp(), 10.0f);
    EXPECT_FALSE(crack.IsDied());
    EXPECT_EQ(crack.GetSpawnHp(), 0.0f);
    EXPECT_EQ(crack.GetCrackLevel(), 1);
    EXPECT_FALSE(crack.isVertical);

    // The marks were told to go at 0.5 s: they stay weldDisableDuration (20 s) more.
    EXPECT_TRUE(first.node().activeSelf());
    EXPECT_EQ(first.node().parent(), crackHolder) << "marks stay on the boiler, not on their crack";
    // Counted from the death this is 20.45 s, just short of the marks' end at 20.5 s; the next
    // step takes it to 20.55 s.
    Seconds(19.9);
    EXPECT_TRUE(first.node().activeSelf());
    EXPECT_TRUE(second.node().activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(first.node().activeSelf());
    EXPECT_FALSE(second.node().activeSelf());
    // A full stock shows that both marks went back to their pool and were not merely hidden.
    EXPECT_EQ(WeldPoolManager::Instance()->stock().size(), static_cast<std::size_t>(weldPoolCount));
    EXPECT_TRUE(heard.TakeTexts().empty());
  }
}

// The reveal outlives the death but not the parking: with a pool of one, the crack's next
// spawn comes right after, and the old reveal must not play its feelings on it.
TEST_F(CrackTest, AVerticalCrackTappedDeadKeepsItsRevealUntilParkedThenItsNextSpawnFeelsOnlyItsOwn) {
  // Must be set before Build. With a single crack in the pool, the second spawn has to reuse the
  // one that died.
  crackPoolCount = 1;
  Build();
  Dry();
  Crack& crack = Spawn(10, 1, true);
  crack.TakeDamage(engine::Vector3(0.0f), 20.0f);  // all of a vertical crack's doubled hit points
  Seconds(0.7);  // parked at about 0.5 s, before the reveal's first stage at 1.1 s
  ASSERT_EQ(CrackPoolManager::Instance()->stock().size(), 1u);
  EXPECT_FALSE(engine::Tweens::IsTweening(&crack));
  // Counted only now, because the death itself gives a medium haptic that must not be mixed up
  // with one from the reveal.
  const int medium = Haptics(HapticImpact::Medium);
  const auto knocks = [this] {
    const std::vector<std::string> played = engine().Service<engine::AudioOutput>().device().played();
    return std::count(played.begin(), played.end(), "crack");
  };
  const long sounds = knocks();
  // A horizontal crack has no felt reveal stages, so any medium haptic, extra shake or change of
  // the reveal value from here on would come from the old one.
  Crack& again = Spawn(10, 1, false);
  ASSERT_EQ(&again, &crack);
  const float reveal = again.crackVerticalMRenderer->material().GetFloat("_WipeReveal");
  // Longer than a whole reveal of 3.85 s, so every stage left over would have shown itself.
  Seconds(4.0);
  EXPECT_EQ(shakes.size(), 2u) << "the two spawns' shakes only";
  EXPECT_EQ(Haptics(HapticImpact::Medium), medium);
  EXPECT_EQ(knocks(), sounds + 1) << "the new spawn's sound only";
  EXPECT_FLOAT_EQ(again.crackVerticalMRenderer->material().GetFloat("_WipeReveal"), reveal);
}

TEST_F(CrackTest, ALeakPeriodIsOneIncreaseAndOneDecreaseAndASellEndsItSilently) {
  Build();
  const auto hisses = [this] {
    const std::vector<std::string> played = engine().Service<engine::AudioOutput>().device().played();
    return std::count(played.begin(), played.end(), "hiss");
  };
  // The water stands above 0.5 after Build, so this crack is under it from the start. The leak
  // still begins only with the first frame, not with the spawn.
  Crack& crack = Spawn(10, 1, false, engine::Vector3(0.0f, 0.5f, 0.0f));
  EXPECT_EQ(hisses(), 0);
  Frames(1);
  EXPECT_EQ(heard.TakeTexts(), (Strings{"increase 1 1"}));
  EXPECT_EQ(hisses(), 1) << "the leak starts with a hiss";
  EXPECT_TRUE(crack.IsWaterFlowingActive());
  EXPECT_TRUE(crack.waterSplashVFX->isPlaying());
  EXPECT_TRUE(crack.waterSplashExtraVFX->isPlaying());
  Frames(5);
  EXPECT_TRUE(heard.TakeTexts().empty()) << "never two increases in a row";

  // Below the crack's ray: the leak ends with the same figures it began with, so the two cancel
  // out.
  SetWaterHeight(0.2f);
  Frames(1);
  EXPECT_EQ(heard.TakeTexts(), (Strings{"decrease 1 1"}));
  EXPECT_FALSE(crack.waterSplashVFX->isPlaying());
  SetWaterHeight(1.0f);
  Frames(1);
  EXPECT_EQ(heard.TakeTexts(), (Strings{"increase 1 1"}));
  EXPECT_EQ(hisses(), 2) << "one hiss for each leak period, none while it leaks on";

  // 10 - 2.5 leaves 7.5 hit points, and 7.5 * 2 = 15. The hit changes the spray but announces
  // nothing, as the empty check further down shows.
  crack.TakeDamage(crack.GetWeldHolder()->position(), 2.5f);
  EXPECT_FLOAT_EQ(crack.waterSplashVFX->rateOverTime(), 15.0f) << "the spray follows the hit points";
  EventManager::OnWaterStartsEmptying.Raise(Payload());
  EXPECT_FALSE(crack.IsWaterFlowingActive());
  EXPECT_FALSE(crack.waterSplashVFX->isPlaying());
  Frames(10);
  EXPECT_TRUE(heard.TakeTexts().empty()) << "a sell ends the period silently and stops the checks";

  EventManager::OnWaterStartsFilling.Raise(Payload());
  Frames(1);
  // The new period is announced with the present strength, 7.5 / 10, and not with that of the
  // period before.
  EXPECT_EQ(heard.TakeTexts(), (Strings{"increase 0.75 1"}));
  // Leaves 0.5, below the threshold of 1. Death closes the open period with what is left, 0.5 /
  // 10, before the removal is announced.
  crack.TakeDamage(crack.GetWeldHolder()->position(), 7.0f);
  EXPECT_EQ(heard.TakeTexts(), (Strings{"decrease 0.05 1", "removed"}));

  // A fill start while it shrinks does not bring a dead crack back into the water.
  SetWaterHeight(0.2f);
  EventManager::OnWaterStartsFilling.Raise(Payload());
  Frames(3);
  // On a live crack this rise would start a leak, as it did above. The six frames take 0.1 s, so
  // the dead one is still shrinking.
  SetWaterHeight(1.0f);
  Frames(3);
  EXPECT_TRUE(heard.TakeTexts().empty());
}

TEST_F(CrackTest, ACrackAboveTheWaterLineStaysDryUntilTheWaterReachesIt) {
  Build();
  Crack& crack = Spawn(10, 1, false, engine::Vector3(0.0f, 1.5f, 0.0f));
  Frames(30);
  EXPECT_TRUE(heard.TakeTexts().empty());
  EXPECT_FALSE(crack.IsWaterFlowingActive());
  EXPECT_FALSE(crack.waterSplashVFX->isPlaying());
  // 2.0 is above the crack at 1.5, and one frame is enough for it to notice.
  SetWaterHeight(2.0f);
  Frames(1);
  EXPECT_EQ(heard.TakeTexts(), (Strings{"increase 1 1"}));
  EXPECT_TRUE(crack.waterSplashVFX->isPlaying());
}

TEST_F(CrackTest, AVerticalCrackIsRevealedInThreeFeltStagesOver385Seconds) {
  Build();
  Dry();
  const int medium = Haptics(HapticImpact::Medium);
  Crack& crack = Spawn(10, 1, true);
  auto reveal = [&] { return crack.crackVerticalMRenderer->material().GetFloat("_WipeReveal"); };
  EXPECT_FLOAT_EQ(reveal(), 0.55f);
  Seconds(0.1);
  // Halfway from 0.55 to 0 after the first 0.1 s.
  EXPECT_FLOAT_EQ(reveal(), 0.275f);
  Seconds(3.7);  // 3.8 s
  EXPECT_TRUE(engine::Tweens::IsTweening(&crack));
  EXPECT_GT(reveal(), -0.55f);
  // The checks at 3.8 s and 3.9 s enclose the end at 3.85 s; the last stage starts at 3.6 s and so
  // takes 0.25 s.
  Seconds(0.1);
  EXPECT_FALSE(engine::Tweens::IsTweening(&crack));
  EXPECT_FLOAT_EQ(reveal(), -0.55f);

  // The spawn's big shake, then a small one as each later stage starts, after its pause.
  const double stageStarts[] = {1.1, 2.35, 3.6};
  ASSERT_EQ(shakes.size(), 4u);
  EXPECT_TRUE(shakes[0].payload().GetBool(0));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(shakes[i + 1].payload().GetBool(0));
    // A stage starts on a whole frame, hence the margin of one and a half frames.
    EXPECT_NEAR(shakes[i + 1].time - shakes[0].time, stageStarts[i], 1.5 / 60.0);
  }
  // One for each of the three stages; the spawn's own haptic is a heavy one and is not counted
  // here.
  EXPECT_EQ(Haptics(HapticImpact::Medium), medium + 3);
  EXPECT_EQ(engine().Service<engine::AudioOutput>().device().played().size(), 4u) << "each feeling has its sound";
}
