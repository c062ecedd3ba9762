/*
 * Models the room as a set of separate meshes, each function filling its own MeshBuilder with
 * boxes, tubes and other solids and finishing it under a name. The functions share no changing
 * state and can run in any order. What ties them together is the constants below: a gauge's rim,
 * face and needle, or a valve's stem and wheel, come from different functions and meet only
 * because they read the same spots and depths. Smaller z is nearer the camera, so "in front of the
 * wall" means subtracting from kWallZ.
 */
#include "scene/RoomMeshes.h"

#include <array>
#include <cmath>

#include "engine/math/Trig.h"
#include "scene/BoilerGeometry.h"
#include "scene/MeshBuilder.h"

namespace scene {
namespace {

using engine::Quaternion;
using engine::Vector3;
using geometry::kBoilerHeight;
using geometry::kRoomHalfWidth;
using geometry::kRoomHeight;
using geometry::kWallZ;

constexpr float kTile = 1.5f;
constexpr float kGrout = 0.05f;
constexpr float kPlateWidth = 4.0f;
constexpr float kPlateHeight = 3.0f;
constexpr float kSeam = 0.08f;

// Where the pipes run: their axes stand this far out from the wall.
constexpr float kRunZ = kWallZ - 0.35f;
// The risers' axes stand 0.15 in front of the runs', less than the two radii together (0.42), so
// the pipes pass into each other where they cross and show no gap.
constexpr float kRiserZ = kWallZ - 0.5f;
constexpr std::array<float, 2> kRunHeights{2.4f, 3.0f};
constexpr float kHighRun = 16.5f;
constexpr std::array<float, 4> kRisers{-13.0f, -6.5f, 6.5f, 13.0f};
// The feeds along the floor meet the tank's back this far to each side of its axis.
constexpr float kFloorFeedX = 1.5f;
// A little more than the pipe's radius, so its underside clears the floor's zero level by 0.04.
constexpr float kFloorFeedY = 0.22f;
constexpr float kPipe = 0.18f;
constexpr float kRiser = 0.24f;

// The feed over the tank: up the wall behind it, over to its axis, down to the spout.
constexpr float kSpoutTop = kBoilerHeight + 0.9f;
constexpr float kSpoutMouth = kBoilerHeight + 0.65f;

// A place on the wall; the depth comes from the constant of the fitting put there.
struct Spot {
  float x, y;
};
// Each y must be one of kRunHeights, since the valve's stem starts on that run's axis.
constexpr std::array<Spot, 4> kValves{{{-4.8f, 3.0f}, {4.8f, 3.0f}, {-10.0f, 2.4f}, {10.0f, 2.4f}}};
constexpr std::array<Spot, 4> kGauges{{{-9.0f, 5.4f}, {9.0f, 5.4f}, {-13.0f, 10.0f}, {13.0f, 10.0f}}};
constexpr std::array<Spot, 6> kLamps{{{-4.2f, 8.5f}, {4.2f, 8.5f}, {-10.5f, 13.0f}, {10.5f, 13.0f},
                                      {-5.0f, 21.0f}, {5.0f, 21.0f}}};
constexpr float kGaugeRadius = 0.5f;
constexpr float kGaugeZ = kWallZ - 0.45f;
constexpr float kLampZ = kWallZ - 0.4f;

// Turns a solid's local y onto the wall's normal, toward the camera (-z).
const Quaternion kOutOfWall = engine::math::FromEuler({-90.0f, 0.0f, 0.0f});

int Count(float span, float step) { return static_cast<int>(span / step); }

}  // namespace

std::shared_ptr<engine::Mesh> FloorTilesMesh() {
  MeshBuilder mesh;
  const int across = Count(2.0f * kRoomHalfWidth, kTile);
  const int deep = Count(kWallZ - geometry::kFloorFront, kTile);
  for (int i = 0; i < across; ++i) {
    for (int k = 0; k < deep; ++k) {
      const float x = -kRoomHalfWidth + (static_cast<float>(i) + 0.5f) * kTile;
      const float z = geometry::kFloorFront + (static_cast<float>(k) + 0.5f) * kTile;
      // The tops lie at -0.06 + 0.05 = -0.01, just under height zero, so they don't share a plane
      // with anything standing at zero.
      mesh.Box({x, -0.06f, z}, {kTile - kGrout, 0.1f, kTile - kGrout});
    }
  }
  return mesh.Finish("Floor Tiles");
}

std::shared_ptr<engine::Mesh> FloorGroutMesh() {
  MeshBuilder mesh;
  const float depth = kWallZ - geometry::kFloorFront;
  // One slab under all the tiles, its top at -0.05. It also shows wherever whole tiles don't reach
  // the edge.
  mesh.Box({0.0f, -0.1f, geometry::kFloorFront + depth * 0.5f}, {2.0f * kRoomHalfWidth, 0.1f, depth});
  return mesh.Finish("Floor Grout");
}

// Plates in courses, every other course half a plate along; a rivet at each corner.
std::shared_ptr<engine::Mesh> WallPlatesMesh() {
  MeshBuilder mesh;
  const int courses = Count(kRoomHeight, kPlateHeight);
  // The extra plate makes up for the half plate by which odd courses start further left. Even
  // courses therefore run past the right edge.
  const int across = Count(2.0f * kRoomHalfWidth, kPlateWidth) + 1;
  for (int c = 0; c < courses; ++c) {
    const float y = (static_cast<float>(c) + 0.5f) * kPlateHeight;
    const float shift = c % 2 == 0 ? 0.0f : kPlateWidth * 0.5f;
    for (int i = 0; i < across; ++i) {
      const float x = -kRoomHalfWidth - shift + (static_cast<float>(i) + 0.5f) * kPlateWidth;
      mesh.Box({x, y, kWallZ + 0.1f}, {kPlateWidth - kSeam, kPlateHeight - kSeam, 0.2f});
      for (const float dx : {-1.0f, 1.0f}) {
        for (const float dy : {-1.0f, 1.0f}) {
          // Centred on the plates' front face, so half of the rivet's 0.06 depth sticks out.
          const Vector3 rivet(x + dx * (kPlateWidth * 0.5f - 0.25f), y + dy * (kPlateHeight * 0.5f - 0.25f), kWallZ);
          mesh.Box(rivet, {0.1f, 0.1f, 0.06f});
        }
      }
    }
  }
  return mesh.Finish("Wall Plates");
}

std::shared_ptr<engine::Mesh> WallBackingMesh() {
  MeshBuilder mesh;
  // Its front touches the plates' backs at kWallZ + 0.2, and it reaches one plate width past the
  // room on both sides to stay behind the overhanging plates.
  mesh.Box({0.0f, kRoomHeight * 0.5f, kWallZ + 0.3f}, {2.0f * kRoomHalfWidth + 2.0f * kPlateWidth, kRoomHeight, 0.2f});
  // A skirting along the foot of the wall.
  mesh.Box({0.0f, 0.3f, kWallZ - 0.05f}, {2.0f * kRoomHalfWidth, 0.6f, 0.1f});
  return mesh.Finish("Wall Backing");
}

std::shared_ptr<engine::Mesh> CopperPipesMesh() {
  MeshBuilder mesh;
  for (const float y : kRunHeights) mesh.Tube({-kRoomHalfWidth, y, kRunZ}, {kRoomHalfWidth, y, kRunZ}, kPipe, 12);
  mesh.Tube({-kRoomHalfWidth, kHighRun, kRunZ}, {kRoomHalfWidth, kHighRun, kRunZ}, kPipe, 12);
  for (const float x : kRisers) mesh.Tube({x, 0.0f, kRiserZ}, {x, kRoomHeight, kRiserZ}, kRiser, 12);
  // Along the floor from the wall to the tank's back, rising up the wall to the low run.
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * kFloorFeedX;
    // It ends where its inner side meets the wall.
    const float inner = kFloorFeedX - kPipe;
    // The tank's circle at the pipe side nearest its axis, x = 1.5 - 0.18 = 1.32. With a radius of
    // 2 that is sqrt(4 - 1.7424), about 1.50. Ending there keeps the pipe out of the tank; the
    // radius must be at least 1.32 for the root to exist.
    const float meetsTank = std::sqrt(geometry::kBoilerRadius * geometry::kBoilerRadius - inner * inner);
    mesh.Tube({x, kFloorFeedY, meetsTank}, {x, kFloorFeedY, kRiserZ}, kPipe, 12);
    // A ball of the pipe's radius fills the notch that two square-cut tubes leave at a corner.
    mesh.Ellipsoid({x, kFloorFeedY, kRiserZ}, Vector3(kPipe), 12, 6);
    mesh.Tube({x, kFloorFeedY, kRiserZ}, {x, kRunHeights[0], kRiserZ}, kPipe, 12);
  }
  // The feed over the tank, with round elbows.
  const float over = geometry::kFeedPipeHeight;
  mesh.Tube({0.0f, 0.0f, kRiserZ}, {0.0f, over, kRiserZ}, kRiser, 12);
  mesh.Ellipsoid({0.0f, over, kRiserZ}, Vector3(kRiser), 12, 6);
  mesh.Tube({0.0f, over, kRiserZ}, {0.0f, over, 0.0f}, kPipe, 12);
  mesh.Ellipsoid({0.0f, over, 0.0f}, Vector3(kPipe), 12, 6);
  mesh.Tube({0.0f, over, 0.0f}, {0.0f, kSpoutTop, 0.0f}, kPipe, 12);
  // Widens downward from the pipe's own radius to 0.3, so there is no step where the spout begins.
  mesh.Cylinder({0.0f, (kSpoutTop + kSpoutMouth) * 0.5f, 0.0f}, 0.3f, kPipe, kSpoutTop - kSpoutMouth, 12);
  return mesh.Finish("Copper Pipes");
}

