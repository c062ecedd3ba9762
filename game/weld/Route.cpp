/*
 * Sets up one route and fills it with pooled welders. CreateWelder fetches and spawns a welder,
 * spaces it behind or ahead by the leader's distance, lists it and then announces it, and that
 * event is how WeldSystemController learns of it. A welder whose place lies beyond the path's end
 * is passed on through OnWelderFinishedPath. The tuning record is fetched on first need and kept.
 */
#include "game/weld/Route.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/FloatText.h"
#include "engine/text/InlineText.h"
#include "game/data/DataManager.h"
#include "game/pools/WelderPoolManager.h"
#include "game/weld/Welder.h"

bool Route::HasData() {
  if (!weldSystemData) {
    if (DataManager* data = DataManager::Instance()) weldSystemData = data->weldSystemData;
  }
  return weldSystemData != nullptr;
}

void Route::Initialize(float _localYOffset, bool _canSaveToData, int _pathIndex, bool _createWithWelder,
                       int _initWelderMergeLevel) {
  // Dropping the kept record makes HasData fetch it from DataManager again, so a repeated
  // Initialize works with the current one.
  weldSystemData = nullptr;
  // The route's welders never outgrow its capacity: their list is made that size at once.
  if (HasData()) {
    // The clamp matters because a negative capacity cast to size_t would ask reserve for an
    // enormous size.
    const auto capacity = static_cast<std::size_t>(std::max(weldSystemData->routeWelderCapacity, 0));
    activeWelders.reserve(capacity);
    if (welderHolder) welderHolder->ReserveChildren(capacity);
    // A merge group flies to the route's own node: room for it there too.
    const auto group = static_cast<std::size_t>(std::max(weldSystemData->mergeConditionCount, 2));
    node().ReserveChildren(node().childCount() + group);
  }
  node().SetLocalPosition(engine::Vector3(0.0f, _localYOffset, 0.0f));
  // Sampled now, in place, so that the first welder to ride onto the route later takes no
  // allocation for it.
  if (path) path->path();
  currPathIndex = _pathIndex;
  if (_createWithWelder) CreateWelder(_initWelderMergeLevel, _canSaveToData);
}

Welder* Route::CreateWelder(int _currMergeLevel, bool _canSaveToData) {
  WelderPoolManager* pool = WelderPoolManager::Instance();
  if (!pool || !welderHolder) return nullptr;
  Welder* welder = pool->FetchFromPool(_currMergeLevel - 1);
  if (!welder) return nullptr;
  welder->SpawnFromPool(*welderHolder, engine::Vector3(0.0f), engine::Vector3(0.0f), 0.0f, _currMergeLevel, *this,
                        _canSaveToData, welderHolder.get());
  // Must run before the welder joins activeWelders, or the backward search would find the welder
  // itself as its leader.
  ArrangeDistanceTravelledOffset(*welder);
  activeWelders.emplace_back(welder);
  // Sent after listing, so a handler that asks CheckCapacityIsFull already counts this welder.
  Anounce(EventManager::OnWelderCreated, Payload::Of(welder, _canSaveToData));
  return welder;
}

void Route::ArrangeDistanceTravelledOffset(Welder& _welder) {
  if (!HasData()) return;
  // Searching from the back gives the newest match. The path is compared too, because a listed
  // welder may meanwhile ride another route's path.
  const auto ahead = std::find_if(activeWelders.rbegin(), activeWelders.rend(), [&](const engine::Ref<Welder>& w) {
    return w && w->GetMergeLevel() == _welder.GetMergeLevel() && w->GetBoundPath() &&
           w->GetBoundPath() == _welder.GetBoundPath();
  });
  if (ahead == activeWelders.rend()) return;
  const Welder& leader = **ahead;
  const float target = leader.GetCurrentDistanceTravelled() + weldSystemData->welderDistanceOffset;
  _welder.SetCurrentSpeedInfo(leader.currRotateSpeedMultiplier, leader.currRotateSpeedMultiplierTimer);
  if (target <= leader.GetMaxDistanceTravelled()) {
    _welder.SetCurrentFollowProgressInfo(target);
    return;
  }
  // With the leader at 9, an offset of 2 and a path length of 10, the target is 11 and the excess
  // 1; that 1 goes along to the next path.
  const float excess = target - leader.GetMaxDistanceTravelled();
  Anounce(EventManager::OnWelderFinishedPath, Payload::Of(&_welder, _welder.GetBoundPathIndex(), excess));
  engine::Log::Info(engine::InlineText<96>{"Case overflow, _targetDistTravelled : ", engine::ShortestTextInPlace(target),
                                           ", _offsetDiff : ", engine::ShortestTextInPlace(excess)});
}

bool Route::CheckCapacityIsFull() const {
  // Without the tuning record the capacity is 0, so even an empty route counts as full.
  const int capacity = weldSystemData ? weldSystemData->routeWelderCapacity : 0;
  return static_cast<int>(activeWelders.size()) >= capacity;
}

void Route::RemoveWelderFromList(Welder* _welder) {
  const auto it = std::find_if(activeWelders.begin(), activeWelders.end(),
                               [&](const engine::Ref<Welder>& w) { return w.get() == _welder; });
  // Erasing keeps the others in creation order, which the search for the newest leader depends on.
  if (it != activeWelders.end()) activeWelders.erase(it);
}
