// Ray and sphere casts in the boiler's scene: the engine's physics beside Bullet's collision
// world, built from the same world poses. 200 two-triangle cracks sit on a wall of radius 2.5
// at heights 0..9 around the water volume, a box trigger scaled on y to the water height, and
// 110 welders, spheres on their own layer, ride 11 rings of radius 3.2 around it.
//
// Query sets, 1024 queries each:
//   tap    rays from the camera through points of the wall, 1000 long, on the cracks' layer
//   water  rays from the wall towards the axis, 3 long, on the water's layer (the crack's check)
//   weld   spheres of radius 0.3 from a welder's orbit towards the wall ahead, 4 long, on both
//
// And queries with things moving in between, as in the game: the boiler turns (every crack
// moves) before each tap, and a welder steps along its ring before its own weld cast. Both
// worlds are handed the same poses, made once before timing; each brings its own structures
// up to date in its own way.
//
// Before timing, every query of a set runs in both worlds and the answers are compared. The
// same collider at distances within 1e-4 agree. Bullet's answers carry tolerances of their
// own: its ray on a triangle mesh takes points up to about 1e-4 outside a triangle's edges,
// and its sphere sweep stops once within 1e-3 of a shape. So it may stop early, take a shape
// that the cast passes within that tolerance of, or prefer a shape that nearly ties. Such an
// answer agrees when Bullet's point lies within the tolerance of its collider, no later than
// our contact with that collider alone, and no later than our nearest hit. Anything else is a
// mismatch, and a set with a mismatch fails its benchmarks.
//
// Bullet gets the water volume as the box's twelve triangles: its ray against a btBoxShape goes
// through an iterative convex cast that lands centimetres off (a ray 2.8 cm above the box
// counted as a hit), while its triangle-mesh ray lands on the surface. For casts from outside,
// as here, the first hit on the closed mesh is the first hit on the box.
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kWallRadius = 2.5f;
constexpr float kWaterHalfWidth = 1.7f;
constexpr float kWaterLevel = 6.0f;
constexpr int kCrackLayer = 8;
constexpr int kWaterLayer = 4;
constexpr int kWelderLayer = 9;
constexpr int kRings = 11;
constexpr int kWeldersPerRing = 10;
constexpr float kRingRadius = 3.2f;
constexpr std::size_t kQueries = 1024;
constexpr float kStrict = 1e-4f;
constexpr float kBulletRayEdge = 1e-4f;
constexpr float kBulletSweepStop = 1e-3f;

struct Query {
  Vector3 origin;
  Vector3 direction;  // not normalised: the engine does that
  float radius;       // 0: a ray
  float maxDistance;
  std::uint32_t mask;
};

enum QuerySet { kTap, kWater, kWeld };

Vector3 OnWall(float angle, float height, float radius) {
  return {radius * std::sin(angle), height, radius * std::cos(angle)};
}

// A welder's place on its ring, and the weld cast it makes from there.
struct WelderPose {
  std::size_t index;
  Vector3 position;
  engine::Quaternion rotation;
  Query weld;
};

float RingHeight(std::size_t welder) { return 1.0f + 0.8f * static_cast<float>(welder / kWeldersPerRing); }
float StartAngle(std::size_t welder) {
  return 2.0f * engine::math::kPi * static_cast<float>(welder % kWeldersPerRing) / kWeldersPerRing +
         0.3f * static_cast<float>(welder / kWeldersPerRing);
}
// Levels 1 to 5 in turn, sized as the game's welders.
float WelderRadius(std::size_t welder) { return 0.5f * (0.28f + 0.07f * static_cast<float>(welder % 5 + 1)); }

WelderPose PoseAt(std::size_t welder, float angle) {
  const float height = RingHeight(welder);
  const Vector3 position = OnWall(angle, height, kRingRadius);
  const Vector3 ahead = OnWall(angle + 0.3f, height, kWallRadius);
  return {welder, position, glm::angleAxis(angle, Vector3(0, 1, 0)),
          {position, ahead - position, 0.3f, 4.0f, (1u << kCrackLayer) | (1u << kWaterLayer)}};
}