std::shared_ptr<engine::Mesh> IronFittingsMesh() {
  MeshBuilder mesh;
  const Quaternion alongX = engine::math::FromEuler({0.0f, 0.0f, 90.0f});
  // Flanges round the runs, and clamps holding them to the wall.
  for (float x = -kRoomHalfWidth + 3.0f; x < kRoomHalfWidth; x += 6.0f) {
    for (const float y : kRunHeights) {
      mesh.Cylinder({x, y, kRunZ}, kPipe + 0.07f, kPipe + 0.07f, 0.16f, 12, alongX);
      // The clamp spans from the pipe's axis to the wall, which hides its front end inside the
      // pipe.
      mesh.Box({x + 0.5f, y, (kRunZ + kWallZ) * 0.5f}, {0.12f, 0.12f, kWallZ - kRunZ});
    }
  }
  for (const float x : kRisers) {
    for (float y = 1.5f; y < kRoomHeight; y += 5.0f) {
      mesh.Cylinder({x, y, kRiserZ}, kRiser + 0.07f, kRiser + 0.07f, 0.18f, 12);
      mesh.Box({x, y + 0.5f, (kRiserZ + kWallZ) * 0.5f}, {0.14f, 0.14f, kWallZ - kRiserZ});
    }
  }
  for (const Spot& g : kGauges) {
    mesh.Torus({g.x, g.y, kGaugeZ}, kGaugeRadius, 0.06f, 24, 6, kOutOfWall);
    // The stem drops from the rim to the upper run. It stands 0.10 in front of that run's axis,
    // within the 0.18 radius, so its end is buried in the pipe.
    mesh.Tube({g.x, g.y - kGaugeRadius, kGaugeZ}, {g.x, kRunHeights[1], kGaugeZ}, 0.05f, 8);
  }
  for (const Spot& v : kValves) mesh.Tube({v.x, v.y, kRunZ}, {v.x, v.y, kRunZ - 0.5f}, 0.05f, 8);
  for (const Spot& l : kLamps) {
    mesh.Box({l.x, l.y + 0.45f, (kLampZ + kWallZ) * 0.5f}, {0.1f, 0.1f, kWallZ - kLampZ});
    // The shade starts 0.175 above the bulb's centre and the bulb reaches 0.26, so the bulb's top
    // sits inside it. The bracket above overlaps the shade's top by 0.025.
    mesh.Cylinder({l.x, l.y + 0.3f, kLampZ}, 0.34f, 0.12f, 0.25f, 14);
  }
  return mesh.Finish("Iron Fittings");
}

