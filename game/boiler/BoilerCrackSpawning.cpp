// The crack side of the boiler: when cracks appear, how many may live at once, how strong
// they are, which kind, where on the wall, and the list of live cracks.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "game/pools/CrackPoolManager.h"
#include "game/weld/WeldSystemController.h"

// Without a weld system (a bare test scene) no welder is in play.
int BoilerSystemController::ActiveWelderCount() const {
  return weldSystemController ? weldSystemController->GetActiveWelderCount() : 0;
}
int BoilerSystemController::WelderPerMergeCount() const {
  return weldSystemController ? weldSystemController->GetWelderPerMergeCount() : 0;
}

// Each welder in play shortens the period, down to the record's least period: without that
// floor the period reaches 0 at 16 welders (with 4 and 0.25) and goes negative beyond, so
// that a crack comes every frame up to the cap and the tank never fills again.
void BoilerSystemController::CalculateCrackSpawnRate() {
  const float rate = boilerSystemData->crackInitSpawnRate -
                     boilerSystemData->crackSpawnRateChangePerWelder * static_cast<float>(ActiveWelderCount());
  currCrackSpawnRate = std::max(rate, boilerSystemData->crackMinSpawnRate);
}

void BoilerSystemController::HandleCrackSpawning() {
  if (waterFillState != WaterFillStates::Filling) return;
  if (currWaterFillPercent < boilerSystemData->waterSellablePercent) return;
  // A full list freezes the countdown rather than restarting it, so it resumes where it stood once
  // a crack goes.
  if (static_cast<int>(activeCracks.size()) >= GetCurrentMaxActiveCrackCount()) return;
  if (currCrackSpawnTimer <= 0.0f) {
    currCrackSpawnTimer = currCrackSpawnRate;
    SpawnCrack();
  } else {
    currCrackSpawnTimer -= engine::Time::deltaTime();
  }
}

int BoilerSystemController::GetCurrentMaxActiveCrackCount() const {
  const int max = boilerSystemData->maxActiveCrackCount;
  const int byFill = static_cast<int>(std::floor(currWaterFillPercent * static_cast<float>(max)));
  // With a maximum of 10, a fill of 0.37 allows 3 cracks and 0.05 gives 0, raised to 1. The inner
  // max keeps the upper bound from falling below the lower, which std::clamp requires.
  return std::clamp(byFill, 1, std::max(max, 1));
}

int BoilerSystemController::CalculateCrackHp(int& _welderPerMergeCount) const {
  // The first merge level adds no hp. Three distinct levels hand back 2, so hp grows by two steps
  // and SpawnCrack passes crack level 3; with no welders it is 0 and level 1.
  _welderPerMergeCount = std::max(WelderPerMergeCount() - 1, 0);
  return boilerSystemData->crackInitHp + boilerSystemData->crackExtraHpPerMergeLevel * _welderPerMergeCount;
}

bool BoilerSystemController::CheckCrackCanVerticalChance() const {
  return engine::Random::Range(0.0f, 1.0f) <= boilerSystemData->crackVerticalSpawnChancePercent;
}

void BoilerSystemController::SpawnCrack() {
  CrackPoolManager* pool = CrackPoolManager::Instance();
  Crack* crack = pool ? pool->FetchFromPool() : nullptr;
  // The timer was restarted before this call, so a failed fetch waits a whole interval for the
  // next try.
  if (!crack) return;
  // The draws in their order: height, angle, kind (the crack then draws its look).
  const float height =
      engine::Random::Range(0.0f, currWaterFillPercent * (boilerSystemData->waterMaxFillValue - 1.0f));
  const float angle = engine::Random::Range(0.0f, 359.0f);
  int welderPerMergeCount = 0;
  const int hp = CalculateCrackHp(welderPerMergeCount);
  const bool vertical = CheckCrackCanVerticalChance();
  // A vertical crack replaces the drawn height with its own fixed one, but keeps the angle.
  crack->SpawnFromPool(*cracksHolder, {0.0f, height, 0.0f}, {0.0f, angle, 0.0f}, hp, welderPerMergeCount + 1, vertical,
                       cracksHolder.get());
  // Listed before the announcement, so handlers already find the crack among the live ones.
  activeCracks.emplace_back(crack);
  Anounce(EventManager::OnCrackSpawned, Payload::Of(crack, crack->node().position()));
}

void BoilerSystemController::RemoveCrackFromList(const Crack* _crack) {
  if (!_crack) return;
  const auto listed = std::find_if(activeCracks.begin(), activeCracks.end(),
                                   [_crack](const engine::Ref<Crack>& crack) { return crack.Unchecked() == _crack; });
  // Erasing in place keeps the others in spawn order; a crack not listed changes nothing.
  if (listed != activeCracks.end()) activeCracks.erase(listed);
}
