#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectNear.h"

using engine::Node;
using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

class NodeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("s", [&](engine::Scene& s) { root = &s.CreateRoot("root"); });
  }
  Node* root = nullptr;
};

TEST_F(NodeTest, WorldPoseComposesParentsAndFollowsChanges) {
  Node& child = root->CreateChild("child");
  root->SetLocalPosition({1, 0, 0});
  root->SetLocalEulerAngles({0, 90, 0});
  root->SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // +z turned 90 degrees about y is +x, doubled, then moved by the parent.
  ExpectNear(child.position(), {3, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  const auto before = child.poseVersion();
  root->SetLocalPosition({0, 5, 0});
  ExpectNear(child.position(), {2, 5, 0});
  EXPECT_GT(child.poseVersion(), before);
  ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
  // Moving under a quiet parent is a change too: the version still grows.
  Node& quiet = engine().scenes().activeScene()->CreateRoot("quiet");
  for (int i = 0; i < 5; ++i) root->SetLocalPosition({0, static_cast<float>(i), 0});
  const auto beforeMove = child.poseVersion();
  child.SetParent(&quiet, false);
  EXPECT_GT(child.poseVersion(), beforeMove);
}

// A node keeps its world rotation while its pose is fresh. Whatever was worked out in
// between (a parent's matrix, the node's own), a turn anywhere up the chain or a move to
// another parent is seen, and the kept value is the one the chain gives, bit for bit.
TEST_F(NodeTest, KeptWorldRotationFollowsEveryChangeUpTheChain) {
  Node& middle = root->CreateChild("middle");
  Node& leaf = middle.CreateChild("leaf");
  Node& other = root->CreateChild("other");
  root->SetLocalEulerAngles({10, 20, 30});
  middle.SetLocalEulerAngles({0, 45, 0});
  leaf.SetLocalEulerAngles({5, 0, 0});
  other.SetLocalEulerAngles({0, 0, 60});
  const auto chain = [&](const Node& parent) {
    Quaternion q = leaf.localRotation();
    for (const Node* n = &parent; n; n = n->parent()) q = n->localRotation() * q;
    return q;
  };
  (void)leaf.position();  // the pose worked out: the rotation read next is kept
  EXPECT_EQ(leaf.rotation(), chain(middle));
  EXPECT_EQ(leaf.rotation(), chain(middle));

  root->SetLocalEulerAngles({0, 90, 0});
  (void)middle.position();  // the parent's pose worked out again, the leaf's not
  EXPECT_EQ(leaf.rotation(), chain(middle));
  (void)leaf.position();
  middle.SetLocalRotation(math::FromEuler({0, 0, 15}));
  EXPECT_EQ(leaf.rotation(), chain(middle));

  (void)leaf.position();
  (void)leaf.rotation();
  leaf.SetParent(&other, false);
  (void)leaf.position();
  EXPECT_EQ(leaf.rotation(), chain(other));
  leaf.SetLocalEulerAngles({0, 30, 0});
  EXPECT_EQ(leaf.rotation(), chain(other));
}

// The kept inverses are what inverting the fresh pose gives, after every change up the chain,
// and while many nodes ask in turn (sharing the slots they are kept in).
TEST_F(NodeTest, KeptInversesFollowEveryChangeAndManyAskers) {
  Node& parent = root->CreateChild("parent");
  Node& child = parent.CreateChild("child");
  parent.SetLocalPosition({1, 2, 3});
  parent.SetLocalEulerAngles({10, 20, 30});
  const auto expectFresh = [](const Node& n) {
    EXPECT_EQ(n.worldToLocalMatrix(), glm::inverse(n.localToWorldMatrix())) << n.name();
  };
  child.SetPosition({4, 5, 6});
  ExpectNear(child.position(), {4, 5, 6}, 1e-5f);
  expectFresh(parent);
  root->SetLocalEulerAngles({0, 90, 0});
  expectFresh(parent);
  child.SetPosition({4, 5, 6});
  child.SetRotation(math::FromEuler({0, 45, 0}));
  ExpectNear(child.position(), {4, 5, 6}, 1e-5f);
  ExpectNear(child.forward(), math::FromEuler({0, 45, 0}) * math::kForward, 1e-5f);
  parent.SetLocalScale({2, 2, 2});
  expectFresh(parent);

  std::vector<Node*> many;
  for (int i = 0; i < 2000; ++i) {
    std::string name = std::to_string(i);  // "n" + a string&& trips GCC 12's -Wrestrict at -O3
    name.insert(name.begin(), 'n');
    Node& n = root->CreateChild(name);
    n.SetLocalPosition({static_cast<float>(i), 0, 0});
    many.push_back(&n);
  }
  for (int round = 0; round < 2; ++round) {
    for (Node* n : many) expectFresh(*n);
    root->SetLocalPosition({0, 1, static_cast<float>(round)});
  }
  expectFresh(parent);
}

namespace {
// Counts what a node tells it; reads nothing itself.
struct CountingWatcher : engine::PoseWatcher {
  void WorldPoseStale() override { ++heard; }
  int heard = 0;
};
}  // namespace

// A watcher hears when a move makes the node's world matrix stale, from the node itself or
// any parent, and hears again only once that matrix has been worked out since.
TEST_F(NodeTest, WatchersHearOfMovesOncePerWorkedOutPose) {
  Node& parent = root->CreateChild("parent");
  Node& child = parent.CreateChild("child");
  Node& elsewhere = root->CreateChild("elsewhere");
  CountingWatcher watcher;
  child.Watch(watcher);
  (void)child.localToWorldMatrix();

  root->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(watcher.heard, 1);
  parent.SetLocalEulerAngles({0, 30, 0});
  child.SetLocalScale({2, 2, 2});
  EXPECT_EQ(watcher.heard, 1) << "still stale: nothing new to hear";

  // Working out the parent's pose alone leaves the child stale.
  (void)parent.position();
  parent.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(watcher.heard, 1);

  (void)child.position();
  child.SetLocalPosition({0, 0, 1});
  EXPECT_EQ(watcher.heard, 2);
  (void)child.position();
  child.SetParent(&elsewhere, false);
  EXPECT_EQ(watcher.heard, 3);

  child.Unwatch(watcher);
  (void)child.position();
  elsewhere.SetLocalPosition({5, 0, 0});
  EXPECT_EQ(watcher.heard, 3);
}

TEST_F(NodeTest, SetParentKeepsWorldPoseOrLocalPose) {
  Node& a = root->CreateChild("a");
  Node& b = root->CreateChild("b");
  a.SetLocalPosition({0, 1, 0});
  b.SetLocalPosition({5, 0, 0});
  b.SetLocalEulerAngles({0, 180, 0});
  a.SetParent(&b, true);
  ExpectNear(a.position(), {0, 1, 0});
  ExpectNear(a.localPosition(), {5, 1, 0});
  a.SetParent(root, false);
  ExpectNear(a.localPosition(), {5, 1, 0});
  // A node cannot move under its own child.
  Node& inner = a.CreateChild("inner");
  a.SetParent(&inner);
  EXPECT_EQ(a.parent(), root);
}

TEST(EulerTest, RoundTripsAndOrderIsZThenXThenY) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 90}, {350, 15, 200}};
  for (const Vector3& e : cases) {
    const Quaternion q = math::FromEuler(e);
    const Quaternion back = math::FromEuler(math::ToEuler(q));
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  // y is the outermost turn: x then y applied to +z.
  const Vector3 fwd = math::FromEuler({90, 90, 0}) * math::kForward;
  ExpectNear(fwd, {0, -1, 0});
  const Vector3 right = math::FromEuler({0, 90, 90}) * math::kRight;
  ExpectNear(right, {0, 1, 0});
}

TEST(ApproximatelyTest, RelativeToleranceAndTinyAbsoluteFloor) {
  EXPECT_TRUE(math::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(math::Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(math::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(math::Approximately(0.0f, 1e-30f));
}
