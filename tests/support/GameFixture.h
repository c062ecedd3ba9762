#pragma once
#include <gtest/gtest.h>

#include "game/core/Channel.h"
#include "tests/support/EngineFixture.h"

// The engine's fixture for the game's components. Tearing the engine down destroys every
// scene, so every channel of the game must be empty again afterwards: a subscriber left
// behind is a component that did not unsubscribe when it went.
class GameTest : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    ChannelBase::ForEach(
        [](const ChannelBase& c) { EXPECT_EQ(c.count(), 0u) << c.name() << " still has hearers"; });
  }
};
