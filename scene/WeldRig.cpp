#include "game/weld/WeldSystemController.h"
#include "scene/BoilerGeometry.h"
#include "scene/SceneParts.h"

namespace scene {

// The weld system: its controller and the node its routes stack up from.
WeldSystemController& BuildWeldSystem(engine::Scene& scene, const SceneAssets& assets) {
  engine::Node& root = scene.CreateRoot("WeldSystem");
  auto& controller = root.AddComponent<WeldSystemController>();
  controller.weldSystemData = std::shared_ptr<const WeldSystemDataSO>(assets.tuning, &assets.tuning->weld);
  // The base route and one for each AddRoute purchase; a button without a limit bounds nothing.
  const int routePurchases = assets.tuning->Upgrade(UpgradeTypes::AddRoute).MaxUpgradeCount();
  if (routePurchases > 0) controller.maxRouteCount = 1 + routePurchases;
  engine::Node& routes = root.CreateChild("Routes");
  routes.SetLocalPosition({0.0f, geometry::kRoutesHeight, 0.0f});
  controller.routesHolder = &routes;
  return controller;
}

}  // namespace scene
