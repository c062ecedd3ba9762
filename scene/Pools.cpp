#include <algorithm>
#include <string>

#include "game/pools/CrackPoolManager.h"
#include "game/pools/ParticlePoolManager.h"
#include "game/pools/WelderPoolManager.h"
#include "game/pools/WeldPoolManager.h"
#include "scene/SceneParts.h"

namespace scene {

namespace {
// Routes a player can reach when the AddRoute button has no limit: the stocks are sized for
// at least this many.
constexpr int kUnlimitedRoutes = 10;
}  // namespace

// The pools keep their nodes across scene loads, so each is a root of its own.
void BuildPools(engine::Scene& scene, const SceneAssets& assets) {
  engine::Node& cracks = scene.CreateRoot("CrackPoolManager");
  auto& crackPool = cracks.AddComponent<CrackPoolManager>();
  crackPool.poolHolder = &cracks.CreateChild("Pooled Cracks");
  crackPool.poolerTemplate = CrackTemplate(assets);

  engine::Node& welds = scene.CreateRoot("WeldPoolManager");
  auto& weldPool = welds.AddComponent<WeldPoolManager>();
  weldPool.poolHolder = &welds.CreateChild("Pooled Welds");
  weldPool.poolerTemplate = WeldTemplate(assets);

  // Each level's stock holds as many welders as that level can have at once: every route
  // there can ever be full of it, and a merge group in flight.
  const WeldSystemDataSO& weld = assets.tuning->weld;
  const int maxRoutes = 1 + std::max(assets.tuning->Upgrade(UpgradeTypes::AddRoute).MaxUpgradeCount(), kUnlimitedRoutes);
  const int perLevel = maxRoutes * weld.routeWelderCapacity + weld.mergeConditionCount;
  engine::Node& welders = scene.CreateRoot("WelderPoolManager");
  auto& welderPool = welders.AddComponent<WelderPoolManager>();
  for (int level = 1; level <= weld.maxMergeLevel; ++level) {
    welderPool.poolCounts.push_back(perLevel);
    welderPool.poolHolders.emplace_back(&welders.CreateChild("Welders Lv" + std::to_string(level)));
    welderPool.poolerTemplates.push_back(WelderTemplate(assets, level));
  }

  engine::Node& particles = scene.CreateRoot("ParticlePoolManager");
  auto& particlePool = particles.AddComponent<ParticlePoolManager>();
  particlePool.poolCounts = {20};
  particlePool.poolHolders = {&particles.CreateChild("Money Bursts")};
  particlePool.poolerTemplates = {MoneyBurstTemplate()};
}

std::shared_ptr<const TuningSet> WithSceneReferences(const TuningSet& tuning, const SceneArt& art) {
  auto set = std::make_shared<TuningSet>(tuning);
  set->boiler.crackMaterials = art.crackMaterials;
  set->boiler.crackVerticalMaterial = art.crackVerticalMaterial;
  set->weld.weldHotMaterial = art.weldHotMaterial;
  set->weld.weldCoolMaterial = art.weldCoolMaterial;
  set->weld.baseRouteTemplate = BaseRouteTemplate(art);
  set->weld.extraRouteTemplate = ExtraRouteTemplate(art);
  return set;
}

}  // namespace scene
