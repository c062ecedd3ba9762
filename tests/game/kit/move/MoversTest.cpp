// The movers heard through the input channels: the base's press, drag and release, when it
// may move, and how each mover runs and turns.
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/math/Math.h"
#include "engine/math/Trig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/dynamics/CharacterController.h"
#include "game/input/InputBase.h"
#include "game/input/InputController.h"
#include "game/kit/move/CharacterControllerFreeMove.h"
#include "game/kit/move/CharacterControllerMove.h"
#include "game/kit/move/PathFollowerMove.h"
#include "game/kit/move/RigidMove.h"
#include "tests/support/GameFixture.h"
#include "tests/support/InputFixture.h"
#include "tests/support/PhysicsFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

void Press() { InputBase::OnInputPressed.Raise(engine::Touch{}); }
void Release() { InputBase::OnInputReleased.Raise(); }
void Drag(Vector2 value) { InputBase::OnInputDrag.Raise(value); }

// The yaw of a rotation in (-180, 180].
float Yaw(const engine::Quaternion& q) {
  const float y = engine::math::ToEuler(q).y;
  return y > 180.0f ? y - 360.0f : y;
}

// The pitch and roll of a rotation, each in (-180, 180]: zero for a pure turn about up.
float Tilt(const engine::Quaternion& q) {
  const Vector3 e = engine::math::ToEuler(q);
  const auto fold = [](float a) { return a > 180.0f ? a - 360.0f : a; };
  return std::fabs(fold(e.x)) + std::fabs(fold(e.z));
}

// How far apart two headings are, in degrees (180 and -180 are the same heading).
float AngleGap(float a, float b) {
  const float d = engine::math::Repeat360(a - b);
  return d > 180.0f ? 360.0f - d : d;
}

engine::Quaternion YawOf(float degrees) { return engine::math::FromEuler({0, degrees, 0}); }

// Exposes the vertical sign the movers run by.
class ProbeMove : public RigidMove {
 public:
  using MoveBase::GetVerticalSign;
};

}  // namespace

// A scene of one player at the origin: the mover, a CharacterController when the mover
// drives one, and a model child it turns.
class MoverTest : public GameTest {
 protected:
  template <class Mover>
  Mover& Spawn() {
    Mover* mover = nullptr;
    Load("movers", [&](engine::Scene& s) {
      player = &s.CreateRoot("player");
      if constexpr (!std::is_base_of_v<RigidMove, Mover>) player->AddComponent<engine::CharacterController>();
      model = &player->CreateChild("model");
      mover = &player->AddComponent<Mover>();
      if constexpr (requires { mover->playerModel; }) mover->playerModel = model;
    });
    return *mover;
  }

  engine::Node* player = nullptr;
  engine::Node* model = nullptr;
};

TEST_F(MoverTest, PressDragAndReleaseKeepTheSteering) {
  struct Case {
    float rotationLimit;
    bool keepsDirection;
  };
  for (const Case& c : {Case{45, false}, Case{90, false}, Case{90.5f, true}, Case{180, true}}) {
    SCOPED_TRACE("rotation limit " + std::to_string(c.rotationLimit));
    ProbeMove& mover = Spawn<ProbeMove>();
    mover.rotationLimit = c.rotationLimit;
    Press();
    EXPECT_TRUE(mover._isPressed);
    Drag({0.3f, -0.5f});
    EXPECT_EQ(mover.direction, Vector2(0.3f, -0.5f));
    // Backward only for a mover that steers in all directions.
    EXPECT_EQ(mover.GetVerticalSign(), c.keepsDirection ? -1.0f : 1.0f);
    Release();
    EXPECT_FALSE(mover._isPressed);
    EXPECT_EQ(mover.direction, c.keepsDirection ? Vector2(0.3f, -0.5f) : Vector2(0.0f));
    Drag({-0.2f, 0.0f});
    EXPECT_EQ(mover.GetVerticalSign(), 1.0f) << "y of 0 counts as forward";
  }
}

TEST_F(MoverTest, MayMoveOnlyWhenStartedAndPressedOrConstantlyForward) {
  struct Case {
    bool started, pressed, constantForward, canMove;
  };
  for (const Case& c : {Case{false, false, false, false}, Case{false, true, false, false},
                        Case{false, true, true, false}, Case{true, false, false, false},
                        Case{true, true, false, true}, Case{true, false, true, true}}) {
    SCOPED_TRACE(testing::Message() << "started " << c.started << " pressed " << c.pressed << " constant "
                                    << c.constantForward);
    RigidMove& mover = Spawn<RigidMove>();
    mover.moveData.constantForward = c.constantForward;
    if (c.started) mover.StartMovement();
    if (c.pressed) Press();
    EXPECT_EQ(mover.CanMove(), c.canMove);
  }
  RigidMove& mover = Spawn<RigidMove>();
  mover.StartMovement();
  Press();
  mover.StopMovement();
  EXPECT_FALSE(mover.CanMove());
}

