#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SoundTypes.h"
#include "game/weld/Route.h"
#include "game/weld/WeldSystemController.h"
#include "game/weld/Welder.h"

std::vector<Welder*> WeldSystemController::SortedWelders() const {
  std::vector<Welder*> sorted;
  sorted.reserve(activeWelders.size());
  for (const auto& welder : activeWelders) {
    if (welder) sorted.push_back(welder.get());
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Welder* a, const Welder* b) { return a->GetMergeLevel() < b->GetMergeLevel(); });
  return sorted;
}

// Walks the registry sorted by level (registry order within a level) with a run of equal
// levels; the run is only tested when a welder repeats the previous level, so a group has
// at least two welders whatever mergeConditionCount says. The group found is the first
// mergeConditionCount welders of the lowest level that has that many; empty when none has.
std::vector<Welder*> WeldSystemController::FindMergeGroup() const {
  if (!HasData()) return {};
  const int needed = weldSystemData->mergeConditionCount;
  if (GetActiveWelderCount() < needed) return {};
  std::vector<Welder*> group;
  int previous = 0;
  int run = 1;
  for (Welder* welder : SortedWelders()) {
    const int level = welder->GetMergeLevel();
    if (level != previous) {
      group.assign(1, welder);
      run = 1;
      previous = level;
      continue;
    }
    group.push_back(welder);
    if (++run >= needed) return group;
  }
  return {};
}

bool WeldSystemController::CheckMergeConditionIsMet() const {
  const std::vector<Welder*> group = FindMergeGroup();
  return !group.empty() && group.front()->GetMergeLevel() < weldSystemData->maxMergeLevel;
}

void WeldSystemController::HandleMerging() {
  const std::vector<Welder*> group = FindMergeGroup();
  if (group.empty()) return;
  const int level = group.front()->GetMergeLevel();
  if (level >= weldSystemData->maxMergeLevel) {
    engine::Log::Info("Max merge level reached for this welder set.");
    return;
  }
  std::vector<Route*> routes;  // each member's route, at the member's position
  for (Welder* member : group) routes.push_back(member->GetBoundRoute());
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (routes[i]) routes[i]->RemoveWelderFromList(group[i]);
  }
  // The members have just left their routes, so one of those has room now.
  Route* target = GetFirstProperRouteForWelderCreation();
  if (!target) {
    CreateNewWelder(level + 1, true, nullptr);
    return;
  }
  for (Welder* member : group) member->SendToMerge(target->node());
  AnnounceWeldSystemUpdated();
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundTypes::OnWelderMerged);
  CreateNewWelder(level + 1, true, target);
}

void WeldSystemController::CreateNewWelder(int _mergeLevel, bool _canSaveToData, Route* _route) {
  if (!_route) {
    engine::Log::Warning("Route reference is null from merge !");
    return;
  }
  if (_route->CheckCapacityIsFull()) {
    engine::Log::Warning("There is no enough space in " + _route->node().name() + " for new welder from merge !");
    return;
  }
  _route->CreateWelder(_mergeLevel, _canSaveToData);
}
