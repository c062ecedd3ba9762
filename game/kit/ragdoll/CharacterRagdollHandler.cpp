/*
 * Switches a character's rig between its animator and the physics. OnCreate finds the bodies and
 * closes the rig; after that OpenRagdoll and CloseRagdoll flip ragdollState, the animator and the
 * parts together. Both go through the base class's SetParts with their own mask and tag, and
 * opening can add a random push to the pelvis and head.
 */
#include "game/kit/ragdoll/CharacterRagdollHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/dynamics/Rigidbody.h"
#include "engine/render/Animator.h"

namespace {

// Closer than this to the target, the head has no direction to be pushed away from it.
constexpr float kAtTarget = 0.00001f;

}  // namespace

void CharacterRagdollHandler::OnCreate() {
  if (const engine::Node* pelvis = pelvisTransform.get()) {
    pelvisRb = pelvis->GetComponent<engine::Rigidbody>();
    const auto spheres = pelvis->GetComponentsInChildren<engine::SphereCollider>(true);
    // The first sphere found stands for the head, so another sphere collider earlier in the
    // hierarchy would take its place. The body must be on that same node, or headRb stays null.
    if (!spheres.empty()) headRb = spheres.front()->node().GetComponent<engine::Rigidbody>();
    CollectParts(*pelvis, rigRbs, rigColliders);
    if (!pelvisRb) engine::Log::Warning(Describe() + ": the pelvis has no body; it is not pushed");
    if (!headRb) engine::Log::Warning(Describe() + ": no body with a sphere collider under the pelvis for the head");
  } else {
    engine::Log::Warning(Describe() + ": no pelvisTransform; the ragdoll has no parts");
  }
  if (!animator) engine::Log::Warning(Describe() + ": no animator to hand the rig to");
  // Runs after CollectParts, because closing acts on the collected lists.
  CloseRagdoll();
}

void CharacterRagdollHandler::CloseParts() {
  SetParts(rigRbs, rigColliders, false, LayerOf(activeRigPartMask, activeCheck_), &activeRigPartTag);
}

void CharacterRagdollHandler::CloseRagdoll() {
  ragdollState = RagdollStates::Closed;
  if (engine::Animator* a = animator.get()) a->SetEnabled(true);
  CloseParts();
}

// ragdollState is untouched, so a ragdoll that was open still counts as open and needs
// CloseRagdoll before OpenRagdoll works again.
void CharacterRagdollHandler::DisableRigidbodies() { CloseParts(); }

void CharacterRagdollHandler::OpenRagdoll(engine::Vector3 targetPosition, bool withForce) {
  if (ragdollState == RagdollStates::Opened) return;
  ragdollState = RagdollStates::Opened;
  if (engine::Animator* a = animator.get()) a->SetEnabled(false);
  // The parts become dynamic before the pushes below, since a kinematic body does not respond to
  // impulses.
  SetParts(rigRbs, rigColliders, true, LayerOf(passiveRigPartMask, passiveCheck_), &passiveRigPartTag);
  if (!withForce) return;

  engine::Vector3 direction(0.0f);
  if (const engine::Rigidbody* head = headRb.get()) {
    const engine::Vector3 toTarget = targetPosition - head->node().position();
    const float distance = glm::length(toTarget);
    // Dividing by a distance near zero would give a useless direction; left at zero, only the
    // pelvis's upward push remains.
    if (distance >= kAtTarget) direction = toTarget / distance;
  }
  // With the default 15 and 50, the pelvis gets 7.5 to 15 away from the target and 10 to 50
  // upwards. For a target 4 units along +z of the head, direction is (0, 0, 1) and the pelvis
  // impulse (0, upForce, -pelvisForce).
  const float pelvisForce = engine::Random::Range(0.5f * pelvisForceValue, pelvisForceValue);
  const float upForce = engine::Random::Range(0.2f * pelvisUpForceValue, pelvisUpForceValue);
  if (engine::Rigidbody* pelvis = pelvisRb.get()) pelvis->AddImpulse(-direction * pelvisForce + engine::math::kUp * upForce);
  const float headForce = engine::Random::Range(0.5f * headForceValue, headForceValue);
  if (engine::Rigidbody* head = headRb.get()) head->AddImpulse(-direction * headForce);
}