// --- The engine's scene --------------------------------------------------------------------

engine::EngineOptions QuietOptions() {
  engine::EngineOptions options;
  options.echoLog = false;
  return options;
}

std::shared_ptr<const engine::TriangleMesh> Quad(float halfWidth, float halfHeight) {
  return std::make_shared<const engine::TriangleMesh>(engine::TriangleMesh{
      {{-halfWidth, -halfHeight, 0}, {halfWidth, -halfHeight, 0}, {halfWidth, halfHeight, 0},
       {-halfWidth, halfHeight, 0}},
      {0, 1, 2, 0, 2, 3}});
}

class OurScene {
 public:
  OurScene() : engine_(QuietOptions()) {
    engine_.scenes().Register("boiler", [this](engine::Scene& scene) { Build(scene); });
    engine_.LoadSceneNow("boiler");
  }

  // Cracks first, in wall order, then the water volume, then the welders.
  const std::vector<engine::Collider*>& colliders() const { return colliders_; }
  int IndexOf(const engine::Collider* collider) const { return index_.at(collider); }

  void Turn(const engine::Quaternion& rotation) { turner_->SetLocalRotation(rotation); }
  void Move(const WelderPose& pose) {
    engine::Node& welder = *welders_[pose.index];
    welder.SetPosition(pose.position);
    welder.SetRotation(pose.rotation);
  }

 private:
  void Build(engine::Scene& scene) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-1.0f, 1.0f);
    const auto horizontal = Quad(0.3f, 0.1f);
    const auto vertical = Quad(0.1f, 0.4f);
    engine::Node& boiler = scene.CreateRoot("boiler");
    turner_ = &boiler.CreateChild("turner");
    engine::Node& holder = turner_->CreateChild("crackHolder");
    // A grid with a little jitter, so that no two cracks overlap.
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        engine::Node& crack = holder.CreateChild("crack");
        crack.SetLocalPosition({0, 0.45f + 0.9f * static_cast<float>(row) + 0.04f * jitter(rng), 0});
        crack.SetLocalEulerAngles({0, 360.0f / kColumns * static_cast<float>(column) + 2.0f * jitter(rng), 0});
        engine::Node& look = crack.CreateChild("look");
        look.SetLocalPosition({0, 0, kWallRadius});
        look.SetLayer(kCrackLayer);
        Keep(look.AddComponent<engine::MeshCollider>((row + column) % 4 == 0 ? vertical : horizontal));
      }
    }
    engine::Node& water = boiler.CreateChild("water");
    water.SetLocalScale({1, kWaterLevel, 1});
    water.SetLayer(kWaterLayer);
    auto& box = water.AddComponent<engine::BoxCollider>(Vector3(0, 0.5f, 0),
                                                        Vector3(2 * kWaterHalfWidth, 1, 2 * kWaterHalfWidth));
    box.SetIsTrigger(true);
    Keep(box);
    for (std::size_t i = 0; i < kRings * kWeldersPerRing; ++i) {
      engine::Node& welder = scene.CreateRoot("welder");
      welder.SetLayer(kWelderLayer);
      welders_.push_back(&welder);
      Move(PoseAt(i, StartAngle(i)));
      Keep(welder.AddComponent<engine::SphereCollider>(Vector3(0.0f), WelderRadius(i)));
    }
  }

  void Keep(engine::Collider& collider) {
    index_[&collider] = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
  }

  engine::Engine engine_;
  engine::Node* turner_ = nullptr;
  std::vector<engine::Node*> welders_;
  std::vector<engine::Collider*> colliders_;
  std::map<const engine::Collider*, int> index_;
};

OurScene& Ours() {
  static OurScene scene;
  return scene;
}