TEST_F(MoverTest, HearsInputOnlyWhileEnabled) {
  RigidMove& mover = Spawn<RigidMove>();
  EXPECT_EQ(InputBase::OnInputPressed.count(), 1u);
  EXPECT_EQ(InputBase::OnInputReleased.count(), 1u);
  EXPECT_EQ(InputBase::OnInputDrag.count(), 1u);
  mover.SetEnabled(false);
  EXPECT_TRUE(InputBase::OnInputPressed.empty());
  EXPECT_TRUE(InputBase::OnInputReleased.empty());
  EXPECT_TRUE(InputBase::OnInputDrag.empty());
  Press();
  Drag({1, 1});
  EXPECT_FALSE(mover._isPressed);
  EXPECT_EQ(mover.direction, Vector2(0.0f));
  mover.SetEnabled(true);
  Press();
  EXPECT_TRUE(mover._isPressed);
  // Deactivating the node unsubscribes as well; the fixture checks the channels at the end.
  player->SetActive(false);
  EXPECT_TRUE(InputBase::OnInputPressed.empty());
}

TEST_F(MoverTest, BaseOperationsLogAndSpeedsFollowTheTuning) {
  RigidMove& mover = Spawn<RigidMove>();
  engine().log().Clear();
  mover.Move();
  mover.Rotate();
  ASSERT_EQ(engine().log().Lines().size(), 2u);
  EXPECT_EQ(engine().log().Lines()[0].text, "Base Movement");
  EXPECT_EQ(engine().log().Lines()[1].text, "Base Rotation");
  EXPECT_EQ(engine().log().Lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(mover.Speed(), 15.0f);
  EXPECT_EQ(mover.RotationSpeed(), 10.0f);
  mover.ChangeSpeed(1.5f);
  mover.moveData.rotationSpeed = 4.0f;
  EXPECT_EQ(mover.Speed(), 22.5f);
  EXPECT_EQ(mover.RotationSpeed(), 4.0f);
}

TEST_F(MoverTest, CharacterControllerMoveRunsStraightAheadAtItsSpeed) {
  CharacterControllerMove& mover = Spawn<CharacterControllerMove>();
  mover.ChangeSpeed(0.5f);
  Press();
  Drag({0, 0});
  Frames(30);
  EXPECT_EQ(player->position(), Vector3(0.0f)) << "not started";

  mover.StartMovement();
  Frames(60);  // one second
  ExpectNear(player->position(), {0, 0, 15 * 0.5f}, 1e-3f);
  Release();
  Frames(10);
  ExpectNear(player->position(), {0, 0, 7.5f}, 1e-3f);

  mover.moveData.constantForward = true;
  Frames(30);
  ExpectNear(player->position(), {0, 0, 7.5f + 3.75f}, 1e-3f);
}

TEST_F(MoverTest, CharacterControllerMoveSteersSidewaysWithinTheLane) {
  CharacterControllerMove& mover = Spawn<CharacterControllerMove>();
  mover.moveData.horizontalMovementSpeed = 6.0f;
  mover.StartMovement();
  Press();
  Drag({0.5f, 0});
  Frames(60);
  ExpectNear(player->position(), {3, 0, 15}, 1e-3f);
  Frames(30);  // 1.5 more: the lane ends at 4
  EXPECT_EQ(player->position().x, 4.0f);

  // Put out of the lane from outside: back on its edge in the next frame.
  player->SetPosition({-9, 0, player->position().z});
  Drag({0, 0});
  Frames(1);
  EXPECT_EQ(player->position().x, -4.0f);
}

TEST_F(MoverTest, CharacterControllerMoveModelTurnsBackToStraightAhead) {
  struct Case {
    std::string name;
    bool useRotation;
    bool pressed;
    bool turnsBack;
  };
  for (const Case& c : {
           Case{"running with rotation", true, true, true},
           Case{"standing", false, false, true},
           Case{"running without rotation", false, true, false},
       }) {
    SCOPED_TRACE(c.name);
    CharacterControllerMove& mover = Spawn<CharacterControllerMove>();
    mover.moveData.useRotation = c.useRotation;
    mover.StartMovement();
    model->SetRotation(YawOf(30));
    if (c.pressed) Press();
    Drag({0, 0});
    Frames(60);
    EXPECT_NEAR(Yaw(model->rotation()), c.turnsBack ? 0.0f : 30.0f, 1e-3f);
  }
}

// Headings of the drag, atan2(x, y) in degrees, clamped to ±rotationLimit; a mover that
// steers in all directions can face backward.
TEST_F(MoverTest, CharacterControllerMoveModelNeverTurnsPastTheLimit) {
  struct Case {
    Vector2 drag;
    float limit;
    float settles;
  };
  for (const Case& c : {Case{{1, 0}, 45, 45}, Case{{-1, 0.1f}, 45, -45}, Case{{1, -1}, 45, 45},
                        Case{{-1, -1}, 45, -45}, Case{{0.2f, 1}, 45, 11.3099325f}, Case{{-1, -1}, 180, -135},
                        Case{{0, -1}, 180, 180}, Case{{1, 0}, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "drag (" << c.drag.x << ", " << c.drag.y << ") limit " << c.limit);
    CharacterControllerMove& mover = Spawn<CharacterControllerMove>();
    mover.rotationLimit = c.limit;
    Drag(c.drag);  // standing: it turns every frame
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      ASSERT_LE(std::fabs(Yaw(model->rotation())), c.limit + 1e-3f) << "frame " << i;
    }
    EXPECT_LT(AngleGap(Yaw(model->rotation()), c.settles), 1e-2f);
    EXPECT_LT(Tilt(model->rotation()), 1e-3f);
  }
}

TEST_F(MoverTest, CharacterControllerMoveRunsBackwardWhenSteeringEverywhere) {
  struct Case {
    float limit;
    float zAfterOneSecond;
  };
  for (const Case& c : {Case{45, 15}, Case{180, -15}}) {
    SCOPED_TRACE("rotation limit " + std::to_string(c.limit));
    CharacterControllerMove& mover = Spawn<CharacterControllerMove>();
    mover.rotationLimit = c.limit;
    mover.StartMovement();
    Press();
    Drag({0, -1});
    Frames(60);
    EXPECT_NEAR(player->position().z, c.zAfterOneSecond, 1e-3f);
    // Released: a limit of 45 forgets the direction, 180 keeps running backward with
    // constantForward.
    Release();
    mover.moveData.constantForward = true;
    Frames(60);
    EXPECT_NEAR(player->position().z, 2 * c.zAfterOneSecond, 1e-3f);
  }
}

TEST_F(MoverTest, CharacterControllerMoveIsStoppedByWhatItsControllerRunsInto) {
  CharacterControllerMove& mover = Spawn<CharacterControllerMove>();
  engine::Node& wall = player->scene()->CreateRoot("wall");
  wall.SetPosition({0, 1, 5.5f});
  wall.AddComponent<engine::BoxCollider>(Vector3(0.0f), Vector3(10, 4, 1));  // its face at z = 5
  mover.StartMovement();
  Press();
  Frames(60);
  EXPECT_NEAR(player->position().z, 5 - 0.5f - engine::CharacterController::kSkinWidth, 1e-3f);
}

TEST_F(MoverTest, FreeMoveGoesAlongTheDragAndTurnsTowardIt) {
  CharacterControllerFreeMove& mover = Spawn<CharacterControllerFreeMove>();
  mover.moveData.horizontalMovementSpeed = 10.0f;
  mover.moveData.useRotation = true;
  Drag({0.6f, 0.8f});
  Frames(10);
  EXPECT_EQ(player->position(), Vector3(0.0f)) << "cannot move: nothing happens";
  EXPECT_EQ(player->rotation(), engine::Quaternion(1, 0, 0, 0));

  mover.StartMovement();
  Press();
  Frames(60);
  // No lane: x runs past 4.
  ExpectNear(player->position(), {6, 0, 12}, 1e-3f);
  EXPECT_NEAR(Yaw(player->rotation()), 36.869898f, 1e-2f);

  // A zero direction keeps the heading; turning again goes the whole way round if asked.
  Drag({0, 0});
  Frames(30);
  EXPECT_NEAR(Yaw(player->rotation()), 36.869898f, 1e-2f);
  Drag({-0.1f, -1});
  Frames(120);
  EXPECT_NEAR(Yaw(player->rotation()), -174.28941f, 1e-2f);
}

TEST_F(MoverTest, FreeMoveTurnsOnlyWithRotationOn) {
  CharacterControllerFreeMove& mover = Spawn<CharacterControllerFreeMove>();
  mover.StartMovement();
  Press();
  Drag({1, 0});
  Frames(30);
  EXPECT_EQ(player->rotation(), engine::Quaternion(1, 0, 0, 0));
  ExpectNear(player->position(), {0.5f, 0, 0}, 1e-4f);
}

TEST_F(MoverTest, PathFollowerMoveShiftsItsNodeByTheDragEachFrame) {
  PathFollowerMove& mover = Spawn<PathFollowerMove>();
  mover.moveData.horizontalMovementSpeed = 0.5f;
  player->SetLocalPosition({0, 1, 2});
  mover.StartMovement();
  Press();
  for (const auto& [drag, x] : {std::pair{1.5f, 0.75f}, std::pair{1.5f, 1.5f}, std::pair{-4.0f, -0.5f},
                                std::pair{-10.0f, -4.0f}, std::pair{3.0f, -2.5f}}) {
    Drag({drag, 0});
    Frames(1);
    ExpectNear(player->localPosition(), {x, 1, 2}, 1e-5f);
  }
}

// The look direction smooths toward (drag x × horizontal speed, model height, the frame's
// forward run); the model takes its yaw, within the limit, and never pitches.
TEST_F(MoverTest, PathFollowerMoveModelLooksTowardTheSteeringWithinTheLimit) {
  struct Case {
    float drag;
    float limit;
    float settles;
  };
  const float forward = 15 * kDt;
  for (const Case& c : {Case{0, 45, 0}, Case{1, 45, 45}, Case{-1, 45, -45},
                        Case{1, 90, std::atan2(1.0f, forward) * engine::math::kRad2Deg},
                        Case{-0.1f, 90, -std::atan2(0.1f, forward) * engine::math::kRad2Deg}}) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag << " limit " << c.limit);
    PathFollowerMove& mover = Spawn<PathFollowerMove>();
    mover.rotationLimit = c.limit;
    mover.positionLimit = 1000;
    model->SetLocalPosition({0, 0.8f, 0});  // raised: the look would pitch down without the last step
    mover.StartMovement();
    Press();
    mover.moveData.useRotation = true;
    Drag({c.drag, 0});
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      ASSERT_LE(std::fabs(Yaw(model->localRotation())), c.limit + 1e-3f) << "frame " << i;
      ASSERT_LT(Tilt(model->localRotation()), 1e-3f) << "frame " << i;
    }
    EXPECT_NEAR(Yaw(model->localRotation()), c.settles, 0.05f);
  }
}

