#pragma once
#include <memory>

#include "engine/core/EngineService.h"
#include "engine/math/Math.h"

namespace engine {

class Rigidbody;
class Joint;
struct DynamicsWorldState;
struct StaticColliderMirror;

// The template kit's dynamics: one Bullet world per engine, made on first use through
// Engine::Current().Service<DynamicsWorld>(). At each frame-service step it runs fixed
// steps of EngineOptions::fixedDeltaTime for the scaled time that passed: before each step
// kinematic bodies take their nodes' poses and the scene's static colliders (colliders on
// nodes without a body, active and not triggers) are mirrored into the world as they stand;
// after it every dynamic body's pose is written back to its node.
//
// - At most kMaxStepsPerFrame steps run in one frame; the time of a longer frame beyond them
//   is dropped, so a slow frame cannot make the next one slower still.
// - A collider belongs to the nearest active body on its node or above it. Only the first
//   active collider on a body's own node gives the body its shape; the body's other colliders
//   (on its node or below it) take no part in the dynamics, and are never mirrored as static.
// - Every object collides with every other; its node's layer is its Bullet collision group.
// - A dynamic body whose node was moved from outside since the last step (by code, or with a
//   parent) starts the next step from the node's new pose, keeping its velocity.
// - Dynamic bodies are written back parents first, so nested bodies (a ragdoll's limbs) each
//   end where the world put them.
// - Bodies at rest (below their sleep thresholds) fall asleep (Bullet's deactivation) and
//   their nodes are left alone while they sleep; an impulse, a velocity, a move of their node
//   or a change of the static colliders wakes them.
class DynamicsWorld : public EngineService, public FrameService {
 public:
  static constexpr int kMaxStepsPerFrame = 6;

  explicit DynamicsWorld(Engine& engine);
  // The current engine's.
  static DynamicsWorld& Current();
  ~DynamicsWorld() override;

  void FrameUpdate() override;
  // Runs exactly one fixed step of `seconds` (tests and tools).
  void StepOnce(float seconds);

  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);  // default (0, -9.81, 0)

 private:
  friend class Rigidbody;
  friend class Joint;
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Joint& joint);
  void Remove(Joint& joint);

  // Brings the Bullet body in line with the component, its collider and its node's layer,
  // adding, re-adding or leaving it out as needed. `mayWarn` is false while the body is
  // being enabled, when its collider may still be on its way.
  void Refit(Rigidbody& body, bool mayWarn);
  void LeaveOut(Rigidbody& body, const char* reason, bool mayWarn);
  void TakeOut(Rigidbody& body);
  void ApplyMass(Rigidbody& body);
  void ApplyGravityFlag(Rigidbody& body);
  // The joint's settings changed: its constraint is made again before the next step.
  void JointChanged(Joint& joint);
  // Drops the constraints of the joints that hold this body.
  void DetachJoints(const Rigidbody& body);

  void SyncStatics();
  void DropMirror(StaticColliderMirror& mirror);
  void SyncBodies();
  void SyncJoints();
  void WriteBack();

  Engine& engine_;
  std::unique_ptr<DynamicsWorldState> state_;
  double pending_ = 0.0;
};

}  // namespace engine