bool OurCast(const Query& q, engine::RaycastHit& hit) {
  return q.radius > 0.0f ? engine::Physics::SphereCast(q.origin, q.radius, q.direction, hit, q.maxDistance, q.mask)
                         : engine::Physics::Raycast(q.origin, q.direction, hit, q.maxDistance, q.mask);
}

// --- The same scene in Bullet ------------------------------------------------------------

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const engine::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// A world matrix without skew, as Bullet's rotation and origin (the scale taken out).
btTransform PoseOf(const engine::Matrix4& m, const Vector3& localCentre) {
  btMatrix3x3 basis;
  for (int column = 0; column < 3; ++column) {
    const Vector3 axis = glm::normalize(Vector3(m[column]));
    for (int row = 0; row < 3; ++row) basis[row][column] = axis[row];
  }
  return btTransform(basis, ToBullet(Vector3(m * engine::Vector4(localCentre, 1.0f))));
}

struct BulletAnswer {
  bool hit = false;
  int index = -1;
  float distance = 0.0f;
};

class BulletScene {
 public:
  explicit BulletScene(const OurScene& ours) {
    for (engine::Collider* collider : ours.colliders()) Add(*collider);
    world_.updateAabbs();
    broadphase_.optimize();
  }

  BulletAnswer Cast(const Query& q) {
    const float length = std::sqrt(glm::dot(q.direction, q.direction));
    const btVector3 from = ToBullet(q.origin);
    const btVector3 to = ToBullet(q.origin + q.direction * (q.maxDistance / length));
    BulletAnswer answer;
    if (q.radius > 0.0f) {
      btSphereShape sphere(q.radius);
      btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
      btCollisionWorld::ClosestConvexResultCallback callback(from, to);
      Filter(callback, q.mask);
      world_.convexSweepTest(&sphere, start, end, callback);
      if (callback.hasHit()) {
        answer = {true, callback.m_hitCollisionObject->getUserIndex(), callback.m_closestHitFraction};
      }
    } else {
      btCollisionWorld::ClosestRayResultCallback callback(from, to);
      Filter(callback, q.mask);
      world_.rayTest(from, to, callback);
      if (callback.hasHit()) {
        answer = {true, callback.m_collisionObject->getUserIndex(), callback.m_closestHitFraction};
      }
    }
    answer.distance *= q.maxDistance;
    return answer;
  }

  // Turns the cracks about the boiler's axis, as a swipe does, and refreshes their bounds.
  void Turn(const engine::Quaternion& rotation) {
    const btTransform turn(ToBullet(rotation), btVector3(0, 0, 0));
    for (std::size_t i = 0; i < crackPoses_.size(); ++i) {
      objects_[i]->setWorldTransform(turn * crackPoses_[i]);
      world_.updateSingleAabb(objects_[i].get());
    }
  }

  void Move(const WelderPose& pose) {
    btCollisionObject& welder = *welders_[pose.index];
    welder.setWorldTransform(btTransform(ToBullet(pose.rotation), ToBullet(pose.position)));
    world_.updateSingleAabb(&welder);
  }

 private:
  template <class Callback>
  static void Filter(Callback& callback, std::uint32_t mask) {
    callback.m_collisionFilterGroup = -1;
    callback.m_collisionFilterMask = static_cast<int>(mask);
  }

