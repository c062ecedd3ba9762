#include "scene/SceneArt.h"

#include <cmath>
#include <functional>

#include "engine/math/Trig.h"
#include "game/flow/SoundDesign.h"
#include "scene/BoilerGeometry.h"
#include "scene/CrackLook.h"
#include "scene/RoomMeshes.h"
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

// The water: the side of a cylinder (see Cylinder) and a surface over its top ring, a centre
// and two rings inside, that rise with the top ring. Shape 0 fills it to the brim; shapes 1
// and 2 heave the surface in a two-lobed spiral, whose weights cos t and sin t turn it round.
std::shared_ptr<engine::Mesh> WaterMesh(float radius, int segments) {
  constexpr int kInnerRings = 2;
  constexpr float kSwell = 0.07f;
  auto water = Cylinder("Water", radius, 0.0f, 0.0f, segments);
  std::vector<Vector3> vertices = water->vertices();
  std::vector<std::uint32_t> triangles = water->triangles();
  const auto ring = [&](int k, int i) -> std::uint32_t {  // ring k of kInnerRings + 1; k = 0 the centre
    const int wrapped = i % segments;
    if (k == kInnerRings + 1) return static_cast<std::uint32_t>(2 * wrapped + 1);
    return static_cast<std::uint32_t>(2 * segments + 1 + (k - 1) * segments + wrapped);
  };
  const auto centre = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back(Vector3(0.0f));
  for (int k = 1; k <= kInnerRings; ++k) {
    const float r = radius * static_cast<float>(k) / static_cast<float>(kInnerRings + 1);
    for (int i = 0; i < segments; ++i) {
      const float a = 2.0f * engine::math::kPi * static_cast<float>(i) / static_cast<float>(segments);
      vertices.push_back({r * engine::math::Cos(a), 0.0f, r * engine::math::Sin(a)});
    }
  }
  for (int i = 0; i < segments; ++i) {
    triangles.insert(triangles.end(), {centre, ring(1, i + 1), ring(1, i)});
    for (int k = 1; k <= kInnerRings; ++k) {
      triangles.insert(triangles.end(), {ring(k, i), ring(k + 1, i + 1), ring(k + 1, i)});
      triangles.insert(triangles.end(), {ring(k, i), ring(k, i + 1), ring(k + 1, i + 1)});
    }
  }
  water->SetVertices(std::move(vertices));
  water->SetTriangles(std::move(triangles));

  // Every vertex of the surface: the top ring (odd indices of the side) and all from the centre on.
  const auto& v = water->vertices();
  const auto onSurface = [&](std::size_t i) { return i >= centre || i % 2 == 1; };
  std::vector<Vector3> fill(v.size(), Vector3(0.0f));
  std::vector<Vector3> swellCos(v.size(), Vector3(0.0f));
  std::vector<Vector3> swellSin(v.size(), Vector3(0.0f));
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!onSurface(i)) continue;
    fill[i] = {0.0f, geometry::kBoilerHeight, 0.0f};
    const float r = glm::length(Vector3(v[i].x, 0.0f, v[i].z)) / radius;
    if (r <= 0.0f) continue;
    const float phase = 2.0f * engine::math::Atan2(v[i].z, v[i].x) + 2.0f * engine::math::kPi * r;
    const float height = kSwell * (0.35f + 0.65f * r);  // at weight 100, as every shape
    swellCos[i] = {0.0f, height * engine::math::Cos(phase), 0.0f};
    swellSin[i] = {0.0f, height * engine::math::Sin(phase), 0.0f};
  }
  water->AddBlendShape("Fill", std::move(fill));
  water->AddBlendShape("Swell Cos", std::move(swellCos));
  water->AddBlendShape("Swell Sin", std::move(swellSin));
  return water;
}

// A model made the first time it is drawn: a run that never draws (a headless one) never
// builds the room and the machines.
std::shared_ptr<engine::Mesh> OnFirstUse(const char* name, std::function<std::shared_ptr<engine::Mesh>()> build) {
  return std::make_shared<engine::Mesh>(name, [build = std::move(build)](engine::Mesh& mesh) { mesh = std::move(*build()); });
}

}  // namespace

