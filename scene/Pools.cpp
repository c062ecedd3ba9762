#include "game/pools/CrackPoolManager.h"
#include "game/pools/ParticlePoolManager.h"
#include "game/pools/WeldPoolManager.h"
#include "scene/SceneParts.h"

namespace scene {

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
  return set;
}

}  // namespace scene