  void Add(engine::Collider& collider) {
    const engine::Matrix4& pose = collider.node().localToWorldMatrix();
    auto object = std::make_unique<btCollisionObject>();
    if (auto* mesh = dynamic_cast<engine::MeshCollider*>(&collider)) {
      object->setCollisionShape(MeshShape(*mesh->mesh()));
      object->setWorldTransform(PoseOf(pose, Vector3(0.0f)));
      crackPoses_.push_back(object->getWorldTransform());
    } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(&collider)) {
      const float scale = glm::length(Vector3(pose[0]));
      spheres_.push_back(std::make_unique<btSphereShape>(sphere->radius() * scale));
      object->setCollisionShape(spheres_.back().get());
      object->setWorldTransform(PoseOf(pose, sphere->center()));
      welders_.push_back(object.get());
    } else {
      auto& box = dynamic_cast<engine::BoxCollider&>(collider);
      const Vector3 scale{glm::length(Vector3(pose[0])), glm::length(Vector3(pose[1])), glm::length(Vector3(pose[2]))};
      object->setCollisionShape(BoxAsMesh(0.5f * box.size() * scale));
      object->setWorldTransform(PoseOf(pose, box.center()));
      object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    object->setUserIndex(static_cast<int>(objects_.size()));
    world_.addCollisionObject(object.get(), 1 << collider.node().layer(), -1);
    objects_.push_back(std::move(object));
  }

  btCollisionShape* MeshShape(const engine::TriangleMesh& mesh) {
    auto found = meshShapes_.find(&mesh);
    if (found != meshShapes_.end()) return found->second;
    return meshShapes_[&mesh] = MakeMesh(mesh);
  }

  // The box's surface as twelve triangles about its centre.
  btCollisionShape* BoxAsMesh(const Vector3& half) {
    engine::TriangleMesh mesh;
    for (unsigned corner = 0; corner < 8; ++corner) {
      mesh.vertices.push_back({(corner & 1u) ? half.x : -half.x, (corner & 2u) ? half.y : -half.y,
                               (corner & 4u) ? half.z : -half.z});
    }
    mesh.indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                    2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    return MakeMesh(mesh);
  }

  btCollisionShape* MakeMesh(const engine::TriangleMesh& mesh) {
    auto triangles = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      triangles->addTriangle(ToBullet(mesh.vertices[mesh.indices[i]]), ToBullet(mesh.vertices[mesh.indices[i + 1]]),
                             ToBullet(mesh.vertices[mesh.indices[i + 2]]));
    }
    shapes_.push_back(std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true));
    triangleMeshes_.push_back(std::move(triangles));
    return shapes_.back().get();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  std::vector<std::unique_ptr<btTriangleMesh>> triangleMeshes_;
  std::vector<std::unique_ptr<btBvhTriangleMeshShape>> shapes_;
  std::vector<std::unique_ptr<btSphereShape>> spheres_;
  std::map<const engine::TriangleMesh*, btCollisionShape*> meshShapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<btTransform> crackPoses_;
  std::vector<btCollisionObject*> welders_;
};

BulletScene& Bullet() {
  static BulletScene scene(Ours());
  return scene;
}

// --- Queries ------------------------------------------------------------------------------

std::vector<Query> MakeQueries(QuerySet set) {
  std::mt19937 rng(100 + set);
  const auto range = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  constexpr float kPi = engine::math::kPi;
  const std::uint32_t cracks = 1u << kCrackLayer;
  const std::uint32_t water = 1u << kWaterLayer;
  std::vector<Query> queries;
  for (std::size_t i = 0; i < kQueries; ++i) {
    if (set == kTap) {
      // The camera looks at the boiler from -z; half the taps aim at a crack, half anywhere
      // on the front of the wall.
      const Vector3 camera{0, 5, -10};
      Vector3 target;
      if (i % 2 == 0) {
        const auto& crack = Ours().colliders()[static_cast<std::size_t>(range(0, kColumns * kRows - 1))];
        target = crack->node().position() + Vector3(range(-0.25f, 0.25f), range(-0.15f, 0.15f), 0);
      } else {
        target = OnWall(kPi + range(-1.2f, 1.2f), range(0, 9), kWallRadius);
      }
      queries.push_back({camera, target - camera, 0.0f, 1000.0f, cracks});
    } else if (set == kWater) {
      const float angle = range(0, 2 * kPi);
      const Vector3 origin = OnWall(angle, range(0, 9), kWallRadius + 0.05f);
      queries.push_back({origin, -OnWall(angle, 0, 1), 0.0f, 3.0f, water});
    } else {
      const float angle = range(0, 2 * kPi);
      const float height = range(0, 9);
      const Vector3 origin = OnWall(angle, height, 3.3f);
      const Vector3 ahead = OnWall(angle + 0.3f, height + range(-0.2f, 0.2f), kWallRadius);
      queries.push_back({origin, ahead - origin, 0.3f, 4.0f, cracks | water});
    }
  }
  return queries;
}

