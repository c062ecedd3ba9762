#include "scene/WorldMeshes.h"

#include <vector>

#include "engine/math/Trig.h"
#include "scene/MeshBuilder.h"

namespace scene {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float kRailTube = 0.045f;
constexpr int kBrackets = 8;

// A small, fixed random source, so a seed always makes the same crack.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Between(float lo, float hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / 16777216.0f;
  }

 private:
  std::uint32_t state_;
};

Quaternion AboutZ(float degrees) { return engine::math::FromEuler({0.0f, 0.0f, degrees}); }

// A zigzag from `from` heading along `angle` (radians), `steps` kinks long, widest at
// `middle` of the way and pointed at both ends, drawn with the stroke's width.
void Zigzag(MeshBuilder& mesh, Dice& dice, const CrackStroke& stroke, Vector2 from, float angle, float length,
            int steps, float width, float z) {
  std::vector<Vector2> points{from};
  std::vector<float> widths{0.0f};
  const float step = length / static_cast<float>(steps);
  for (int i = 1; i <= steps; ++i) {
    const float turn = angle + dice.Between(-0.7f, 0.7f);
    from += step * Vector2(engine::math::Cos(turn), engine::math::Sin(turn));
    points.push_back(from);
    const float along = static_cast<float>(i) / static_cast<float>(steps);
    widths.push_back(i == steps ? 0.0f : width * (1.0f - std::abs(2.0f * along - 1.0f) * 0.8f));
  }
  for (float& w : widths) w = w * stroke.scale + stroke.margin;
  mesh.Strip(points, widths, z);
}

}  // namespace

std::shared_ptr<engine::Mesh> RailMesh(float radius) {
  MeshBuilder mesh;
  mesh.Torus({0, 0, 0}, radius, kRailTube, 64, 6);
  return mesh.Finish("Rail");
}

std::shared_ptr<engine::Mesh> RailBracketsMesh(float wallRadius, float railRadius) {
  MeshBuilder mesh;
  const float length = railRadius - wallRadius;
  for (int i = 0; i < kBrackets; ++i) {
    const float degrees = 360.0f * (static_cast<float>(i) + 0.5f) / kBrackets;
    const Quaternion turn = engine::math::FromEuler({0.0f, -degrees, 0.0f});
    const Vector3 middle = turn * Vector3(wallRadius + length * 0.5f, 0.0f, 0.0f);
    mesh.Box(middle, {length, 0.05f, 0.05f}, turn);
  }
  return mesh.Finish("Rail Brackets");
}

// The case sits on the rail with its long side along the ride (local z); the bottle
// stands on its back, away from the wall (+x); a handle arches over the top.
std::shared_ptr<engine::Mesh> WelderCaseMesh() {
  MeshBuilder mesh;
  mesh.Box({0.05f, 0.0f, 0.0f}, {0.55f, 0.5f, 0.8f});
  mesh.Box({0.05f, 0.27f, 0.0f}, {0.45f, 0.06f, 0.7f});
  mesh.Cylinder({0.42f, 0.1f, 0.0f}, 0.14f, 0.14f, 0.75f, 12);
  mesh.Ellipsoid({0.42f, 0.475f, 0.0f}, {0.14f, 0.08f, 0.14f}, 12, 6);
  mesh.Box({0.05f, 0.36f, 0.25f}, {0.06f, 0.14f, 0.06f});
  mesh.Box({0.05f, 0.36f, -0.25f}, {0.06f, 0.14f, 0.06f});
  mesh.Box({0.05f, 0.44f, 0.0f}, {0.06f, 0.05f, 0.56f});
  return mesh.Finish("Welder Case");
}

std::shared_ptr<engine::Mesh> WelderTorchMesh() {
  MeshBuilder mesh;
  const Quaternion towardWall = AboutZ(90.0f);  // the cylinder's y turned onto -x
  mesh.Cylinder({-0.38f, 0.02f, 0.0f}, 0.07f, 0.07f, 0.32f, 10, towardWall);
  mesh.Cylinder({-0.62f, 0.02f, 0.0f}, 0.035f, 0.075f, 0.18f, 10, towardWall);
  // Rollers gripping the rail under the case.
  mesh.Cylinder({0.05f, -0.3f, 0.25f}, 0.08f, 0.08f, 0.5f, 10, AboutZ(90.0f));
  mesh.Cylinder({0.05f, -0.3f, -0.25f}, 0.08f, 0.08f, 0.5f, 10, AboutZ(90.0f));
  return mesh.Finish("Welder Torch");
}

std::shared_ptr<engine::Mesh> CrackSplitMesh(std::uint32_t seed, CrackStroke stroke) {
  Dice dice(seed);
  MeshBuilder mesh;
  const Vector2 start(-0.5f, dice.Between(-0.15f, 0.15f));
  Zigzag(mesh, dice, stroke, start, dice.Between(-0.25f, 0.25f), 1.0f, 9, 0.11f, 0.0f);
  const int branches = 1 + static_cast<int>(dice.Between(0.0f, 1.99f));
  for (int b = 0; b < branches; ++b) {
    const Vector2 from(dice.Between(-0.25f, 0.25f), dice.Between(-0.05f, 0.05f));
    const float angle = (b % 2 == 0 ? 1.0f : -1.0f) * dice.Between(0.6f, 1.3f) + (b > 0 ? engine::math::kPi : 0.0f);
    Zigzag(mesh, dice, stroke, from, angle, dice.Between(0.25f, 0.4f), 4, 0.05f, -0.001f);
  }
  return mesh.Finish("Crack Split");
}

std::shared_ptr<engine::Mesh> WeldBeadMesh() {
  MeshBuilder mesh;
  // A flattened drop on the wall, 0.08 across and 0.03 deep.
  mesh.Ellipsoid({0, 0, 0}, {0.04f, 0.04f, 0.015f}, 10, 6);
  return mesh.Finish("Weld Bead");
}

}  // namespace scene
