/*
 * Casts the ray once a frame and keeps the answer in isGrounded; with the default offset of 0.2
 * and length of 0.3, ground up to 0.1 below the node counts.
 */
#include "game/kit/helpers/GroundChecker.h"

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "engine/render/DebugLines.h"

void GroundChecker::OnUpdate() {
  const engine::Vector3 start = node().position() + engine::math::kUp * rayStartOffset;
  const engine::Vector3 down = -engine::math::kUp;
  engine::RaycastHit hit;
  isGrounded = engine::Physics::Raycast(start, down, hit, rayDistance, groundMask);
  if (drawDebug) engine::DebugLines::Ray(start, down, engine::Vector4(0.0f, 0.0f, 0.0f, 1.0f));
}