const std::vector<Query>& Queries(QuerySet set) {
  static const std::vector<Query> sets[] = {MakeQueries(kTap), MakeQueries(kWater), MakeQueries(kWeld)};
  return sets[set];
}

// --- Comparing the answers ------------------------------------------------------------------

struct Agreement {
  int answered = 0;      // queries where either world hit something
  int strict = 0;        // the same collider at distances within 1e-4
  int withinBullet = 0;  // explained by Bullet's stopping distance
  int mismatches = 0;
  float largestDifference = 0.0f;  // between distances on the same collider
};

// How far the ray's point or the sphere at `distance` stays from the collider's surface.
float GapAt(engine::Collider& collider, const Query& q, float distance) {
  const Vector3 centre = q.origin + glm::normalize(q.direction) * distance;
  return glm::length(centre - collider.ClosestPoint(centre)) - q.radius;
}

// Prints one disagreement to standard error.
void Describe(const char* what, const Query& q, bool ourHit, const engine::RaycastHit& hit,
              const BulletAnswer& theirs) {
  std::fprintf(stderr,
               "%s: origin (%.4f %.4f %.4f) direction (%.4f %.4f %.4f) radius %.2f: ours %s #%d at %.6f, "
               "Bullet's %s #%d at %.6f\n",
               what, q.origin.x, q.origin.y, q.origin.z, q.direction.x, q.direction.y, q.direction.z, q.radius,
               ourHit ? "hit" : "miss", ourHit ? Ours().IndexOf(hit.collider) : -1, ourHit ? hit.distance : 0.0f,
               theirs.hit ? "hit" : "miss", theirs.index, theirs.distance);
  if (!theirs.hit) return;
  engine::Collider& theirCollider = *Ours().colliders()[static_cast<std::size_t>(theirs.index)];
  engine::ShapeHit alone;
  const Vector3 unit = glm::normalize(q.direction);
  const bool touched = q.radius > 0.0f ? theirCollider.SphereCast(q.origin, q.radius, unit, q.maxDistance, alone)
                                       : theirCollider.Raycast(q.origin, unit, q.maxDistance, alone);
  std::fprintf(stderr, "  ours on Bullet's collider: %s at %.6f; gap at Bullet's distance %.6f\n",
               touched ? "hit" : "miss", touched ? alone.distance : 0.0f, GapAt(theirCollider, q, theirs.distance));
}

// Whether Bullet's answer follows from its tolerance: its point lies that close to its
// collider, no later than our contact with that collider alone, and no later than our
// nearest hit.
bool WithinBulletTolerance(const Query& q, bool ourHit, const engine::RaycastHit& hit, const BulletAnswer& theirs) {
  engine::Collider& theirCollider = *Ours().colliders()[static_cast<std::size_t>(theirs.index)];
  const float tolerance = q.radius > 0.0f ? kBulletSweepStop : kBulletRayEdge;
  if (GapAt(theirCollider, q, theirs.distance) > tolerance) return false;
  const Vector3 unit = glm::normalize(q.direction);
  engine::ShapeHit alone;
  const bool touched = q.radius > 0.0f ? theirCollider.SphereCast(q.origin, q.radius, unit, q.maxDistance, alone)
                                       : theirCollider.Raycast(q.origin, unit, q.maxDistance, alone);
  if (touched && theirs.distance > alone.distance + kStrict) return false;
  return !ourHit || theirs.distance <= hit.distance + kStrict;
}

