#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/path/PathCreator.h"
#include "game/core/Operator.h"
#include "game/data/UpgradeTypes.h"
#include "game/data/WeldSystemDataSO.h"
#include "game/weld/WeldSystemSaveData.h"

class Route;
class Upgrade;
class Welder;

// Owns the weld system: builds the routes stacked around the boiler from the two route
// templates, keeps the registry of welders in play, answers purchases (welder, route,
// merge), hands a welder that finished a path on to the next route's path, and keeps the
// saved layout in step with every change. After every change it announces whether a route
// has room and a merge is possible, and how many welders there are against the capacity.
class WeldSystemController : public Operator {
 public:
  // Set by the scene; taken from DataManager at creation when the scene sets none.
  std::shared_ptr<const WeldSystemDataSO> weldSystemData;
  // Parent of every route.
  engine::Ref<engine::Node> routesHolder;
  // The most routes play can build (the base route and every AddRoute purchase), set by the
  // scene from the AddRoute button; a stored layout that names more is brought down to it.
  int maxRouteCount = WeldSystemSaveData::kMaxRouteCount;

  // Number of welders in the registry.
  int GetActiveWelderCount() const;
  // Number of distinct merge levels among the registered welders (0 when there is none).
  int GetWelderPerMergeCount() const;
  // The saved welder count of each merge level, entry i for level i + 1.
  const std::vector<std::int32_t>& GetActiveWeldLevelCountsDataList() const;
  // Number of routes × routeWelderCapacity.
  int CalculateWelderCapacityCount() const;
  // True when some route is not full.
  bool CheckAnyRouteHaveCapacity() const;
  // The first route, in route order, that is not full; null when all are.
  Route* GetFirstProperRouteForWelderCreation() const;

  // A welder of the merge level on the first route with room; nothing when all are full.
  void CreateNewWelder(int _mergeLevel, bool _canSaveToData);

  // Merging (WeldSystemMerging.cpp). True exactly when HandleMerging would merge now: some
  // level below maxMergeLevel has mergeConditionCount welders.
  bool CheckMergeConditionIsMet() const;
  // Merges the first mergeConditionCount welders, in registry order, of the lowest level
  // that has that many into one welder of the next level; at most one merge per call.
  void HandleMerging();
  // The merged welder, on the given route; a warning when the route is missing or full.
  void CreateNewWelder(int _mergeLevel, bool _canSaveToData, Route* _route);

  // Routes in creation order (a route's place is its path index) and the registry.
  const std::vector<engine::Ref<Route>>& GetActiveRoutes() const { return activeRoutes; }
  const std::vector<engine::Ref<Welder>>& GetActiveWelders() const { return activeWelders; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Register(bool _isActive) override;

 private:
  bool HasData() const { return weldSystemData != nullptr; }

  void InitRouteAndWeldersFromSaveData();
  void BoundRouteCount();
  void InitWelders();
  // How a route is made, by name at the call: whether the tuning's welder-with-every-route is
  // overruled, whether the route (and a welder made with it) is saved, whether it is the base
  // route, and whether it gets a welder whatever the tuning says.
  struct RouteSettings {
    bool _isInterruptSpawnWithWelder = false;
    bool _canSaveToData = false;
    bool _isInitRoute = false;
    bool _isForceSpawnWithWelder = false;
  };
  void CreateNewRoute(const RouteSettings& settings);
  float RouteHeight(int _routeIndex) const;

  void AddWelderToList(Welder* _welder, bool _canSaveToData);
  void RemoveWelderFromList(Welder* _welder);
  bool IsRegistered(const Welder* _welder) const;
  // OnWeldSystemUpdated, then OnSendActiveWelderCapacityInfo.
  void AnnounceWeldSystemState() const;
  void AnnounceWeldSystemUpdated() const;

  // The next route's path after path index p, with its index; null when there is none.
  engine::PathCreator* GetNextRoutePath(int _pathIndex, int& _nextIndex) const;
  // The registry sorted by merge level, equal levels in registry order. Valid until the
  // next call.
  const std::vector<Welder*>& SortedWelders() const;
  // The welders a merge would take now; empty when no level has enough. Valid until the
  // next call.
  const std::vector<Welder*>& FindMergeGroup() const;
  // Room in the registry and the merge lists for every welder the routes can hold, so that
  // a new welder or a merge finds their storage ready.
  void ReserveForCapacity(int welders);

  void OnWelderCreated(const Payload& _parameters);
  void OnWelderRemoved(const Payload& _parameters);
  void OnSomethingUpgrade(UpgradeTypes _upgradeType, Upgrade* _upgrade);
  void OnDebugWelderCreation(const Payload& _parameters);
  void OnWelderFinishedPath(const Payload& _parameters);

  std::vector<engine::Ref<Route>> activeRoutes;
  std::vector<engine::Ref<Welder>> activeWelders;
  WeldSystemSaveData weldSystemSaveData;
  // The storage of the merge lists, kept between calls: the state after every change asks
  // for a merge group.
  mutable std::vector<Welder*> sortedWelders_;
  mutable std::vector<Welder*> mergeGroup_;
  std::vector<Welder*> merging_;
  std::vector<Route*> mergingRoutes_;
};