TEST_F(MoverTest, PathFollowerMoveLookDirectionIsSmoothedOverAFifthOfASecond) {
  PathFollowerMove& mover = Spawn<PathFollowerMove>();
  Drag({1, 0});  // standing: it turns every frame, and moves nothing
  Frames(12);    // 0.2 s
  // A critically damped follower from rest covers 1 - 3/e^2 of the way in its smoothing time.
  const float covered = 1.0f - 3.0f * std::exp(-2.0f);
  EXPECT_NEAR(mover.lookDirection().x, covered, 0.01f);
  EXPECT_NEAR(mover.lookDirection().z, 0.25f * covered, 0.01f);
  EXPECT_EQ(player->localPosition(), Vector3(0.0f));
}

// The drag of the game's InputController is pixels per frame: one frame's drag moves the
// node sideways by that many pixels times horizontalMovementSpeed.
class PathFollowerMoveInputTest : public InputTest {};

TEST_F(PathFollowerMoveInputTest, OneFramesDragInPixelsMovesTheNodeByThatMuchTimesTheSpeed) {
  PathFollowerMove* mover = nullptr;
  engine::Node* node = nullptr;
  Load("ride", [&](engine::Scene& s) {
    s.CreateRoot("input").AddComponent<InputController>();
    node = &s.CreateRoot("rider");
    mover = &node->AddComponent<PathFollowerMove>();
  });
  mover->moveData.horizontalMovementSpeed = 0.1f;
  mover->StartMovement();
  Frame({Finger(engine::TouchPhase::Began, 200)});
  EXPECT_TRUE(mover->_isPressed);
  float expected = 0.0f;
  for (const float x : {212.0f, 230.0f, 230.0f, 220.0f, 250.0f}) {
    const std::size_t heard = Drags().size();
    Frame({Finger(engine::TouchPhase::Moved, x)});
    ASSERT_EQ(Drags().size(), heard + 1);
    const float drag = Drags().back().x;
    expected = std::clamp(expected + drag * 0.1f, -4.0f, 4.0f);
    EXPECT_NEAR(node->localPosition().x, expected, 1e-5f) << "finger at " << x;
  }
  EXPECT_NEAR(expected, 4.0f, 1e-5f) << "the last frames ran into the lane's edge";
  Frame({Finger(engine::TouchPhase::Ended, 250)});
  EXPECT_FALSE(mover->_isPressed);
  EXPECT_EQ(mover->direction, Vector2(0.0f));
}
