/*
 * Checks how a camera maps between world and screen, the rays and matrices that go with that
 * mapping, and which camera counts as the main one. The fixture hangs the lens on a rig that is
 * itself moved and turned, so a result built from the local pose alone would fail. Several tests
 * set one camera method against another or against the node's pose, and one resets the rig to
 * check plain numbers. No test steps a frame between a change and its check, so answers must
 * follow the scene at once.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectNear.h"

using engine::Camera;
using engine::Node;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
namespace math = engine::math;

// One camera on a turned node under a moved parent; the screen is 540 x 960.
class CameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("cameras", [&](engine::Scene& s) {
      rig = &s.CreateRoot("rig");
      rig->SetLocalPosition({1, 2, -10});
      rig->SetLocalEulerAngles({0, 30, 0});
      Node& lens = rig->CreateChild("lens");
      lens.SetLocalEulerAngles({10, 0, 5});
      lens.SetTag("MainCamera");
      camera = &lens.AddComponent<Camera>();
    });
  }
  Node* rig = nullptr;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, MainIsTheFirstTaggedCameraElseTheFirstEnabled) {
  Node& root = *rig;
  // Both new cameras are siblings of the lens, untagged, so switching the lens node off later
  // leaves them active as fallbacks.
  Camera& first = root.CreateChild("first").AddComponent<Camera>();
  Camera& second = root.CreateChild("second").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);

  camera->node().SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  engine::Destroy(second);
  // The lens is inactive, the first camera disabled and the second destroyed, so no candidate is
  // left and the result is null.
  EXPECT_EQ(Camera::main(), nullptr);
  camera->node().SetActive(true);
  EXPECT_EQ(Camera::main(), camera);
}

TEST_F(CameraTest, ScreenPointsRoundTripOverTheScreen) {
  // Both steps are exact in float and divide the screen evenly (8 x 67.5 = 540, 12 x 80 = 960), so
  // the loops reach the far edges.
  for (float x = 0.0f; x <= 540.0f; x += 67.5f) {
    for (float y = 0.0f; y <= 960.0f; y += 80.0f) {
      for (float depth : {0.3f, 4.0f, 75.0f}) {
        const Vector3 screen(x, y, depth);
        const Vector3 world = camera->ScreenToWorldPoint(screen);
        ExpectNear(camera->WorldToScreenPoint(world), screen, 1e-2f);
      }
    }
  }
  // The reverse trip needs points in front of the camera, which the depth assertion below makes
  // sure of.
  for (const Vector3& world : {Vector3(0, 0, 0), Vector3(4, 3, 5), Vector3(-6, 1, 20), Vector3(1, 9, -2)}) {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    ASSERT_GT(screen.z, 0.0f);
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
  }
}

TEST_F(CameraTest, ScreenIsTopLeftWithYDownAndAVerticalFieldOfView) {
  rig->SetLocalPosition({0, 0, 0});
  rig->SetLocalEulerAngles({0, 0, 0});
  camera->node().SetLocalEulerAngles({0, 0, 0});
  camera->SetFieldOfView(60.0f);
  // At depth 5 half of the 60 degree view is 5 * tan(30) = 2.887 units high; the 540:960 aspect
  // makes it 1.624 wide.
  const float halfHeight = 5.0f * std::tan(30.0f * math::kDeg2Rad);
  const float halfWidth = halfHeight * 540.0f / 960.0f;
  ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {270, 480, 5}, 1e-3f);
  ExpectNear(camera->WorldToScreenPoint({0, halfHeight, 5}), {270, 0, 5}, 1e-2f);
  ExpectNear(camera->WorldToScreenPoint({-halfWidth, -halfHeight, 5}), {0, 960, 5}, 1e-2f);
  ExpectNear(camera->WorldToScreenPoint({halfWidth, 0, 5}), {540, 480, 5}, 1e-2f);
  // Behind the camera the depth is negative.
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}).z, 0.0f);
}

TEST_F(CameraTest, RaysLeaveTheNearPlaneThroughTheScreenPoint) {
  const Node& lens = camera->node();
  const engine::Ray centre = camera->ScreenPointToRay(Vector2(270, 480));
  ExpectNear(centre.direction, lens.forward(), 1e-5f);
  ExpectNear(centre.origin, lens.position() + lens.forward() * camera->nearClipPlane(), 1e-5f);

  for (const Vector2 screen : {Vector2(0, 0), Vector2(540, 0), Vector2(100, 900), Vector2(333, 211)}) {
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The origin's depth is measured along the camera's forward axis, so it equals the near
    // distance for slanted corner rays too.
    EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane(), 1e-4f);
    for (float t : {0.0f, 3.0f, 40.0f}) {
      const Vector3 hit = camera->WorldToScreenPoint(ray.GetPoint(t));
      EXPECT_NEAR(hit.x, screen.x, 1e-2f);
      EXPECT_NEAR(hit.y, screen.y, 1e-2f);
    }
  }
  // The top-left corner looks up and to the left.
  const Vector3 corner = glm::inverse(lens.rotation()) * camera->ScreenPointToRay(Vector2(0, 0)).direction;
  EXPECT_LT(corner.x, 0.0f);
  EXPECT_GT(corner.y, 0.0f);
}

TEST_F(CameraTest, MatricesAgreeWithTheScreenMapping) {
  const engine::Matrix4 clipFromWorld = camera->projectionMatrix() * camera->worldToCameraMatrix();
  for (const Vector3& world : {Vector3(0, 0, 0), Vector3(4, 3, 5), Vector3(-6, 1, 20)}) {
    const Vector4 clip = clipFromWorld * Vector4(world, 1.0f);
    const Vector3 ndc = Vector3(clip) / clip.w;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 540.0f, screen.x, 1e-2f);
    // Clip space has y up and the screen has y down, hence the flip: ndc y = +1 lands on row 0 and
    // -1 on row 960.
    EXPECT_NEAR((1.0f - ndc.y) * 0.5f * 960.0f, screen.y, 1e-2f);
  }
  // Depth runs from -1 at the near plane to +1 at the far plane.
  const auto ndcDepth = [&](float depth) {
    const Vector4 clip = clipFromWorld * Vector4(camera->ScreenToWorldPoint({100, 200, depth}), 1.0f);
    return clip.z / clip.w;
  };
  EXPECT_NEAR(ndcDepth(camera->nearClipPlane()), -1.0f, 1e-4f);
  EXPECT_NEAR(ndcDepth(camera->farClipPlane()), 1.0f, 1e-3f);
}

TEST_F(CameraTest, FollowsItsNodesCurrentWorldPose) {
  const Vector3 before = camera->ScreenToWorldPoint({270, 480, 10});
  rig->SetLocalPosition({5, 0, 0});
  rig->SetLocalEulerAngles({0, 120, 0});
  const Node& lens = camera->node();
  const Vector3 after = camera->ScreenToWorldPoint({270, 480, 10});
  EXPECT_GT(glm::distance(before, after), 1.0f);
  // The screen centre lies on the forward axis, so depth 10 there is ten units straight ahead of
  // the lens's new pose.
  ExpectNear(after, lens.position() + lens.forward() * 10.0f, 1e-4f);
}
