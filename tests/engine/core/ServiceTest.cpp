/*
 * Checks that the engine makes a service at the first request for its type, returns the same one
 * afterwards, and calls FrameUpdate on frame services once a frame. In the second test, services
 * and a component append to one shared list, so that the list after a single frame shows the order
 * in which the frame's steps ran.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"

#include "tests/support/EngineFixture.h"

namespace {

struct Counter : engine::EngineService, engine::FrameService {
  explicit Counter(engine::Engine&) {}
  void FrameUpdate() override { ++frames; }
  int frames = 0;
};

struct Plain : engine::EngineService {
  explicit Plain(engine::Engine& e) : engine(&e) {}
  engine::Engine* engine;
};

}  // namespace

class ServiceTest : public EngineTest {};

TEST_F(ServiceTest, OneServicePerTypeMadeOnFirstUseAndFrameServicesUpdateEachFrame) {
  Counter& counter = engine().Service<Counter>();
  EXPECT_EQ(&engine().Service<Counter>(), &counter);
  EXPECT_EQ(engine().Service<Plain>().engine, &engine());
  Frames(3);
  EXPECT_EQ(counter.frames, 3);
}

namespace {

using Steps = std::vector<std::string>;

// Notes its name in the shared list at each update.
template <engine::FrameStep Step, int Order>
struct Noting : engine::EngineService, engine::FrameService {
  // Step and order are part of the type, so different template arguments name different services
  // and the three asked for below are separate instances.
  static constexpr engine::FrameStep kFrameStep = Step;
  static constexpr int kFrameOrder = Order;
  explicit Noting(engine::Engine&) {}
  void FrameUpdate() override { steps->push_back(name); }
  // Must be set before the first frame, since FrameUpdate follows it unchecked.
  Steps* steps = nullptr;
  std::string name;
};

class NotesStart : public engine::Component {
 public:
  explicit NotesStart(Steps* steps) : steps_(steps) {}

 protected:
  void OnStart() override { steps_->push_back("start"); }
  void OnUpdate() override { steps_->push_back("update"); }
  void OnLateUpdate() override { steps_->push_back("late"); }

 private:
  Steps* steps_;
};

}  // namespace

// A later order runs later whichever was made first; the poll step comes before the
// first-frame steps, the others between the per-frame passes.
TEST_F(ServiceTest, FrameServicesRunAtTheirStepInTheirOrder) {
  Steps steps;
  // Asked for before the service of order -1, so that running in order of creation would put
  // "plain" ahead of "early" and fail.
  auto& plain = engine().Service<Noting<engine::FrameStep::AfterUpdate, 0>>();
  auto& early = engine().Service<Noting<engine::FrameStep::AfterUpdate, -1>>();
  auto& poll = engine().Service<Noting<engine::FrameStep::Poll, 5>>();
  plain.steps = early.steps = poll.steps = &steps;
  plain.name = "plain";
  early.name = "early";
  poll.name = "poll";
  Load("s", [&](engine::Scene& s) { s.CreateRoot("n").AddComponent<NotesStart>(&steps); });
  Frames(1);
  // The order number ranks services within one step: poll has the highest, 5, and still comes
  // first.
  EXPECT_EQ(steps, (Steps{"poll", "start", "update", "early", "plain", "late"}));
}
