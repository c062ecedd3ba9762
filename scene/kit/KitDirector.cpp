/*
 * Generates the road, makes its pieces solid, then places the roadside objects and starts the
 * runner. The collider and placement steps both read road->pathHolders after GenerateMultiPath has
 * run, so generation comes first. The runner starts last, once the colliders its detector looks
 * for have been added.
 */
#include "scene/kit/KitDirector.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/path/PathCreator.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/physics/MeshCollider.h"
#include "game/kit/move/MoveBase.h"
#include "game/kit/paths/MultiplePathGenerator.h"
#include "scene/kit/KitArt.h"

namespace scene::kit {

void KitDirector::OnStart() {
  if (!road || !runner) {
    engine::Log::Warning("KitDirector: the road or the runner is missing; the demo stays still");
    return;
  }
  road->GenerateMultiPath();
  for (const auto& holder : road->pathHolders) {
    if (!holder) continue;
    auto* creator = holder->GetComponent<engine::RoadMeshCreator>();
    if (!creator) continue;
    // The collider is built from the vertices and triangles as they are now, so a missing mesh is
    // built first; a holder still without one gets neither layer nor collider.
    if (!creator->mesh()) creator->Rebuild();
    const auto& mesh = creator->mesh();
    if (!mesh) continue;
    holder->SetLayer(kRoadLayer);
    holder->AddComponent<engine::MeshCollider>(mesh->vertices(), mesh->triangles());
  }
  StandBesideRoad();
  runner->StartMovement();
}

// Distances run along the first holder's path alone, and Stop holds one past its end at the end
// point.
void KitDirector::StandBesideRoad() {
  const engine::Node* first = road->pathHolders.empty() ? nullptr : road->pathHolders.front().get();
  const auto* creator = first ? first->GetComponent<engine::PathCreator>() : nullptr;
  if (!creator) return;
  const engine::VertexPath& path = creator->path();
  for (const Roadside& item : roadside) {
    if (!item.node) continue;
    const engine::Vector3 ahead = path.GetDirectionAtDistance(item.distance, engine::EndOfPathInstruction::Stop);
    // Turned about the vertical only, so that what stands there stands upright.
    const engine::Vector3 level = glm::normalize(engine::Vector3(ahead.x, 0.0f, ahead.z));
    // A quarter turn of the heading in the xz plane: heading (0, 0, 1) gives right (1, 0, 0).
    const engine::Vector3 right(level.z, 0.0f, -level.x);
    const engine::Vector3 at = path.GetPointAtDistance(item.distance, engine::EndOfPathInstruction::Stop);
    // On the side of the road nearer the world's x = 0, which the camera looks along.
    const float side = right.x * at.x > 0.0f ? -1.0f : 1.0f;
    // With the road heading +z at x = 2 and an offset of 4.5, side is -1 and the object stands at
    // x = -2.5; at x = 0 side is +1.
    item.node->SetPosition(engine::Vector3(at.x, item.node->position().y, at.z) + right * (side * item.offset));
    item.node->SetRotation(engine::math::LookRotation(level, engine::math::kUp));
  }
}

}  // namespace scene::kit