std::shared_ptr<engine::Mesh> ValveWheelsMesh() {
  MeshBuilder mesh;
  for (const Spot& v : kValves) {
    // Must match the outer end of the valve stem in IronFittingsMesh.
    const Vector3 hub(v.x, v.y, kRunZ - 0.5f);
    mesh.Torus(hub, 0.32f, 0.05f, 20, 6, kOutOfWall);
    // Each bar crosses the whole wheel, so three make six spokes. Their half length of 0.31 ends
    // inside the ring, whose inner side is at 0.27.
    for (const float degrees : {0.0f, 60.0f, 120.0f}) {
      mesh.Box(hub, {0.62f, 0.06f, 0.05f}, engine::math::FromEuler({0.0f, 0.0f, degrees}));
    }
  }
  return mesh.Finish("Valve Wheels");
}

std::shared_ptr<engine::Mesh> GaugeFacesMesh() {
  MeshBuilder mesh;
  // The front ends 0.05 before kGaugeZ, which the needles' depth relies on.
  for (const Spot& g : kGauges) mesh.Cylinder({g.x, g.y, kGaugeZ}, kGaugeRadius, kGaugeRadius, 0.1f, 24, kOutOfWall);
  return mesh.Finish("Gauge Faces");
}

std::shared_ptr<engine::Mesh> GaugeNeedlesMesh() {
  MeshBuilder mesh;
  float degrees = 35.0f;
  for (const Spot& g : kGauges) {
    const Quaternion turn = engine::math::FromEuler({0.0f, 0.0f, degrees});
    // The offset turns with the needle, so it pivots near its tail: it runs from -0.01 to 0.35
    // along its own direction. Its back stays 0.01 clear of the face.
    mesh.Box(Vector3(g.x, g.y, kGaugeZ - 0.07f) + turn * Vector3(0.0f, 0.17f, 0.0f), {0.05f, 0.36f, 0.02f}, turn);
    // Gives the four gauges different readings: 35, 10, -15 and -40 degrees.
    degrees -= 25.0f;
  }
  return mesh.Finish("Gauge Needles");
}

std::shared_ptr<engine::Mesh> LampBulbsMesh() {
  MeshBuilder mesh;
  for (const Spot& l : kLamps) mesh.Ellipsoid({l.x, l.y, kLampZ}, {0.2f, 0.26f, 0.2f}, 12, 8);
  return mesh.Finish("Lamp Bulbs");
}

std::shared_ptr<engine::Mesh> LampGlowsMesh() {
  MeshBuilder mesh;
  for (const Spot& l : kLamps) {
    // Two flat discs on the plates, a wide faint one round a smaller one.
    mesh.Cylinder({l.x, l.y - 0.3f, kWallZ - 0.02f}, 2.6f, 2.6f, 0.01f, 32, kOutOfWall);
    // Set 0.02 nearer the camera than the wide disc; both are 0.01 thick, so they never touch or
    // compete for the same depth.
    mesh.Cylinder({l.x, l.y - 0.2f, kWallZ - 0.04f}, 1.3f, 1.3f, 0.01f, 32, kOutOfWall);
  }
  return mesh.Finish("Lamp Glows");
}

}  // namespace scene
