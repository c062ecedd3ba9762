/*
 * Each update casts every newly begun touch into the scene and passes the hit point to the ragdoll
 * handler found above the collider.
 */
#include "scene/kit/RagdollTapper.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/kit/ragdoll/BaseRagdollHandler.h"

namespace scene::kit {

void RagdollTapper::OnUpdate() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    // A held or dragged finger does not open the ragdoll again.
    if (touch.phase != engine::TouchPhase::Began) continue;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), hit)) continue;
    if (auto* handler = hit.node()->GetComponentInParent<BaseRagdollHandler>()) {
      handler->OpenRagdoll(hit.point, true);
      // Counts calls, including repeats on one handler.
      ++opened_;
    }
  }
}

}  // namespace scene::kit
