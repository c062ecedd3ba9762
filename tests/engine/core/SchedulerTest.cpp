#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/ComponentScheduler.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

using engine::FramePhase;
using engine::Node;

namespace {

// No per-frame hook of its own.
class Idle : public engine::Component {
 protected:
  void OnStart() override { ++starts; }

 public:
  int starts = 0;
};

class Updates : public engine::Component {
 protected:
  void OnUpdate() override { ++updates; }

 public:
  int updates = 0;
};

// Inherits its hook: it has the work of its base.
class UpdatesToo : public Updates {};

class LateOnly : public engine::Component {
 protected:
  void OnLateUpdate() override { ++lates; }

 public:
  int lates = 0;
};

// A final class cannot be looked into: it is listed for both steps.
class Sealed final : public engine::Component {};

// Toggles, destroys and adds components from inside the passes, in both orders.
template <int Order>
class Churner : public engine::Component {
 public:
  static constexpr int kExecutionOrder = Order;
  Node* target = nullptr;

 protected:
  void OnUpdate() override {
    ++frame_;
    if (!target) return;
    target->SetActive(frame_ % 2 == 0);
    if (frame_ % 3 == 0) target->AddComponent<Churner<-Order>>();
    if (frame_ % 5 == 0) node().CreateChild("born").AddComponent<Updates>();
  }
  void OnLateUpdate() override {
    if (target && frame_ % 7 == 0 && target->componentCount() > 2) engine::Destroy(target->component(1));
  }

 private:
  int frame_ = 0;
};

}  // namespace

class SchedulerTest : public EngineTest {
 protected:
  std::size_t Listed(FramePhase phase) { return engine().scheduler().listedCount(phase); }
};

TEST_F(SchedulerTest, AComponentIsListedOnlyForTheStepsItsClassOverrides) {
  Idle* idle = nullptr;
  Updates* updates = nullptr;
  UpdatesToo* inherited = nullptr;
  LateOnly* late = nullptr;
  Load("s", [&](engine::Scene& s) {
    Node& n = s.CreateRoot("n");
    idle = &n.AddComponent<Idle>();
    updates = &n.AddComponent<Updates>();
    inherited = &n.AddComponent<UpdatesToo>();
    late = &n.AddComponent<LateOnly>();
    n.AddComponent<Sealed>();
  });
  Frames(3);
  // Updates, UpdatesToo and Sealed; LateOnly and Sealed. Idle in neither, yet it started.
  EXPECT_EQ(Listed(FramePhase::Update), 3u);
  EXPECT_EQ(Listed(FramePhase::LateUpdate), 2u);
  EXPECT_EQ(idle->starts, 1);
  EXPECT_EQ(updates->updates, 3);
  EXPECT_EQ(inherited->updates, 3);
  EXPECT_EQ(late->lates, 3);
}

TEST_F(SchedulerTest, AComponentWithoutHooksIsNotListedWhenAddedInPlayNorWhenReactivated) {
  Node* n = nullptr;
  Load("s", [&](engine::Scene& s) { n = &s.CreateRoot("n"); });
  Frames(1);
  for (int i = 0; i < 50; ++i) n->AddComponent<Idle>();
  Frames(1);
  n->SetActive(false);
  Frames(1);
  n->SetActive(true);
  Frames(1);
  EXPECT_EQ(Listed(FramePhase::Update), 0u);
  EXPECT_EQ(Listed(FramePhase::LateUpdate), 0u);
  EXPECT_EQ(n->GetComponent<Idle>()->starts, 1);
}

TEST_F(SchedulerTest, ListsStaySoundThroughChurnInsideThePasses) {
  Load("s", [&](engine::Scene& s) {
    Node& a = s.CreateRoot("a");
    Node& b = s.CreateRoot("b");
    a.AddComponent<Churner<3>>().target = &b;
    b.AddComponent<Churner<-3>>().target = &a;
    b.AddComponent<Updates>();
    b.AddComponent<LateOnly>();
    b.AddComponent<Idle>();
  });
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    ASSERT_EQ(engine().scheduler().FindListFault(), "") << "after frame " << frame;
  }
  EXPECT_GT(Listed(FramePhase::Update), 4u);
}

// Handing a listed component to the scheduler a second time renumbers it behind later ones:
// the check finds the list out of order, and a debug build stops at the next pass.
TEST_F(SchedulerTest, TheListCheckFindsAComponentHandedOverTwice) {
  Updates* first = nullptr;
  Load("s", [&](engine::Scene& s) {
    Node& n = s.CreateRoot("n");
    first = &n.AddComponent<Updates>();
    n.AddComponent<Updates>();
  });
  Frames(1);
  ASSERT_EQ(engine().scheduler().FindListFault(), "");
  engine().scheduler().Added(*first, 0, true, false);
  EXPECT_NE(engine().scheduler().FindListFault().find("update list is out of order"), std::string::npos)
      << engine().scheduler().FindListFault();
#ifndef NDEBUG
  EXPECT_DEATH(engine().Step(), "Component lists broken: the update list is out of order");
#endif
}
