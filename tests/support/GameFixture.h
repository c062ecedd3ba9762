#pragma once
#include <gtest/gtest.h>

#include "game/core/Channel.h"
#include "tests/support/EngineFixture.h"

// Once the engine is gone, with every scene, every channel of the game must be empty again: a
// subscriber left behind is a component that did not unsubscribe when it went.
inline void ExpectNoHearersLeft() {
  ChannelBase::ForEach([](const ChannelBase& c) { EXPECT_EQ(c.count(), 0u) << c.name() << " still has hearers"; });
}

// The engine's fixture for the game's components.
class GameTest : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    ExpectNoHearersLeft();
  }
};
