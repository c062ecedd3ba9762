#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PathTestSupport.h"

namespace pathkit {

using engine::Node;
using engine::Quaternion;
using engine::Vector3;

// A template that builds one empty node of that name.
inline engine::Template Piece(std::string name) {
  return [name](Node& parent) -> Node& { return parent.CreateChild(name); };
}

inline void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, tolerance);
}

// True when the log holds a warning with exactly that text.
inline bool Warned(engine::Engine& engine, const std::string& text) {
  for (const engine::LogLine& line : engine.log().Lines()) {
    if (line.level == engine::LogLevel::Warning && line.text == text) return true;
  }
  return false;
}

// Normals up, with no roll to either side: what rides the road stands upright on it.
inline void ExpectNormalsUp(const engine::VertexPath& path) {
  for (float d = 0.0f; d <= path.length(); d += path.length() / 8.0f) {
    const Vector3 normal = path.GetNormalAtDistance(d, engine::EndOfPathInstruction::Stop);
    const Vector3 tangent = path.GetDirectionAtDistance(d, engine::EndOfPathInstruction::Stop);
    const Vector3 side = glm::normalize(glm::cross(engine::math::kUp, tangent));
    EXPECT_GT(normal.y, 0.5f) << d;
    EXPECT_NEAR(glm::dot(normal, side), 0.0f, 1e-4f) << d;
  }
}

}  // namespace pathkit

// A scene with one road node ("Road" at the world's origin) holding a path, a road builder,
// a renderer and a generator of type G.
template <class G>
class RoadNodeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("roads", [&](engine::Scene& s) {
      road = &s.CreateRoot("Road");
      creator = &road->AddComponent<engine::PathCreator>();
      builder = &road->AddComponent<engine::RoadMeshCreator>();
      road->AddComponent<engine::MeshRenderer>();
      generator = &road->AddComponent<G>();
    });
  }
  engine::Node* road = nullptr;
  engine::PathCreator* creator = nullptr;
  engine::RoadMeshCreator* builder = nullptr;
  G* generator = nullptr;
};
