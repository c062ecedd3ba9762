/*
 * Keeps a joint's settings and tells the dynamics world when they change or when the joint comes
 * or goes; while world_ is null, a setter only stores its value.
 */
#include "engine/physics/dynamics/Joint.h"

#include "engine/physics/dynamics/DynamicsWorld.h"
#include "engine/physics/dynamics/Rigidbody.h"

namespace engine {

Joint::~Joint() {
  if (world_) world_->Remove(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connected_ = body;
  if (world_) world_->JointChanged(*this);
}

void Joint::SetAnchor(const Vector3& localAnchor) {
  anchor_ = localAnchor;
  if (world_) world_->JointChanged(*this);
}

void Joint::OnEnable() { DynamicsWorld::Current().Add(*this); }

void Joint::OnDisable() {
  if (world_) world_->Remove(*this);
}

}  // namespace engine
