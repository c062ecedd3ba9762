#pragma once
// A crack from the pool on the front of the tank, for the checks that look at one.
#include "engine/core/SceneManager.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "game/pools/CrackPoolManager.h"

namespace look {

// Above the water of the first seconds (so it does not spray over what is looked at) and
// above the first route's welder (so none welds it).
inline constexpr float kFrontCrackHeight = 6.0f;

// A crack of the level facing the camera at that height; null when the pool has none left.
// The rules place a vertical crack near the floor: it is lifted there after its spawn.
inline Crack* PlaceFrontCrack(bool vertical, float height = kFrontCrackHeight, int level = 1) {
  BoilerSystemController& boiler = *engine::SceneManager::FindObjectOfType<BoilerSystemController>();
  Crack* crack = CrackPoolManager::Instance()->FetchFromPool();
  if (!crack) return nullptr;
  crack->SpawnFromPool(*boiler.cracksHolder, {0.0f, height, 0.0f}, {0.0f, 0.0f, 0.0f}, 1000, level, vertical,
                       boiler.cracksHolder.get());
  crack->node().SetLocalPosition({0.0f, height, 0.0f});
  return crack;
}

}  // namespace look
