/*
 * Sets a built but idle kit scene running: the road is generated first, its pieces are then made
 * solid, and the runner starts last so that it has a road under it.
 */
#include "scene/kit/KitDirector.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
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
    // The collider below is made from this mesh, so a piece that has none yet is built now.
    if (!creator->mesh()) creator->Rebuild();
    const auto& mesh = creator->mesh();
    if (!mesh) continue;
    holder->SetLayer(kRoadLayer);
    holder->AddComponent<engine::MeshCollider>(mesh->vertices(), mesh->triangles());
  }
  runner->StartMovement();
}

}  // namespace scene::kit
