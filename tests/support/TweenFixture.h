#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

// An engine with a scene holding one root node, a float to tween and a journal of callbacks.
class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("tweens", [&](engine::Scene& s) { root = &s.CreateRoot("root"); });
  }

  // Frames of `seconds` each.
  void Run(double seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Step(seconds);
  }
  engine::TweenHandle TweenValue(float end, float duration) {
    return engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  // A callback that writes `text` into the journal.
  engine::TweenCallback Note(std::string text) {
    return [this, text] { journal.push_back(text); };
  }
  engine::TweenManager& tweens() { return engine().Service<engine::TweenManager>(); }

  engine::Node* root = nullptr;
  float value = 0.0f;
  std::vector<std::string> journal;
};
