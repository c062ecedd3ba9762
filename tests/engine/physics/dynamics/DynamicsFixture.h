#pragma once
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/dynamics/DynamicsWorld.h"
#include "engine/physics/dynamics/Rigidbody.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PhysicsFixture.h"  // ExpectNear

// A loaded scene with one root, and helpers for floors and bodies under it. Components are
// added outside a scene build, so each one's hooks run as it is added.
class DynamicsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("dynamics", [&](engine::Scene& s) { root = &s.CreateRoot("root"); });
  }

  engine::DynamicsWorld& world() { return engine().Service<engine::DynamicsWorld>(); }

  // A new engine with the same empty scene, for cases that must not share a world's clock.
  void Restart() {
    engine_.reset();
    SetUp();
  }

  // A static box whose top face is at y = top.
  engine::BoxCollider& Floor(float top = 0.0f, const engine::Vector3& size = {40.0f, 1.0f, 40.0f}) {
    engine::Node& node = root->CreateChild("floor");
    node.SetLocalPosition({0.0f, top - 0.5f * size.y, 0.0f});
    return node.AddComponent<engine::BoxCollider>(engine::Vector3(0.0f), size);
  }

  // A node at `position` with a collider of kind C (made from args) and then a body.
  template <class C, class... Args>
  engine::Rigidbody& Body(const engine::Vector3& position, Args&&... args) {
    return BodyUnder<C>(*root, position, std::forward<Args>(args)...);
  }
  template <class C, class... Args>
  engine::Rigidbody& BodyUnder(engine::Node& parent, const engine::Vector3& position, Args&&... args) {
    engine::Node& node = parent.CreateChild("body");
    node.SetLocalPosition(position);
    node.AddComponent<C>(std::forward<Args>(args)...);
    return node.AddComponent<engine::Rigidbody>();
  }
  // A unit box body.
  engine::Rigidbody& Box(const engine::Vector3& position) { return Body<engine::BoxCollider>(position); }

  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  int WarningsContaining(const std::string& part) {
    int n = 0;
    for (const auto& line : engine().log().Lines()) {
      if (line.level == engine::LogLevel::Warning && line.text.find(part) != std::string::npos) ++n;
    }
    return n;
  }

  engine::Node* root = nullptr;
};
