#include <string>

#include "engine/core/Log.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SoundTypes.h"
#include "game/weld/Route.h"
#include "game/weld/WeldSystemController.h"
#include "game/weld/Welder.h"

// An insertion sort, stable as the order needs and free of the buffer std::stable_sort
// takes: the registry holds a few routes' welders.
const std::vector<Welder*>& WeldSystemController::SortedWelders() const {
  std::vector<Welder*>& sorted = sortedWelders_;
  sorted.clear();
  for (const auto& welder : activeWelders) {
    Welder* w = welder.get();
    if (!w) continue;
    auto at = sorted.end();
    while (at != sorted.begin() && w->GetMergeLevel() < (*(at - 1))->GetMergeLevel()) --at;
    sorted.insert(at, w);
  }
  return sorted;
}

// Walks the registry sorted by level (registry order within a level) with a run of equal
// levels; the run is only tested when a welder repeats the previous level, so a group has
// at least two welders whatever mergeConditionCount says. The group found is the first
// mergeConditionCount welders of the lowest level that has that many; empty when none has.
const std::vector<Welder*>& WeldSystemController::FindMergeGroup() const {
  std::vector<Welder*>& group = mergeGroup_;
  group.clear();
  if (!HasData()) return group;
  const int needed = weldSystemData->mergeConditionCount;
  if (GetActiveWelderCount() < needed) return group;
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
  group.clear();
  return group;
}

bool WeldSystemController::CheckMergeConditionIsMet() const {
  const std::vector<Welder*>& group = FindMergeGroup();
  return !group.empty() && group.front()->GetMergeLevel() < weldSystemData->maxMergeLevel;
}

void WeldSystemController::HandleMerging() {
  // The group is copied: leaving their routes announces the weld system's state, which
  // looks for a merge group again.
  merging_ = FindMergeGroup();
  const std::vector<Welder*>& group = merging_;
  if (group.empty()) return;
  const int level = group.front()->GetMergeLevel();
  if (level >= weldSystemData->maxMergeLevel) {
    engine::Log::Info("Max merge level reached for this welder set.");
    return;
  }
  std::vector<Route*>& routes = mergingRoutes_;  // each member's route, at the member's position
  routes.clear();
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
