#pragma once
// What a Rigidbody keeps of its Bullet body.
#include <cstdint>
#include <memory>
#include <optional>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/dynamics/detail/BulletShapes.h"

namespace engine {

class DynamicsWorld;

struct RigidbodyState {
  // The world the body is registered with: set while the component is active.
  DynamicsWorld* world = nullptr;
  // The shape and the Bullet body, made at the first fit and kept while the component
  // lives (declared in this order so that the body goes before its shape).
  ShapeKey key;
  BulletShape shape;
  std::unique_ptr<btRigidBody> body;
  // What the Bullet body was added with; inBullet is false while the body is left out.
  bool inBullet = false;
  bool kinematicInBullet = false;
  bool triggerInBullet = false;
  int layerInBullet = 0;
  // The node's pose version the body last agreed with.
  std::uint64_t seenVersion = 0;
  // Impulses waiting for the next step; a velocity set while out of the world.
  Vector3 pendingImpulse{0.0f};
  std::optional<Vector3> pendingVelocity;
  // Why the body was last left out, so that each reason is logged once in a row.
  const char* leftOutBecause = nullptr;
};

}  // namespace engine
