#include <gtest/gtest.h>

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
