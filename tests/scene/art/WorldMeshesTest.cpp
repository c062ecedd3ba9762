// The scene's procedural models: solids that close, wind outwards and carry outward
// normals; cracks that differ by seed and face the camera.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "scene/MeshBuilder.h"
#include "scene/WorldMeshes.h"

using engine::Mesh;
using engine::Vector3;

namespace {

// Six times the volume enclosed, by the triangles' winding: positive when they wind
// counter-clockwise seen from outside.
float SignedVolume(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  float six = 0.0f;
  for (std::size_t i = 0; i < t.size(); i += 3) six += glm::dot(v[t[i]], glm::cross(v[t[i + 1]], v[t[i + 2]]));
  return six / 6.0f;
}

// Every normal points away from `inside(p)`, the nearest point of the solid's core.
void ExpectNormalsOutward(const Mesh& mesh, const std::function<Vector3(const Vector3&)>& inside) {
  ASSERT_TRUE(mesh.hasNormals());
  for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
    const Vector3 p = mesh.vertices()[i];
    ASSERT_GE(glm::dot(mesh.normals()[i], p - inside(p)), -1e-5f) << "vertex " << i;
    ASSERT_NEAR(glm::length(mesh.normals()[i]), 1.0f, 1e-4f);
  }
}

}  // namespace

TEST(MeshBuilderTest, SolidsEncloseTheirVolumeWithOutwardFaces) {
  const float pi = engine::math::kPi;
  struct Case {
    const char* name;
    std::function<void(scene::MeshBuilder&)> build;
    float volume;
    float tolerance;  // the faceted shape falls short of the round one
    std::function<Vector3(const Vector3&)> inside;
  };
  const Case cases[] = {
      {"box", [](scene::MeshBuilder& m) { m.Box({1, 2, 3}, {2, 3, 4}, engine::math::FromEuler({10, 20, 30})); },
       24.0f, 1e-3f, [](const Vector3&) { return Vector3(1, 2, 3); }},
      {"cylinder", [](scene::MeshBuilder& m) { m.Cylinder({0, 0, 0}, 1.0f, 1.0f, 2.0f, 48); }, 2.0f * pi, 0.02f,
       [](const Vector3&) { return Vector3(0, 0, 0); }},
      {"cone frustum", [](scene::MeshBuilder& m) { m.Cylinder({0, 0, 0}, 1.0f, 0.5f, 3.0f, 48); },
       pi * 3.0f / 3.0f * (1.0f + 0.5f + 0.25f), 0.02f, [](const Vector3&) { return Vector3(0, 0, 0); }},
      {"ellipsoid", [](scene::MeshBuilder& m) { m.Ellipsoid({0, 0, 0}, {1, 2, 3}, 32, 16); }, 4.0f / 3.0f * pi * 6.0f,
       0.03f, [](const Vector3&) { return Vector3(0, 0, 0); }},
      {"torus", [](scene::MeshBuilder& m) { m.Torus({0, 0, 0}, 3.0f, 0.5f, 64, 16); },
       2.0f * pi * pi * 3.0f * 0.25f, 0.035f,
       [](const Vector3& p) { return glm::length(Vector3(p.x, 0, p.z)) > 0 ? glm::normalize(Vector3(p.x, 0, p.z)) * 3.0f : p; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene::MeshBuilder builder;
    c.build(builder);
    const auto mesh = builder.Finish(c.name);
    EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.volume * c.tolerance);
    ExpectNormalsOutward(*mesh, c.inside);
  }
}

TEST(WorldMeshesTest, ModelsAreClosedAndSizedAsTheSceneExpects) {
  // The rail runs round at its radius; the welder's parts fit in a unit box.
  const auto rail = scene::RailMesh(3.2f);
  EXPECT_GT(SignedVolume(*rail), 0.0f);
  for (const Vector3& v : rail->vertices()) EXPECT_NEAR(glm::length(Vector3(v.x, 0, v.z)), 3.2f, 0.05f);
  for (const auto& model : {scene::WelderCaseMesh(), scene::WelderTorchMesh(), scene::WeldBeadMesh()}) {
    SCOPED_TRACE(model->name());
    EXPECT_GT(SignedVolume(*model), 0.0f);
    for (const Vector3& v : model->vertices()) EXPECT_LE(glm::length(v), 0.9f);
  }
  // The torch reaches out toward the wall (-x), past the case.
  float reach = 0.0f;
  const auto torch = scene::WelderTorchMesh();
  for (const Vector3& v : torch->vertices()) reach = std::min(reach, v.x);
  EXPECT_LT(reach, -0.65f);
  const auto brackets = scene::RailBracketsMesh(2.5f, 3.2f);
  for (const Vector3& v : brackets->vertices()) {
    const float r = glm::length(Vector3(v.x, 0, v.z));
    EXPECT_GE(r, 2.49f);
    EXPECT_LE(r, 3.21f);
  }
}

TEST(WorldMeshesTest, CracksAreJaggedFlatFacingTheCameraAndDifferBySeed) {
  const auto a = scene::CrackSplitMesh(1);
  const auto b = scene::CrackSplitMesh(2);
  EXPECT_EQ(a->vertices(), scene::CrackSplitMesh(1)->vertices());
  EXPECT_NE(a->vertices(), b->vertices());
  for (const auto& crack : {a, b}) {
    const auto& v = crack->vertices();
    const auto& t = crack->triangles();
    float left = 0, right = 0;
    for (const Vector3& p : v) {
      EXPECT_LE(std::fabs(p.z), 0.002f);
      EXPECT_LE(std::fabs(p.y), 0.6f);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    EXPECT_GT(right - left, 0.7f) << "a split runs across its look";
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const Vector3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      EXPECT_LE(n.z, 1e-7f) << "faces the camera, which looks along +z";
    }
  }
}

// A crack's rim and core are its split drawn with other strokes: the same path (each pair of
// edge points about the same middle), each stroke as wide as the split's times the scale plus
// the margin.
TEST(WorldMeshesTest, ARimAndACoreFollowTheirSplitsPath) {
  const auto split = scene::CrackSplitMesh(3);
  const scene::CrackStroke rim{.scale = 2.0f, .margin = 0.1f}, core{.scale = 0.5f};
  for (const scene::CrackStroke& stroke : {rim, core}) {
    SCOPED_TRACE(stroke.scale);
    const auto drawn = scene::CrackSplitMesh(3, stroke);
    const auto& a = split->vertices();
    const auto& b = drawn->vertices();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
      EXPECT_LE(glm::length((a[i] + a[i + 1]) - (b[i] + b[i + 1])) * 0.5f, 1e-5f) << "point " << i / 2;
      EXPECT_NEAR(glm::length(b[i] - b[i + 1]), glm::length(a[i] - a[i + 1]) * stroke.scale + stroke.margin, 1e-5f);
    }
  }
}
