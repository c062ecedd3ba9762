/*
 * Turns one hit on a crack into weld marks fetched from the pool, each put on the crack's list and
 * then spawned around the hit.
 */
#include "game/boiler/WeldMarks.h"

#include "engine/core/Random.h"
#include "game/boiler/Crack.h"
#include "game/boiler/Weld.h"
#include "game/pools/WeldPoolManager.h"

void PlaceWeldMarks(Crack& crack, const engine::Vector3& hitPosition, int count, float spread) {
  engine::Node* holder = crack.GetWeldHolder();
  WeldPoolManager* pool = WeldPoolManager::Instance();
  if (!holder || !pool) return;
  for (int i = 0; i < count; ++i) {
    const engine::Vector3 local = holder->InverseTransformPoint(hitPosition);
    const float dx = engine::Random::Range(-spread, spread);
    const float dy = engine::Random::Range(-spread, spread);
    Weld* weld = pool->FetchFromPool();
    if (!weld) break;
    crack.AddWeldToList(weld);
    // The spawn redraws one world axis, so under an unrotated holder only dx survives on a
    // horizontal crack and only dy on a vertical one.
    weld->SpawnFromPool(*holder, engine::Vector3(local.x + dx, local.y + dy, local.z), engine::Vector3(0.0f), crack,
                        crack.boilerSpawnParent.get());
  }
}
