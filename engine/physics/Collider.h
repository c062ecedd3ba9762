#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/PoseWatcher.h"
#include "engine/physics/Shapes.h"

namespace engine {

class PhysicsWorld;

// Base of the collider components. A collider takes part in the engine's physics queries
// while it is active (enabled, its node and every parent active), on its node's layer.
// Triggers are hit like any other collider; the flag is for the code that reads the hit.
//
// World-space data follow the node: the collider watches its node's pose from its first
// build on and rebuilds at the next query after the node (or a parent) moved, so a collider
// that does not move costs nothing per query.
//
// Scale: a mesh's vertices go through the node's whole world matrix. A box scales each side
// by its own axis. A sphere takes the largest scale of the three axes for its radius; a
// capsule or a cylinder scales its height with its own axis and its radius with the larger of
// the two others. Scale is measured as the length of the world matrix's axis columns. For a
// skewed matrix (a turned child under a non-uniformly scaled parent) the solid shapes keep
// the node's world rotation for their axes and stay unskewed.
class Collider : public Component, private PoseWatcher {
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
    if (shapeChanged_ || poseStale_) Rebuild();
  }
  void Rebuild();
  void WorldPoseStale() override;

  WorldShape shape_;
  Aabb bounds_;
  bool shapeChanged_ = true;
  bool poseStale_ = true;
  bool watching_ = false;
  bool isTrigger_ = false;
  // The world's bookkeeping: where the collider stands in its list, the layer it is filed
  // under, and whether it waits in the world's list of changed colliders.
  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = 0;
  int filedLayer_ = 0;
  bool changeQueued_ = false;
};

}  // namespace engine
