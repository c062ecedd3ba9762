#include "scene/SceneArt.h"

#include <cmath>

#include "engine/math/Trig.h"
#include "game/flow/SoundTypes.h"
#include "scene/BoilerGeometry.h"
#include "scene/WorldMeshes.h"

namespace scene {
namespace {

using engine::Vector3;
using engine::Vector4;

std::shared_ptr<engine::Material> MakeMaterial(const char* name, Vector4 color, Vector4 emission = {0, 0, 0, 1}) {
  auto m = std::make_shared<engine::Material>(name, color);
  m->SetEmission(emission);
  return m;
}

// A ring of `segments` vertices at the bottom and at the top of a cylinder; the triangles
// close its side.
std::shared_ptr<engine::Mesh> Cylinder(const char* name, float radius, float bottom, float top, int segments) {
  auto mesh = std::make_shared<engine::Mesh>(name);
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> triangles;
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * engine::math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    vertices.push_back({radius * engine::math::Cos(a), bottom, radius * engine::math::Sin(a)});
    vertices.push_back({radius * engine::math::Cos(a), top, radius * engine::math::Sin(a)});
  }
  for (int i = 0; i < segments; ++i) {
    const auto b0 = static_cast<std::uint32_t>(2 * i), t0 = b0 + 1;
    const auto b1 = static_cast<std::uint32_t>(2 * ((i + 1) % segments)), t1 = b1 + 1;
    triangles.insert(triangles.end(), {b0, t0, b1, b1, t0, t1});
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

}  // namespace

std::shared_ptr<const SceneArt> MakeSceneArt() {
  auto art = std::make_shared<SceneArt>();
  art->crackMaterials = {MakeMaterial("Crack Dark", {0.16f, 0.12f, 0.10f, 1}),
                         MakeMaterial("Crack Rust", {0.35f, 0.17f, 0.08f, 1}),
                         MakeMaterial("Crack Soot", {0.08f, 0.08f, 0.09f, 1})};
  art->crackVerticalMaterial = MakeMaterial("Crack Vertical", {0.20f, 0.10f, 0.06f, 1});
  art->crackVerticalMaterial->SetFloat("_WipeReveal", 0.55f);
  art->weldHotMaterial = MakeMaterial("Weld Hot", {1.0f, 0.55f, 0.10f, 1}, {1.0f, 0.45f, 0.05f, 1});
  art->weldCoolMaterial = MakeMaterial("Weld Cool", {0.45f, 0.45f, 0.48f, 1});
  // The steel is see-through enough to show the water level inside.
  art->boilerMaterial = MakeMaterial("Boiler Steel", {0.62f, 0.66f, 0.70f, 0.5f});
  art->waterMaterial = MakeMaterial("Water", {0.10f, 0.40f, 0.85f, 0.85f});
  art->welderMaterials = {MakeMaterial("Welder Lv1", {0.95f, 0.45f, 0.12f, 1}),
                          MakeMaterial("Welder Lv2", {0.30f, 0.75f, 0.35f, 1}),
                          MakeMaterial("Welder Lv3", {0.25f, 0.50f, 0.95f, 1}, {0.05f, 0.10f, 0.30f, 1}),
                          MakeMaterial("Welder Lv4", {0.65f, 0.30f, 0.90f, 1}, {0.20f, 0.05f, 0.30f, 1}),
                          MakeMaterial("Welder Lv5", {1.00f, 0.80f, 0.15f, 1}, {0.40f, 0.30f, 0.00f, 1})};

  art->railMaterial = MakeMaterial("Rail Steel", {0.30f, 0.32f, 0.36f, 1});
  art->torchMaterial = MakeMaterial("Torch", {0.16f, 0.16f, 0.18f, 1});
  art->railMesh = RailMesh(geometry::kRouteRadius);
  art->railBracketsMesh = RailBracketsMesh(geometry::kBoilerRadius, geometry::kRouteRadius);
  art->welderCaseMesh = WelderCaseMesh();
  art->welderTorchMesh = WelderTorchMesh();
  for (std::uint32_t seed = 1; seed <= 3; ++seed) art->crackMeshes.push_back(CrackSplitMesh(seed));
  art->weldBeadMesh = WeldBeadMesh();

  constexpr int kSegments = 32;
  art->boilerMesh = Cylinder("Boiler", geometry::kBoilerRadius, 0.0f, geometry::kBoilerHeight, kSegments);
  auto water = Cylinder("Water", geometry::kBoilerRadius * 0.97f, 0.0f, 0.0f, kSegments);
  // The surface: a fan from a centre vertex over the top ring, rising with it.
  std::vector<Vector3> vertices = water->vertices();
  std::vector<std::uint32_t> triangles = water->triangles();
  const auto centre = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back(Vector3(0.0f));
  for (int i = 0; i < kSegments; ++i) {
    const auto t0 = static_cast<std::uint32_t>(2 * i + 1);
    const auto t1 = static_cast<std::uint32_t>(2 * ((i + 1) % kSegments) + 1);
    triangles.insert(triangles.end(), {centre, t1, t0});
  }
  water->SetVertices(std::move(vertices));
  water->SetTriangles(std::move(triangles));
  std::vector<Vector3> fill(water->vertices().size(), Vector3(0.0f));
  for (std::size_t i = 1; i < fill.size(); i += 2) fill[i] = {0.0f, geometry::kBoilerHeight, 0.0f};
  fill.back() = {0.0f, geometry::kBoilerHeight, 0.0f};
  water->AddBlendShape("Fill", std::move(fill));
  art->waterMesh = water;

  for (const char* name : {SoundTypes::OnUpgradeSelected, SoundTypes::OnMoneyIncrement, SoundTypes::OnWelderMerged,
                           SoundTypes::OnCrackSpawn}) {
    art->clips.push_back(std::make_shared<engine::AudioClip>(name, 0.4f));
  }
  return art;
}

}  // namespace scene
