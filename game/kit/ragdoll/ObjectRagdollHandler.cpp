/*
 * Holds a breakable object's parts still until it is opened, then lets them fall or blasts them
 * apart from the root. OnCreate collects the parts and closes them, and opening works once until
 * CloseRagdoll resets ragdollState. Layers change with the state, but tags are never touched.
 */
#include "game/kit/ragdoll/ObjectRagdollHandler.h"

#include "engine/core/Log.h"
#include "engine/physics/dynamics/Rigidbody.h"
#include "engine/render/Animator.h"

void ObjectRagdollHandler::OnCreate() {
  if (const engine::Node* root = rootTransform.get()) {
    CollectParts(*root, rigRbs, rigColliders);
  } else {
    engine::Log::Warning(Describe() + ": no rootTransform; the ragdoll has no parts");
  }
  CloseRagdoll();
}

void ObjectRagdollHandler::CloseParts() {
  SetParts(rigRbs, rigColliders, false, LayerOf(activeRigPartMask, activeCheck_), nullptr);
}

void ObjectRagdollHandler::CloseRagdoll() {
  ragdollState = RagdollStates::Closed;
  if (engine::Animator* a = animator.get()) a->SetEnabled(true);
  CloseParts();
}

// Leaves ragdollState alone, so an opened object must still be closed before it can open again.
void ObjectRagdollHandler::DisableRigidbodies() { CloseParts(); }

void ObjectRagdollHandler::OpenRagdoll(engine::Vector3 /*targetPosition*/, bool withForce) {
  if (ragdollState == RagdollStates::Opened) return;
  ragdollState = RagdollStates::Opened;
  if (engine::Animator* a = animator.get()) a->SetEnabled(false);
  SetParts(rigRbs, rigColliders, true, LayerOf(passiveRigPartMask, passiveCheck_), nullptr);
  const engine::Node* root = rootTransform.get();
  // The parts are already dynamic here, so without force they are simply left to the physics.
  if (!withForce || rigRbs.empty() || !root) return;
  const engine::Vector3 centre = root->position();
  for (const auto& part : rigRbs) {
    // Parts destroyed since creation are passed over.
    if (engine::Rigidbody* body = part.get()) {
      body->AddExplosionImpulse(explosionForce, centre, kExplosionRadius, explosionUpModifier);
    }
  }
}
