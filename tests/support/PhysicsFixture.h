#pragma once
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectNear.h"

// A loaded scene with one root to hang colliders under.
class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("physics", [&](engine::Scene& s) { root = &s.CreateRoot("root"); });
  }

  // A new node under `parent` (the root by default) at a local position, with a collider.
  template <class C, class... Args>
  C& Add(const engine::Vector3& position, Args&&... args) {
    return AddUnder<C>(*root, position, std::forward<Args>(args)...);
  }
  template <class C, class... Args>
  C& AddUnder(engine::Node& parent, const engine::Vector3& position, Args&&... args) {
    engine::Node& node = parent.CreateChild("collider");
    node.SetLocalPosition(position);
    return node.AddComponent<C>(std::forward<Args>(args)...);
  }

  engine::Node* root = nullptr;
};

// One row of a table of casts: a ray (radius 0) or a sphere, and the hit it should make.
struct CastCase {
  struct Expected {
    float distance;
    engine::Vector3 point;
    engine::Vector3 normal;
  };

  std::string name;
  engine::Vector3 origin{0.0f};
  engine::Vector3 direction{0.0f};
  float radius = 0.0f;
  float maxDistance = std::numeric_limits<float>::infinity();
  std::optional<Expected> expected;

  CastCase Hits(float distance, engine::Vector3 point, engine::Vector3 normal) const {
    CastCase c = *this;
    c.expected = Expected{distance, point, normal};
    return c;
  }
  CastCase Misses() const { return *this; }
  CastCase Within(float maxDistance) const {
    CastCase c = *this;
    c.maxDistance = maxDistance;
    return c;
  }
};

inline CastCase Ray(std::string name, engine::Vector3 origin, engine::Vector3 direction) {
  CastCase c;
  c.name = std::move(name);
  c.origin = origin;
  c.direction = direction;
  return c;
}
inline CastCase Sweep(std::string name, engine::Vector3 origin, engine::Vector3 direction, float radius) {
  CastCase c = Ray(std::move(name), origin, direction);
  c.radius = radius;
  return c;
}

// Runs the case through the engine's queries and checks the hit against the expectation.
inline void ExpectCast(const CastCase& c) {
  SCOPED_TRACE(c.name);
  engine::RaycastHit hit;
  const bool got = c.radius > 0.0f
                       ? engine::Physics::SphereCast(c.origin, c.radius, c.direction, hit, c.maxDistance)
                       : engine::Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
  ASSERT_EQ(got, c.expected.has_value());
  if (!got) return;
  EXPECT_NEAR(hit.distance, c.expected->distance, 1e-4f);
  ExpectNear(hit.point, c.expected->point);
  ExpectNear(hit.normal, c.expected->normal);
}
