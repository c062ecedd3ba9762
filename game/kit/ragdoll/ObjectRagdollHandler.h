#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/Layers.h"
#include "game/kit/ragdoll/BaseRagdollHandler.h"

namespace engine {
class Animator;
}

// A breakable object's ragdoll: the parts under the root, kept in place while closed and
// scattered when opened. Set-up at creation collects the parts of rootTransform and below
// (see BaseRagdollHandler) and closes the ragdoll.
//
// Opening with force (and at least one part) gives every part an explosion impulse of
// explosionForce from rootTransform's position, radius 10, lifted by explosionUpModifier;
// the target is not used. The animator is optional.
class ObjectRagdollHandler : public BaseRagdollHandler {
 public:
  static constexpr float kExplosionRadius = 10.0f;

  std::uint32_t activeRigPartMask = engine::LayerMask::kNothing;   // the closed parts' layer
  std::uint32_t passiveRigPartMask = engine::LayerMask::kNothing;  // the open parts' layer
  float explosionForce = 10.0f;
  float explosionUpModifier = 0.25f;
  engine::Ref<engine::Node> rootTransform;  // set in the scene
  engine::Ref<engine::Animator> animator;   // set in the scene, may be empty
  std::vector<engine::Ref<engine::Rigidbody>> rigRbs;
  std::vector<engine::Ref<engine::Collider>> rigColliders;  // rigColliders[i] is on rigRbs[i]'s node
  RagdollStates ragdollState = RagdollStates::Closed;

  void OpenRagdoll(engine::Vector3 targetPosition, bool withForce) override;
  void CloseRagdoll() override;
  void DisableRigidbodies() override;

 protected:
  void OnCreate() override;
  const char* KindName() const override { return "ObjectRagdollHandler"; }

 private:
  void CloseParts();

  MaskCheck activeCheck_{"activeRigPartMask"};
  MaskCheck passiveCheck_{"passiveRigPartMask"};
};