// Casts the query in both worlds as they stand and adds the verdict to `a`.
void Judge(Agreement& a, const Query& q) {
  engine::RaycastHit hit;
  const bool ourHit = OurCast(q, hit);
  const BulletAnswer theirs = Bullet().Cast(q);
  if (!ourHit && !theirs.hit) return;
  ++a.answered;
  const bool sameCollider = ourHit && theirs.hit && Ours().IndexOf(hit.collider) == theirs.index;
  if (sameCollider) a.largestDifference = std::fmax(a.largestDifference, std::fabs(theirs.distance - hit.distance));
  if (sameCollider && std::fabs(theirs.distance - hit.distance) <= kStrict) {
    ++a.strict;
  } else if (theirs.hit && WithinBulletTolerance(q, ourHit, hit, theirs)) {
    ++a.withinBullet;
  } else if (++a.mismatches <= 5) {
    Describe("mismatch", q, ourHit, hit, theirs);
  }
}

Agreement Compare(QuerySet set) {
  Agreement a;
  for (const Query& q : Queries(set)) Judge(a, q);
  return a;
}

const Agreement& Checked(QuerySet set) {
  static const Agreement results[] = {Compare(kTap), Compare(kWater), Compare(kWeld)};
  return results[set];
}

// --- Motion between queries -----------------------------------------------------------------

constexpr std::size_t kWelders = kRings * kWeldersPerRing;
// A welder's step along its ring between two of its casts: a frame at the game's first speed.
constexpr float kWelderStep = 0.025f;

// The boiler turns a degree further before each tap.
const std::vector<engine::Quaternion>& Turns() {
  static const std::vector<engine::Quaternion> turns = [] {
    std::vector<engine::Quaternion> out;
    for (std::size_t i = 0; i < kQueries; ++i) {
      out.push_back(glm::angleAxis(static_cast<float>(i + 1) * engine::math::kDeg2Rad, Vector3(0, 1, 0)));
    }
    return out;
  }();
  return turns;
}

// The welders step in turn, each just before its cast: ten laps of all of them.
const std::vector<WelderPose>& WelderSteps() {
  static const std::vector<WelderPose> steps = [] {
    std::vector<WelderPose> out;
    for (std::size_t i = 0; i < 10 * kWelders; ++i) {
      const std::size_t welder = i % kWelders;
      out.push_back(PoseAt(welder, StartAngle(welder) + kWelderStep * static_cast<float>(i / kWelders + 1)));
    }
    return out;
  }();
  return steps;
}

// Both worlds back to the poses they were built with.
void ResetPoses() {
  const engine::Quaternion none(1, 0, 0, 0);
  Ours().Turn(none);
  Bullet().Turn(none);
  for (std::size_t i = 0; i < kWelders; ++i) {
    const WelderPose start = PoseAt(i, StartAngle(i));
    Ours().Move(start);
    Bullet().Move(start);
  }
}

enum Motion { kTurnThenTap, kStepThenWeld };

// Every move of the sequence in both worlds, each followed by its query. Bullet's world and
// the taps (aimed at cracks) are made first, from the poses before any move.
Agreement CompareMoving(Motion motion) {
  BulletScene& bullet = Bullet();
  const std::vector<Query>& taps = Queries(kTap);
  Agreement a;
  if (motion == kTurnThenTap) {
    for (std::size_t i = 0; i < kQueries; ++i) {
      Ours().Turn(Turns()[i]);
      bullet.Turn(Turns()[i]);
      Judge(a, taps[i]);
    }
  } else {
    for (const WelderPose& step : WelderSteps()) {
      Ours().Move(step);
      bullet.Move(step);
      Judge(a, step.weld);
    }
  }
  ResetPoses();
  return a;
}

const Agreement& Checked(Motion motion) {
  static const Agreement results[] = {CompareMoving(kTurnThenTap), CompareMoving(kStepThenWeld)};
  return results[motion];
}

