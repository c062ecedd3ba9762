#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/Layers.h"
#include "game/kit/ragdoll/BaseRagdollHandler.h"

namespace engine {
class Animator;
}

// A character's ragdoll: the rig under the pelvis, animated while closed and thrown when
// opened, the pelvis up and away from a target and the head away from it.
//
// Set-up at creation: pelvisRb is the body on pelvisTransform, headRb the body on the node
// of the first SphereCollider on the pelvis or below, the parts those of the pelvis and
// below (see BaseRagdollHandler); then the ragdoll closes. Whatever of these is missing is
// logged and left out: a push on a missing body is skipped, but the draws still happen.
//
// Opening with force pushes along d, the unit direction from the head body towards the
// target (zero when the head is within 0.00001 of it): the pelvis by -d * p + up * u and the
// head by -d * h, with p in [0.5, 1] x pelvisForceValue, u in [0.2, 1] x pelvisUpForceValue
// and h in [0.5, 1] x headForceValue, drawn from the engine's generator in that order.
class CharacterRagdollHandler : public BaseRagdollHandler {
 public:
  std::uint32_t activeRigPartMask = engine::LayerMask::kNothing;   // the closed parts' layer
  std::uint32_t passiveRigPartMask = engine::LayerMask::kNothing;  // the open parts' layer
  std::string activeRigPartTag = "Untagged";
  std::string passiveRigPartTag = "Untagged";
  float pelvisForceValue = 15.0f;
  float headForceValue = 50.0f;
  float pelvisUpForceValue = 50.0f;
  engine::Ref<engine::Node> pelvisTransform;  // set in the scene
  engine::Ref<engine::Animator> animator;     // set in the scene
  engine::Ref<engine::Rigidbody> pelvisRb;    // found at creation
  engine::Ref<engine::Rigidbody> headRb;      // found at creation
  std::vector<engine::Ref<engine::Rigidbody>> rigRbs;
  std::vector<engine::Ref<engine::Collider>> rigColliders;  // rigColliders[i] is on rigRbs[i]'s node
  RagdollStates ragdollState = RagdollStates::Closed;

  void OpenRagdoll(engine::Vector3 targetPosition, bool withForce) override;
  void CloseRagdoll() override;
  void DisableRigidbodies() override;

 protected:
  void OnCreate() override;
  const char* KindName() const override { return "CharacterRagdollHandler"; }

 private:
  void CloseParts();

  MaskCheck activeCheck_{"activeRigPartMask"};
  MaskCheck passiveCheck_{"passiveRigPartMask"};
};