std::shared_ptr<const SceneArt> MakeSceneArt() {
  auto art = std::make_shared<SceneArt>();
  art->crackMaterials = {MakeMaterial("Crack Dark", {0.16f, 0.12f, 0.10f, 1}),
                         MakeMaterial("Crack Rust", {0.35f, 0.17f, 0.08f, 1}),
                         MakeMaterial("Crack Soot", {0.08f, 0.08f, 0.09f, 1})};
  // From a scorched brown to black with the faint red of the heat behind it.
  art->crackCoreMaterials = {MakeMaterial("Crack Core Lv1", {0.10f, 0.07f, 0.06f, 1}),
                             MakeMaterial("Crack Core Lv2", {0.07f, 0.05f, 0.04f, 1}),
                             MakeMaterial("Crack Core Lv3", {0.04f, 0.03f, 0.03f, 1}, {0.06f, 0.01f, 0.0f, 1}),
                             MakeMaterial("Crack Core Lv4", {0.02f, 0.01f, 0.01f, 1}, {0.12f, 0.02f, 0.0f, 1}),
                             MakeMaterial("Crack Core Lv5", {0.0f, 0.0f, 0.0f, 1}, {0.22f, 0.03f, 0.0f, 1})};
  art->crackVerticalMaterial = MakeMaterial("Crack Vertical", {0.20f, 0.10f, 0.06f, 1});
  art->crackVerticalMaterial->SetFloat(engine::kWipeRevealFloat, 0.55f);
  // The rim glows a hot yellow-orange round a fresh crack, which reads over the blue water
  // and the grey steel alike, and cools to a dull red as the crack is welded shut.
  art->crackRimOpen = MakeMaterial("Crack Rim Open", {1.0f, 0.55f, 0.12f, 1}, {0.60f, 0.26f, 0.03f, 1});
  art->crackRimClosing = MakeMaterial("Crack Rim Closing", {0.70f, 0.22f, 0.08f, 1}, {0.40f, 0.08f, 0.02f, 1});
  // Cores and rims are shown whole unless a crack's look wipes its own copy in with its split.
  for (const auto& core : art->crackCoreMaterials) core->SetFloat(engine::kWipeRevealFloat, CrackLook::kWipedWhole);
  for (const auto& rim : {art->crackRimOpen, art->crackRimClosing}) {
    rim->SetFloat(engine::kWipeRevealFloat, CrackLook::kWipedWhole);
  }
  // A fresh bead glows white-orange and cools, as the game blends them, to dark steel.
  art->weldHotMaterial = MakeMaterial("Weld Hot", {1.0f, 0.86f, 0.62f, 1}, {1.0f, 0.72f, 0.38f, 1});
  art->weldCoolMaterial = MakeMaterial("Weld Cool", {0.24f, 0.25f, 0.27f, 1});
  // The steel is see-through enough to show the water level inside.
  art->boilerMaterial = MakeMaterial("Boiler Steel", {0.62f, 0.66f, 0.70f, 0.5f});
  art->waterMaterial = MakeMaterial("Water", {0.10f, 0.40f, 0.85f, 0.85f});
  // Bronze, green, blue, violet and gold, glowing more with each level.
  art->welderMaterials = {MakeMaterial("Welder Lv1", {0.80f, 0.46f, 0.22f, 1}),
                          MakeMaterial("Welder Lv2", {0.25f, 0.78f, 0.32f, 1}, {0.02f, 0.08f, 0.02f, 1}),
                          MakeMaterial("Welder Lv3", {0.22f, 0.50f, 1.00f, 1}, {0.05f, 0.12f, 0.35f, 1}),
                          MakeMaterial("Welder Lv4", {0.70f, 0.28f, 0.95f, 1}, {0.25f, 0.06f, 0.38f, 1}),
                          MakeMaterial("Welder Lv5", {1.00f, 0.82f, 0.18f, 1}, {0.55f, 0.40f, 0.02f, 1})};

  art->railMaterial = MakeMaterial("Rail Steel", {0.30f, 0.32f, 0.36f, 1});
  art->torchMaterial = MakeMaterial("Torch", {0.16f, 0.16f, 0.18f, 1});
  art->railMesh = OnFirstUse("Rail", [] { return RailMesh(geometry::kRouteRadius); });
  art->railBracketsMesh =
      OnFirstUse("Rail Brackets", [] { return RailBracketsMesh(geometry::kBoilerRadius, geometry::kRouteRadius); });
  art->welderCaseMesh = OnFirstUse("Welder Case", WelderCaseMesh);
  art->welderTorchMesh = OnFirstUse("Welder Torch", WelderTorchMesh);
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    const auto stroke = [seed](CrackStroke width) { return [seed, width] { return CrackSplitMesh(seed, width); }; };
    art->crackShapes.push_back({OnFirstUse("Crack Split", stroke({})),
                                OnFirstUse("Crack Rim", stroke({.scale = 2.0f, .margin = 0.1f})),
                                OnFirstUse("Crack Core", stroke({.scale = 0.5f}))});
  }
  art->weldBeadMesh = OnFirstUse("Weld Bead", WeldBeadMesh);

  constexpr int kSegments = 32;
  art->boilerMesh = Cylinder("Boiler", geometry::kBoilerRadius, 0.0f, geometry::kBoilerHeight, kSegments);
  art->waterMesh = WaterMesh(geometry::kBoilerRadius * 0.97f, kSegments);

  // The room: warm, dim steel and tiles under a few lamps, copper pipes with red valves.
  const auto iron = MakeMaterial("Room Iron", {0.20f, 0.19f, 0.19f, 1});
  art->room = {
      {"Floor Tiles", OnFirstUse("Floor Tiles", FloorTilesMesh), MakeMaterial("Room Tiles", {0.34f, 0.30f, 0.27f, 1})},
      {"Floor Grout", OnFirstUse("Floor Grout", FloorGroutMesh), MakeMaterial("Room Grout", {0.10f, 0.09f, 0.08f, 1})},
      {"Wall Plates", OnFirstUse("Wall Plates", WallPlatesMesh), MakeMaterial("Room Plates", {0.33f, 0.29f, 0.26f, 1}, {0.04f, 0.025f, 0.01f, 1})},
      {"Wall Backing", OnFirstUse("Wall Backing", WallBackingMesh), MakeMaterial("Room Backing", {0.09f, 0.08f, 0.07f, 1})},
      {"Copper Pipes", OnFirstUse("Copper Pipes", CopperPipesMesh), MakeMaterial("Room Copper", {0.72f, 0.42f, 0.24f, 1}, {0.06f, 0.03f, 0.01f, 1})},
      {"Iron Fittings", OnFirstUse("Iron Fittings", IronFittingsMesh), iron},
      {"Valve Wheels", OnFirstUse("Valve Wheels", ValveWheelsMesh), MakeMaterial("Room Valves", {0.78f, 0.13f, 0.08f, 1})},
      {"Gauge Faces", OnFirstUse("Gauge Faces", GaugeFacesMesh), MakeMaterial("Room Gauges", {0.92f, 0.89f, 0.80f, 1}, {0.18f, 0.16f, 0.12f, 1})},
      {"Gauge Needles", OnFirstUse("Gauge Needles", GaugeNeedlesMesh), MakeMaterial("Room Needles", {0.55f, 0.05f, 0.03f, 1})},
      {"Lamp Bulbs", OnFirstUse("Lamp Bulbs", LampBulbsMesh), MakeMaterial("Room Lamps", {1.0f, 0.88f, 0.62f, 1}, {1.0f, 0.78f, 0.45f, 1})},
      {"Lamp Glows", OnFirstUse("Lamp Glows", LampGlowsMesh), MakeMaterial("Room Glow", {1.0f, 0.72f, 0.38f, 0.12f}, {0.45f, 0.30f, 0.14f, 1})},
  };

  // One clip per sound of the sound design, as long as its recipe plays: the short ones, the
  // leak's hiss and the water's loop.
  for (const auto& [name, recipe] : GameSounds()) {
    art->clips.push_back(std::make_shared<engine::AudioClip>(name, recipe.length()));
  }
  return art;
}

}  // namespace scene