// Shows the comparison in the benchmark's counters, and fails it on a mismatch.
template <class Kind>
bool Report(benchmark::State& state, Kind kind) {
  const Agreement& a = Checked(kind);
  state.counters["answered"] = a.answered;
  state.counters["strict"] = a.strict;
  state.counters["withinBullet"] = a.withinBullet;
  state.counters["mismatches"] = a.mismatches;
  state.counters["maxDiff"] = a.largestDifference;
  if (a.mismatches == 0) return true;
  state.SkipWithError((std::to_string(a.mismatches) + " answers differ from Bullet's").c_str());
  return false;
}

void CountAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/query"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}

// --- Benchmarks -----------------------------------------------------------------------------

void BM_Ours(benchmark::State& state) {
  const auto set = static_cast<QuerySet>(state.range(0));
  if (!Report(state, set)) return;
  const std::vector<Query>& queries = Queries(set);
  std::size_t i = 0;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(OurCast(queries[i], hit));
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % queries.size();
  }
  CountAllocations(state, before);
}

void BM_Bullet(benchmark::State& state) {
  const auto set = static_cast<QuerySet>(state.range(0));
  if (!Report(state, set)) return;
  const std::vector<Query>& queries = Queries(set);
  BulletScene& bullet = Bullet();
  std::size_t i = 0;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(bullet.Cast(queries[i]));
    i = (i + 1) % queries.size();
  }
  CountAllocations(state, before);
}

// A swipe frame: the boiler turns, so every crack moves, then one tap ray. Ours rebuilds each
// crack's world triangles at the query; Bullet gets the cracks' new poses and refreshes their
// bounds.
void BM_OursTurnThenTap(benchmark::State& state) {
  if (!Report(state, kTurnThenTap)) return;
  const std::vector<Query>& queries = Queries(kTap);
  std::size_t i = 0;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    Ours().Turn(Turns()[i]);
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(OurCast(queries[i], hit));
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % queries.size();
  }
  CountAllocations(state, before);
  ResetPoses();
}

void BM_BulletTurnThenTap(benchmark::State& state) {
  if (!Report(state, kTurnThenTap)) return;
  const std::vector<Query>& queries = Queries(kTap);
  BulletScene& bullet = Bullet();
  std::size_t i = 0;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    bullet.Turn(Turns()[i]);
    benchmark::DoNotOptimize(bullet.Cast(queries[i]));
    i = (i + 1) % queries.size();
  }
  CountAllocations(state, before);
  ResetPoses();
}

// A welder's frame: it steps along its ring, then casts its weld sphere at the wall ahead.
// Ours rebuilds the one moved sphere before the cast; Bullet gets its pose and new bounds.
void BM_OursStepThenWeld(benchmark::State& state) {
  if (!Report(state, kStepThenWeld)) return;
  const std::vector<WelderPose>& steps = WelderSteps();
  std::size_t i = 0;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    Ours().Move(steps[i]);
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(OurCast(steps[i].weld, hit));
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % steps.size();
  }
  CountAllocations(state, before);
  ResetPoses();
}

void BM_BulletStepThenWeld(benchmark::State& state) {
  if (!Report(state, kStepThenWeld)) return;
  const std::vector<WelderPose>& steps = WelderSteps();
  BulletScene& bullet = Bullet();
  std::size_t i = 0;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    bullet.Move(steps[i]);
    benchmark::DoNotOptimize(bullet.Cast(steps[i].weld));
    i = (i + 1) % steps.size();
  }
  CountAllocations(state, before);
  ResetPoses();
}

}  // namespace

BENCHMARK(BM_Ours)->Arg(kTap)->Arg(kWater)->Arg(kWeld)->ArgName("set");
BENCHMARK(BM_Bullet)->Arg(kTap)->Arg(kWater)->Arg(kWeld)->ArgName("set");
BENCHMARK(BM_OursTurnThenTap);
BENCHMARK(BM_BulletTurnThenTap);
BENCHMARK(BM_OursStepThenWeld);
BENCHMARK(BM_BulletStepThenWeld);
BENCHMARK_MAIN();
