/*
 * Checks how a brain on the main camera copies the pose of the chosen virtual camera, with offset
 * and noise extensions added on top. Tests change the virtual cameras, step frames so that the
 * late updates and then the brain run, and compare the main camera's node with the virtual
 * camera's. The extensions shift only the main camera, so the difference between the two nodes is
 * what they added. Two tests call the noise directly, without frames, to check its scaling and its
 * curve.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraOffset.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectNear.h"

using engine::CameraBrain;
using engine::CameraNoise;
using engine::CameraOffset;
using engine::Node;
using engine::Quaternion;
using engine::Vector3;
using engine::VirtualCamera;
namespace math = engine::math;

namespace {

// The rigs place cameras exactly: their poses agree to float rounding.
constexpr float kTolerance = 1e-5f;

// A quaternion and its negative stand for the same rotation, so the absolute value of the dot
// product is compared with 1.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-6f) {
  EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, tolerance);
}

// Moves its node in the late update, before the brain runs.
class LateMover : public engine::Component {
 public:
  Vector3 step{0.0f};

 protected:
  void OnLateUpdate() override { node().SetLocalPosition(node().localPosition() + step); }
};

}  // namespace

// The game's set-up: a main camera with a brain, one virtual camera carrying both extensions,
// the noise silent.
class VirtualCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("rig", [&](engine::Scene& s) {
      mainCamera = &s.CreateRoot("Main Camera");
      mainCamera->SetTag("MainCamera");
      mainCamera->AddComponent<engine::Camera>();
      brain = &mainCamera->AddComponent<CameraBrain>();
      cam1 = &s.CreateRoot("vcam1");
      cam1->SetLocalPosition({3, 4, -8});
      cam1->SetLocalEulerAngles({15, 40, 0});
      vcam = &cam1->AddComponent<VirtualCamera>();
      offsetter = &cam1->AddComponent<CameraOffset>();
      noise = &cam1->AddComponent<CameraNoise>();
      // With the gain at zero the noise adds nothing, which lets the other tests compare positions
      // exactly.
      noise->SetAmplitudeGain(0.0f);
      target = &s.CreateRoot("target");
    });
  }
  VirtualCamera& AddVirtualCamera(const char* name, const Vector3& position, int priority) {
    Node& n = engine().scenes().activeScene()->CreateRoot(name);
    n.SetLocalPosition(position);
    auto& camera = n.AddComponent<VirtualCamera>();
    camera.SetPriority(priority);
    return camera;
  }
  // Given in world axes. It holds the shake alone only while the offset extension adds nothing.
  Vector3 ShakeOffset() const { return mainCamera->position() - cam1->position(); }

  Node* mainCamera = nullptr;
  CameraBrain* brain = nullptr;
  Node* cam1 = nullptr;
  VirtualCamera* vcam = nullptr;
  CameraOffset* offsetter = nullptr;
  CameraNoise* noise = nullptr;
  Node* target = nullptr;
};

TEST_F(VirtualCameraTest, SilentNoiseLeavesTheMainCameraOnTheVirtualCamerasPose) {
  Frames(3);
  EXPECT_EQ(brain->activeVirtualCamera(), vcam);
  EXPECT_EQ(mainCamera->position(), cam1->position());
  ExpectSameRotation(mainCamera->rotation(), cam1->rotation());

  cam1->SetLocalPosition({-2, 1, 6});
  cam1->SetLocalEulerAngles({0, 200, 10});
  Frames(1);
  EXPECT_EQ(mainCamera->position(), cam1->position());
  ExpectSameRotation(mainCamera->rotation(), cam1->rotation());
}

TEST_F(VirtualCameraTest, BrainRunsAfterTheOtherLateUpdates) {
  auto& mover = cam1->AddComponent<LateMover>();
  mover.step = {0, 0, 1};
  Frames(2);
  // The mover shifts the node one unit in every late update. A brain that ran before it would
  // leave the main camera one unit behind.
  EXPECT_EQ(mainCamera->position(), cam1->position());
}

TEST_F(VirtualCameraTest, NoiseShakesTheCameraAndStopsAtGainZero) {
  noise->SetAmplitudeGain(3.0f);
  std::vector<Vector3> offsets;
  float largestTurn = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // The noise is bounded on each of the virtual camera's own axes, so the world offset is turned
    // back into them before it is measured.
    offsets.push_back(glm::inverse(cam1->rotation()) * ShakeOffset());
    // Rounding can push the dot product just above 1, where acos gives NaN, so it is capped first.
    // The turn angle is twice the acos.
    const float dot = std::fmin(std::fabs(glm::dot(mainCamera->rotation(), cam1->rotation())), 1.0f);
    largestTurn = std::fmax(largestTurn, 2.0f * std::acos(dot) * math::kRad2Deg);
  }
  const float reach = 3.0f * noise->profile().positionAmplitude;
  float largest = 0.0f;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::fabs(offsets[i][axis]), reach + 1e-5f);
    largest = std::fmax(largest, glm::length(offsets[i]));
    if (i > 0) {
      // Two equal neighbours would mean the noise had stood still for a frame.
      EXPECT_NE(offsets[i], offsets[i - 1]) << "frame " << i;
    }
  }
  // The upper bound alone would also pass for a shake of nearly nothing, so the largest offset
  // must reach a fifth of the limit.
  EXPECT_GT(largest, 0.2f * reach);
  EXPECT_GT(largestTurn, 0.0f);
  // Three angles, each up to gain times amplitude, combine to at most about sqrt(3) times that.
  EXPECT_LE(largestTurn, 3.0f * noise->profile().rotationAmplitude * std::sqrt(3.0f) + 1e-3f);

  noise->SetAmplitudeGain(0.0f);
  Frames(1);
  EXPECT_EQ(mainCamera->position(), cam1->position());
  ExpectSameRotation(mainCamera->rotation(), cam1->rotation());
}

TEST_F(VirtualCameraTest, ShakeScalesWithTheAmplitudeGainAndRunsWithTheFrequencyGain) {
  // The twin sits on a node without a virtual camera and is advanced by hand. Equal steps keep
  // both phases together, so the offsets differ only by the gain.
  auto& twin = target->AddComponent<CameraNoise>();
  noise->SetAmplitudeGain(1.0f);
  twin.SetAmplitudeGain(2.5f);
  for (int i = 0; i < 20; ++i) {
    noise->Advance(1.0f / 60.0f);
    twin.Advance(1.0f / 60.0f);
    ExpectNear(twin.positionOffset(), 2.5f * noise->positionOffset(), kTolerance);
  }
  twin.SetFrequencyGain(2.0f);
  const double before = twin.phase();
  twin.Advance(0.5f);
  // Phase grows by time step times frequency gain: 0.5 * 2 = 1.
  EXPECT_DOUBLE_EQ(twin.phase() - before, 1.0);
}

TEST_F(VirtualCameraTest, GradientNoiseIsSmoothBoundedAndRepeatable) {
  float previous = CameraNoise::Noise1D(0.0, 7);
  float largest = 0.0f;
  // Walks x from 0 to 20 in steps of 0.005, so that a jump between neighbouring samples, for
  // instance at a whole number, would show.
  for (int i = 1; i <= 4000; ++i) {
    const double x = i * 0.005;
    const float v = CameraNoise::Noise1D(x, 7);
    EXPECT_LE(std::fabs(v), 1.0f);
    EXPECT_LT(std::fabs(v - previous), 0.05f) << "x " << x;
    largest = std::fmax(largest, std::fabs(v));
    previous = v;
  }
  EXPECT_GT(largest, 0.3f);
  // Gradient noise is zero at whole numbers, whatever the seed, so the seeds are compared at a
  // fractional x instead.
  EXPECT_EQ(CameraNoise::Noise1D(3.0, 7), 0.0f);
  EXPECT_EQ(CameraNoise::Noise1D(12.345, 7), CameraNoise::Noise1D(12.345, 7));
  EXPECT_NE(CameraNoise::Noise1D(12.345, 7), CameraNoise::Noise1D(12.345, 8));
}

TEST_F(VirtualCameraTest, OffsetMovesTheCameraAlongTheVirtualCamerasAxes) {
  cam1->SetLocalEulerAngles({0, 90, 0});
  offsetter->SetOffset({0, 1, 2});
  Frames(1);
  // Forward is +x once turned; up stays +y.
  ExpectNear(mainCamera->position(), cam1->position() + Vector3(2, 1, 0), kTolerance);

  offsetter->SetEnabled(false);
  Frames(1);
  // A disabled extension no longer takes part, though its offset is still set.
  EXPECT_EQ(mainCamera->position(), cam1->position());
}

TEST_F(VirtualCameraTest, HighestPriorityDrivesAndTheLatestEnabledWinsATie) {
  VirtualCamera& other = AddVirtualCamera("other", {0, 20, 0}, 5);
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), &other);
  ExpectNear(mainCamera->position(), {0, 20, 0}, kTolerance);

  vcam->SetPriority(6);
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), vcam);
  EXPECT_EQ(mainCamera->position(), cam1->position());

  // Back to a tie at 5. Changing the priority does not count as enabling, so the camera added
  // later still wins.
  vcam->SetPriority(5);
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), &other);
  other.SetEnabled(false);
  other.SetEnabled(true);
  // Switching the node off and on renews the enabling order just as the component's own switch
  // does. This camera comes back last, so it takes the tie.
  cam1->SetActive(false);
  cam1->SetActive(true);
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), vcam);

  vcam->SetEnabled(false);
  other.SetEnabled(false);
  // With no virtual camera enabled the brain must leave the main camera where it was put, not pull
  // it back to an earlier pose.
  mainCamera->SetLocalPosition({7, 7, 7});
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
  ExpectNear(mainCamera->position(), {7, 7, 7}, kTolerance);
}

TEST_F(VirtualCameraTest, FollowingKeepsTheFirstOffsetToTheTarget) {
  target->SetLocalPosition({1, 0, 0});
  vcam->SetFollow(target);
  Frames(1);
  // The offset is taken from the poses at the first followed frame: (3, 4, -8) - (1, 0, 0) = (2,
  // 4, -8).
  ExpectNear(vcam->followOffset(), Vector3(3, 4, -8) - Vector3(1, 0, 0), kTolerance);
  const Quaternion turned = cam1->rotation();

  target->SetLocalPosition({10, -1, 5});
  Frames(1);
  // New target plus kept offset: (10, -1, 5) + (2, 4, -8) = (12, 3, -3). Only the position
  // follows; the rotation stays.
  ExpectNear(cam1->position(), {12, 3, -3}, kTolerance);
  EXPECT_EQ(mainCamera->position(), cam1->position());
  ExpectSameRotation(cam1->rotation(), turned);

  // A destroyed target stops the following where it was.
  engine::Destroy(*target);
  Frames(1);
  EXPECT_EQ(vcam->follow(), nullptr);
  ExpectNear(cam1->position(), {12, 3, -3}, kTolerance);
}
