#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Shapes.h"

namespace engine {

class PhysicsWorld;

// Base of the collider components. A collider takes part in the engine's physics queries
// while it is active (enabled, its node and every parent active), on its node's layer.
// Triggers are hit like any other collider; the flag is for the code that reads the hit.
//
// World-space data follow the node: before a query each collider compares its node's pose
// version with the one it last built at, and rebuilds only when it differs, so a collider
// that does not move costs a comparison per query.
//
// Scale: a mesh's vertices go through the node's whole world matrix. A box scales each side
// by its own axis. A sphere takes the largest scale of the three axes for its radius; a
// capsule or a cylinder scales its height with its own axis and its radius with the larger of
// the two others. Scale is measured as the length of the world matrix's axis columns. For a
// skewed matrix (a turned child under a non-uniformly scaled parent) the solid shapes keep
// the node's world rotation for their axes and stay unskewed.
class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

  // The world-space bounding box at the node's current pose.
  const Aabb& worldBounds();
  // The collider's point nearest to p (p itself inside a solid collider), at the current pose.
  Vector3 ClosestPoint(const Vector3& p);
  // Queries against this collider alone, whether or not it is active; direction of unit length.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, ShapeHit& hit);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, ShapeHit& hit);

 protected:
  Collider() = default;
  ~Collider() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shape parameters changed: the world data are rebuilt before the next query.
  void ShapeChanged();

  // Makes the world shape from the node's world matrix. `shape` holds the shape of the last
  // build (a box before the first), so a kind that keeps storage can reuse it.
  virtual void BuildShape(const Matrix4& localToWorld, WorldShape& shape) const = 0;

  // Pose helpers for BuildShape: the length of a world axis column, and the node's world
  // rotation as a basis.
  static float AxisScale(const Matrix4& localToWorld, int axis);
  glm::mat3 WorldAxes() const;

 private:
  friend class PhysicsWorld;

  // Rebuilds the world data when the pose or the shape changed since the last build.
  void Refresh() {
    const std::uint64_t version = node().poseVersion();
    if (!shapeChanged_ && version == builtVersion_) return;
    Rebuild(version);
  }
  void Rebuild(std::uint64_t version);

  std::uint64_t builtVersion_ = 0;
  WorldShape shape_;
  Aabb bounds_;
  bool shapeChanged_ = true;
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = 0;
};

}  // namespace engine
