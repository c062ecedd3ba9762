/*
 * Follows a finger from the scripted touch to what it does to cracks and the boiler: hit points,
 * weld marks, haptics and rotation. A test first calls BuildTaps, which lays out the scene and
 * fills in the pointers that the helpers and checks use. Touch then queues a finger and runs a
 * frame, and Tap joins a press and a release at the pixel where a crack's front face appears.
 * Tests steer the outcome by changing the rig's shared input and weld settings.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/input/InputController.h"
#include "game/input/InputSystemController.h"
#include "tests/support/CrackRig.h"

using States = InputSystemController::InputStates;

// The crack rig seen by a camera eight units in front of the wall, with the game's touch
// source on a scripted finger, the tap and swipe handling, and a hit effect. No audio
// manager: cracks go on silently without one.
class TapTest : public CrackRig {
 protected:
  void SetUp() override {
    CrackRig::SetUp();
    withAudio = false;
    // Enough for the longest test even if no mark comes back: 30 taps of at most 3 marks and 5
    // taps of 2 take 100.
    weldPoolCount = 120;
    engine().Service<engine::Input>().AddSource(&finger);
  }

  // Has to run before ScreenOf or Tap, which need cam. A test's extra nodes go into the same
  // scene, after the standard ones; the check on extra matters because calling an empty
  // std::function throws.
  void BuildTaps(const std::function<void(engine::Scene&)>& extra = {}) {
    Build([this, extra](engine::Scene& s) {
      engine::Node& camera = s.CreateRoot("Main Camera");
      camera.SetTag("MainCamera");
      camera.SetPosition(engine::Vector3(0.0f, 1.0f, -8.0f));
      cam = &camera.AddComponent<engine::Camera>();
      s.CreateRoot("Input").AddComponent<InputController>();
      hitEffect = &s.CreateRoot("TapHit").AddComponent<engine::ParticleEffect>();
      controller = &s.CreateRoot("InputSystem").AddComponent<InputSystemController>();
      controller->tapHitVFX = hitEffect;
      controller->boilerRotateParent = boiler;
      if (extra) extra(s);
    });
    SetWaterHeight(0.1f);
  }

  // One frame with the finger at a screen point in that phase.
  void Touch(engine::TouchPhase phase, engine::Vector2 at) {
    finger.QueueTouches({FingerAt(phase, at)});
    Frames(1);
  }
  // Sets no finger id, so touches made here share the default one and count as the same finger.
  static engine::Touch FingerAt(engine::TouchPhase phase, engine::Vector2 at) {
    engine::Touch touch;
    touch.position = at;
    touch.phase = phase;
    return touch;
  }
  engine::Vector2 ScreenOf(engine::Vector3 world) const { return engine::Vector2(cam->WorldToScreenPoint(world)); }
  // The middle of the front face of the crack's collider, the side the camera sees.
  static engine::Vector3 FrontOf(const Crack& crack) {
    return crack.mainCollider->node().position() - engine::Vector3(0.0f, 0.0f, 0.05f);
  }
  // Presses and releases on the crack's collider; returns how many weld marks the tap took.
  int Tap(const Crack& crack) {
    // Marks are counted as what leaves the stock between the two readings, so one that came back
    // in the meantime would lower the result.
    const std::size_t idle = WeldPoolManager::Instance()->stock().size();
    const engine::Vector2 at = ScreenOf(FrontOf(crack));
    Touch(engine::TouchPhase::Began, at);
    Touch(engine::TouchPhase::Ended, at);
    return static_cast<int>(idle - WeldPoolManager::Instance()->stock().size());
  }

  engine::ScriptedInputSource finger;
  engine::Camera* cam = nullptr;
  engine::ParticleEffect* hitEffect = nullptr;
  InputSystemController* controller = nullptr;
};

TEST_F(TapTest, EveryTapTakesAQuarterOfTheSpawnHitPointsAndMarksTheCrackEvenWhenItKills) {
  struct Case {
    const char* name;
    bool vertical;
    int hp;
    // A quarter of the hit points after spawning: a vertical crack asked for 10 starts with 20 and
    // loses 5.
    float perTap;
    // The crack of 3 has 0.75 left after its third tap and already counts as dead, while the 1.5
    // left after the second still counts as alive.
    int tapsToKill;
  };
  const Case cases[] = {
      {"horizontal 10", false, 10, 2.5f, 4},
      {"vertical 10 -> 20", true, 10, 5.0f, 4},
      {"horizontal 3", false, 3, 0.75f, 3},
  };
  BuildTaps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Crack& crack = Spawn(c.hp, 1, c.vertical, engine::Vector3(0.0f, 1.0f, 0.0f));
    const engine::Vector3 front = FrontOf(crack);
    for (int tap = 1; tap <= c.tapsToKill; ++tap) {
      SCOPED_TRACE(tap);
      // The count keeps rising from tap to tap, so only the difference from this reading belongs
      // to the tap: 3 for a tap with 2 marks.
      const int light = Haptics(HapticImpact::Light);
      const int marks = Tap(crack);
      EXPECT_NEAR(crack.CurrHp(), crack.GetSpawnHp() - static_cast<float>(tap) * c.perTap, 1e-4f);
      EXPECT_EQ(crack.IsDied(), tap == c.tapsToKill);
      EXPECT_GE(marks, 1) << "marks also on the tap that kills";
      EXPECT_LE(marks, 3);
      EXPECT_EQ(Haptics(HapticImpact::Light), light + 1 + marks) << "the tap's and one per mark";
      const engine::Vector3 hit = hitEffect->node().position();
      EXPECT_NEAR(hit.x, front.x, 1e-4f);
      EXPECT_NEAR(hit.y, front.y, 1e-4f);
      EXPECT_NEAR(hit.z, front.z, 1e-4f);
      EXPECT_TRUE(hitEffect->isPlaying());
    }
    EXPECT_FALSE(crack.mainCollider->enabled());
    // The next case spawns at the same point, so the dead crack and its marks must be gone by
    // then.
    Seconds(21.0);
    EXPECT_EQ(WeldPoolManager::Instance()->stock().size(), static_cast<std::size_t>(weldPoolCount))
        << "every mark, those of the killing tap too, left with its crack";
    EXPECT_FALSE(crack.node().activeSelf());
  }
}

TEST_F(TapTest, ATapMakesOneToThreeMarksAndEqualBoundsMakeExactlyThatMany) {
  inputData->tapDamageOnCrackHpPercent = 0.0f;  // the crack outlives every tap
  BuildTaps();
  Crack& crack = Spawn(10, 1, false, engine::Vector3(0.0f, 1.0f, 0.0f));
  std::set<int> counts;
  // The number of marks varies, so it takes many taps for all three counts to turn up. With equal
  // odds, 30 taps would miss one about once in 64,000 runs.
  for (int i = 0; i < 30; ++i) counts.insert(Tap(crack));
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3})) << "the upper bound is excluded";
  EXPECT_EQ(crackHolder->GetComponentsInChildren<Weld>().size(),
            static_cast<std::size_t>(weldPoolCount) - WeldPoolManager::Instance()->stock().size())
      << "marks are parked under the crack's spawn parent";

  // Changed after the scene is built, so the tap has to read the bounds when it happens. With the
  // upper bound excluded, 2 to 2 is an empty range; this pins it to exactly 2.
  weldData->weldTapSpawnMinCount = weldData->weldTapSpawnMaxCount = 2;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Tap(crack), 2);
}

TEST_F(TapTest, APressSetsTheTapStateOnlyOnACrackAndWhateverElseIsOnTheMaskBlocksIt) {
  // Halfway between the camera and the second crack's collider at (2, 1, -1).
  BuildTaps([](engine::Scene& s) {
    engine::Node& blocker = s.CreateRoot("Blocker");
    blocker.SetLayer(kCrackLayer);
    blocker.SetPosition(engine::Vector3(1.0f, 1.0f, -4.5f));
    blocker.AddComponent<engine::BoxCollider>();
  });
  Crack& open = Spawn(10, 1, false, engine::Vector3(0.0f, 1.0f, 0.0f));
  Crack& hidden = Spawn(10, 1, false, engine::Vector3(2.0f, 1.0f, 0.0f));
  const engine::Vector2 onOpen = ScreenOf(FrontOf(open));
  Touch(engine::TouchPhase::Began, onOpen);
  EXPECT_EQ(controller->GetInputState(), States::OnTapCracks);
  Touch(engine::TouchPhase::Ended, onOpen);
  EXPECT_EQ(controller->GetInputState(), States::Idle);
  // Pressed again without a release: two taps have taken 10 to 5, and the state stays at
  // OnTapCracks for the next press to leave alone.
  Touch(engine::TouchPhase::Began, onOpen);
  EXPECT_FLOAT_EQ(open.CurrHp(), 5.0f);

  // Presses raised without a frame: the ray starts from the press's own touch, whatever
  // the engine's input holds.
  InputBase::OnInputPressed.Raise(FingerAt(engine::TouchPhase::Began, ScreenOf(FrontOf(hidden))));
  EXPECT_EQ(controller->GetInputState(), States::OnTapCracks) << "a hit without a crack leaves the state";
  EXPECT_FLOAT_EQ(hidden.CurrHp(), 10.0f) << "the blocker took the tap";
  InputBase::OnInputPressed.Raise(FingerAt(engine::TouchPhase::Began, engine::Vector2(5.0f, 5.0f)));
  EXPECT_EQ(controller->GetInputState(), States::Idle) << "a press on nothing";
  // The engine's finger still rests on the open crack. Had either raised press before this one
  // used it, the crack would have lost another 2.5 and could not end at 2.5 here.
  InputBase::OnInputPressed.Raise(FingerAt(engine::TouchPhase::Began, onOpen));
  EXPECT_EQ(controller->GetInputState(), States::OnTapCracks);
  EXPECT_FLOAT_EQ(open.CurrHp(), 2.5f) << "the open crack took the press at its point";
}

TEST_F(TapTest, ADragTurnsTheBoilerAboutItsVerticalAxisByDragTimesSpeedTimesFrameTime) {
  struct Case {
    const char* name;
    bool clockwise;
    float drag;  // pixels in one 60 fps frame
    // The numbers fit a speed of 10: 12 * 10 / 60 = 2. Dragging left and turning counter-clockwise
    // each flip the sign, so both together give +2 again.
    float turn;  // degrees about world Y
  };
  const Case cases[] = {
      {"right, clockwise", true, 12.0f, 2.0f},
      {"left, counter-clockwise", false, -12.0f, 2.0f},
      {"left, clockwise", true, -12.0f, -2.0f},
      {"resting finger", true, 0.0f, 0.0f},
  };
  BuildTaps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inputData->rotateClockWise = c.clockwise;
    // Tilted about x and z, because a turn about world Y leaves those angles alone while one about
    // the boiler's own axis would change them.
    boiler->SetEulerAngles(engine::Vector3(10.0f, 30.0f, 5.0f));
    Touch(engine::TouchPhase::Began, engine::Vector2(300.0f, 900.0f));
    Touch(engine::TouchPhase::Moved, engine::Vector2(300.0f + c.drag, 900.0f));
    const engine::Vector3 turned = boiler->eulerAngles();
    EXPECT_NEAR(turned.x, 10.0f, 1e-3f);
    EXPECT_NEAR(turned.z, 5.0f, 1e-3f);
    // Compares modulo 360: for a turn of 2, a y of 32 or 392 gives 180 alike. The shift by 180
    // keeps a tiny negative error from wrapping to almost 360.
    EXPECT_NEAR(engine::math::Repeat360(turned.y - 30.0f - c.turn + 180.0f), 180.0f, 1e-3f);
    Touch(engine::TouchPhase::Ended, engine::Vector2(300.0f + c.drag, 900.0f));
  }
}
