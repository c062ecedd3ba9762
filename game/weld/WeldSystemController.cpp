/*
 * Rebuilds the saved layout at start and then changes it in answer to events. New welders take a
 * round trip: CreateNewWelder asks a route, the route announces OnWelderCreated, and the handler
 * enters the welder in the registry, so the subscriptions in Register must be in place before
 * anything is built. The registry, the routes' own lists and the save data are separate records,
 * and the _canSaveToData flag decides whether an addition reaches the last. Changes to the
 * registry or the routes end in a fresh announcement of room, merge and capacity.
 */
#include "game/weld/WeldSystemController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/store/SaveStore.h"
#include "game/data/DataManager.h"
#include "game/data/StoredValues.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/VibrationManager.h"
#include "game/weld/Route.h"
#include "game/weld/Welder.h"

namespace {
// How a welder reads in the log: its node's name and its type.
std::string WelderText(const Welder& welder) { return welder.node().name() + " (Welder)"; }
}  // namespace

void WeldSystemController::OnCreate() {
  activeRoutes.clear();
  activeWelders.clear();
  if (!weldSystemData) {
    if (DataManager* data = DataManager::Instance()) weldSystemData = data->weldSystemData;
  }
  // Returning here leaves the save data unloaded; the same HasData test keeps the start from
  // building on it.
  if (!HasData()) {
    engine::Log::Warning("The weld system has no weld tuning record; it builds no routes");
    return;
  }
  weldSystemSaveData = WeldSystemSaveData::InitWeldSystemSaveData(weldSystemData->maxMergeLevel);
}

void WeldSystemController::OnStart() { InitRouteAndWeldersFromSaveData(); }

// One flag both subscribes and unsubscribes, so a new handler belongs in this list to be released
// along with the rest.
void WeldSystemController::Register(bool _isActive) {
  EventManager::OnWelderCreated.Set<&WeldSystemController::OnWelderCreated>(_isActive, this);
  EventManager::OnWelderRemoved.Set<&WeldSystemController::OnWelderRemoved>(_isActive, this);
  UpgradeManager::OnSomethingUpgrade.Set<&WeldSystemController::OnSomethingUpgrade>(_isActive, this);
  EventManager::OnDebugWelderCreation.Set<&WeldSystemController::OnDebugWelderCreation>(_isActive, this);
  EventManager::OnWelderFinishedPath.Set<&WeldSystemController::OnWelderFinishedPath>(_isActive, this);
}

// ---- Layout ----

void WeldSystemController::InitRouteAndWeldersFromSaveData() {
  if (!HasData()) return;
  const int routeCount = weldSystemSaveData.routeCount;
  if (routeCount <= 0) {
    // The first route and its welder are one change of the layout: saved together, or a
    // crash between them would give the next start a second free welder.
    const engine::StoreBatch firstLayout(engine::SaveStore::Current());
    CreateNewRoute({._canSaveToData = true, ._isInitRoute = true, ._isForceSpawnWithWelder = true});
    return;
  }
  BoundRouteCount();
  // The routes are made without saving: IncreaseRouteCountOnSaveData would raise the very
  // routeCount this loop runs to. The welder that the tuning may grant is held back too, since
  // InitWelders places the saved ones.
  for (int i = 0; i < weldSystemSaveData.routeCount; ++i) {
    CreateNewRoute({._isInterruptSpawnWithWelder = true, ._isInitRoute = i == 0});
  }
  InitWelders();
}

// More routes than the AddRoute button can ever buy: only a damaged store says so. The
// layout keeps as many as play allows, and the original is kept.
void WeldSystemController::BoundRouteCount() {
  if (weldSystemSaveData.routeCount <= maxRouteCount) return;
  // The original has to be kept before SaveWeldSystemData stores the reduced count.
  const std::string backup =
      StoredValues::KeepOriginal(engine::SaveStore::Current(), WeldSystemSaveData::kStoreKey);
  engine::Log::Warning(std::string("Stored \"") + WeldSystemSaveData::kStoreKey + "\" holds " +
                       std::to_string(weldSystemSaveData.routeCount) + " routes, more than the " +
                       std::to_string(maxRouteCount) + " play can build; it reads as " +
                       std::to_string(maxRouteCount) + " and the original is kept under \"" + backup + "\"");
  weldSystemSaveData.routeCount = maxRouteCount;
  weldSystemSaveData.SaveWeldSystemData();
}

void WeldSystemController::InitWelders() {
  // Higher levels first, so they take the first routes. Levels past the highest one (a
  // longer stored list, already reported by the record) build no welder.
  const std::vector<std::int32_t> counts = weldSystemSaveData.welderCounts;
  // With counts {3, 1, 2} and a maxMergeLevel of 2, only the first two entries are built.
  const int levels = std::min(static_cast<int>(counts.size()), weldSystemData->maxMergeLevel);
  // Once every route is full the rest has no place: a damaged count of two billion stops here.
  std::vector<std::int32_t> built(counts.size(), 0);
  for (int i = levels - 1; i >= 0; --i) {
    for (int k = 0; k < counts[static_cast<std::size_t>(i)] && CheckAnyRouteHaveCapacity(); ++k) {
      const std::size_t before = activeWelders.size();
      // Not saved, because the stored counts already include this welder; saving would count it
      // twice.
      CreateNewWelder(i + 1, false);
      // CreateNewWelder reports nothing and the pool may have no welder left, so growth of the
      // registry is the proof that one was made.
      built[static_cast<std::size_t>(i)] += activeWelders.size() > before ? 1 : 0;
    }
  }
  // Entries past the highest level are copied unchanged, so they neither count as a difference
  // below nor get lost if the layout is saved.
  for (std::size_t i = static_cast<std::size_t>(levels); i < counts.size(); ++i) built[i] = counts[i];
  // With counts {5, 2} and room for 6, the two level 2 welders come first and four of level 1
  // follow; built is {4, 2} and differs.
  if (built == counts) return;
  // More welders than the routes hold: only a damaged store says so. The layout becomes what
  // was built, and the original is kept.
  const std::string backup =
      StoredValues::KeepOriginal(engine::SaveStore::Current(), WeldSystemSaveData::kStoreKey);
  engine::Log::Warning(std::string("Stored \"") + WeldSystemSaveData::kStoreKey +
                       "\" holds more welders than its routes hold; the rest are left out and the original is kept "
                       "under \"" + backup + "\"");
  weldSystemSaveData.welderCounts = built;
  weldSystemSaveData.SaveWeldSystemData();
}

float WeldSystemController::RouteHeight(int _routeIndex) const {
  if (_routeIndex <= 0) return 0.0f;
  return weldSystemData->baseRouteOffset + weldSystemData->extraRoutesOffset * static_cast<float>(_routeIndex - 1);
}

void WeldSystemController::CreateNewRoute(const RouteSettings& settings) {
  // Names are bound by position and all four fields are bool, so reordering RouteSettings without
  // this line would still compile and swap their meanings.
  const auto& [_isInterruptSpawnWithWelder, _canSaveToData, _isInitRoute, _isForceSpawnWithWelder] = settings;
  if (!HasData() || !routesHolder) return;
  const engine::Template& routeTemplate =
      _isInitRoute ? weldSystemData->baseRouteTemplate : weldSystemData->extraRouteTemplate;
  if (!routeTemplate) {
    engine::Log::Warning(std::string("The weld system has no ") + (_isInitRoute ? "base" : "extra") +
                         " route template; no route is made");
    return;
  }
  // Taken before the route is added, so it is the new route's index in activeRoutes and also sets
  // its height; the name shows n + 1.
  const int n = static_cast<int>(activeRoutes.size());
  engine::Node& routeNode = engine::Instantiate(routeTemplate, *routesHolder);
  routeNode.SetName(routeNode.name() + " " + std::to_string(n + 1));
  Route* route = routeNode.GetComponent<Route>();
  if (!route) {
    engine::Log::Warning("The route template made " + routeNode.name() + " without a Route; it is not used");
    return;
  }
  // Force wins over everything, the interrupt flag wins over the tuning, and the tuning decides
  // when neither is set.
  const bool withWelder =
      _isForceSpawnWithWelder || (!_isInterruptSpawnWithWelder && weldSystemData->isRoutesSpawnsWithWelder);
  // A welder made here is registered (and announced) before the route joins the list.
  ReserveForCapacity((n + 1) * weldSystemData->routeWelderCapacity);
  route->Initialize(RouteHeight(n), _canSaveToData, n, withWelder, 1);
  activeRoutes.emplace_back(route);
  // A welder made in Initialize was announced while this route was still missing from the
  // capacity: for a first route with room for 8 that read 1 of 0. This second announcement
  // corrects it to 1 of 8.
  AnnounceWeldSystemState();
  if (_canSaveToData) weldSystemSaveData.IncreaseRouteCountOnSaveData();
}

void WeldSystemController::CreateNewWelder(int _mergeLevel, bool _canSaveToData) {
  // The registry is not touched here; the route's OnWelderCreated event brings the welder to
  // AddWelderToList.
  if (Route* route = GetFirstProperRouteForWelderCreation()) route->CreateWelder(_mergeLevel, _canSaveToData);
}

// ---- Registry ----

bool WeldSystemController::IsRegistered(const Welder* _welder) const {
  return std::any_of(activeWelders.begin(), activeWelders.end(),
                     [&](const engine::Ref<Welder>& w) { return w.get() == _welder; });
}

// Called with the total for all routes, so a third route with a capacity of 8 asks for 24. A
// reserve below the present storage changes nothing, and the clamp keeps a negative total from
// becoming a huge size.
void WeldSystemController::ReserveForCapacity(int welders) {
  const auto n = static_cast<std::size_t>(std::max(welders, 0));
  activeWelders.reserve(n);
  for (std::vector<Welder*>* list : {&sortedWelders_, &mergeGroup_, &merging_}) list->reserve(n);
  mergingRoutes_.reserve(n);
}

void WeldSystemController::AddWelderToList(Welder* _welder, bool _canSaveToData) {
  // A welder announced twice is entered and saved once.
  if (!_welder || IsRegistered(_welder)) return;
  activeWelders.emplace_back(_welder);
  AnnounceWeldSystemState();
  if (_canSaveToData) weldSystemSaveData.AddWelderInfoToSaveData(_welder->GetMergeLevel());
}

void WeldSystemController::RemoveWelderFromList(Welder* _welder) {
  // The null test keeps a null argument from matching an entry whose Ref is empty.
  const auto it = std::find_if(activeWelders.begin(), activeWelders.end(),
                               [&](const engine::Ref<Welder>& w) { return _welder && w.get() == _welder; });
  if (it == activeWelders.end()) return;
  // This level picks the saved count to lower, so OnWelderRemoved has to be sent while the welder
  // still has the level it was registered with.
  const int level = _welder->GetMergeLevel();
  activeWelders.erase(it);
  AnnounceWeldSystemState();
  // Unlike an addition, a removal has no save flag: taking a registered welder out goes to the
  // save data in every case. The route's own list is left to Route::RemoveWelderFromList.
  weldSystemSaveData.RemoveWelderInfoFromSaveData(level);
}

void WeldSystemController::AnnounceWeldSystemUpdated() const {
  // Receivers read the payload by position: room on a route first, a possible merge second.
  Anounce(EventManager::OnWeldSystemUpdated, Payload::Of(CheckAnyRouteHaveCapacity(), CheckMergeConditionIsMet()));
}

void WeldSystemController::AnnounceWeldSystemState() const {
  AnnounceWeldSystemUpdated();
  Anounce(EventManager::OnSendActiveWelderCapacityInfo,
          Payload::Of(GetActiveWelderCount(), CalculateWelderCapacityCount()));
}

// ---- Queries ----

int WeldSystemController::GetActiveWelderCount() const { return static_cast<int>(activeWelders.size()); }

// A level counts at its first welder in the registry; a quadratic walk over a few routes'
// welders, with no list to sort.
int WeldSystemController::GetWelderPerMergeCount() const {
  int distinct = 0;
  for (auto it = activeWelders.begin(); it != activeWelders.end(); ++it) {
    if (!*it) continue;
    const int level = (*it)->GetMergeLevel();
    // Looks only at entries before this one: for levels 1, 2, 1, 3 the second 1 is already seen
    // and the result is 3.
    const bool seen = std::any_of(activeWelders.begin(), it, [&](const engine::Ref<Welder>& w) {
      return w && w->GetMergeLevel() == level;
    });
    if (!seen) ++distinct;
  }
  return distinct;
}

const std::vector<std::int32_t>& WeldSystemController::GetActiveWeldLevelCountsDataList() const {
  return weldSystemSaveData.GetActiveWeldLevelCountsDataList();
}

int WeldSystemController::CalculateWelderCapacityCount() const {
  const int capacity = HasData() ? weldSystemData->routeWelderCapacity : 0;
  return static_cast<int>(activeRoutes.size()) * capacity;
}

bool WeldSystemController::CheckAnyRouteHaveCapacity() const {
  return GetFirstProperRouteForWelderCreation() != nullptr;
}

Route* WeldSystemController::GetFirstProperRouteForWelderCreation() const {
  // Earlier routes fill up first, which is what gives the higher levels the first routes in
  // InitWelders.
  for (const auto& route : activeRoutes) {
    if (route && !route->CheckCapacityIsFull()) return route.get();
  }
  return nullptr;
}

// ---- Events ----

void WeldSystemController::OnWelderCreated(const Payload& _parameters) {
  // The slots match what Route::CreateWelder packs: the welder, then its save flag.
  AddWelderToList(_parameters.Get<Welder>(0), _parameters.GetBool(1));
}

void WeldSystemController::OnWelderRemoved(const Payload& _parameters) {
  RemoveWelderFromList(_parameters.Get<Welder>(0));
}

void WeldSystemController::OnDebugWelderCreation(const Payload& _parameters) {
  // Slot 0 holds the merge level; the welder is saved like a bought one.
  CreateNewWelder(_parameters.GetInt(0), true);
}

void WeldSystemController::OnSomethingUpgrade(UpgradeTypes _upgradeType, Upgrade* _upgrade) {
  (void)_upgrade;
  switch (_upgradeType) {
    case UpgradeTypes::AddRoute:
      // With neither the force nor the interrupt flag set, the tuning decides whether a bought
      // route brings a welder.
      CreateNewRoute({._canSaveToData = true});
      break;
    case UpgradeTypes::Merge:
      HandleMerging();
      break;
    case UpgradeTypes::AddWelder:
      CreateNewWelder(1, true);
      break;
    // These two leave the layout alone and only get the vibration that follows the switch.
    case UpgradeTypes::Sell:
    case UpgradeTypes::Income:
      break;
  }
  VibrationManager::SingleImpact(HapticImpact::Medium, false);
}

engine::PathCreator* WeldSystemController::GetNextRoutePath(int _pathIndex, int& _nextIndex) const {
  const int n = static_cast<int>(activeRoutes.size());
  if (n == 0) return nullptr;
  // Wraps from the last route to the first: with three routes, 2 leads to 0. Adding n and taking
  // the remainder again keeps a negative index in range, so -5 gives 2. A lone route is its own
  // successor.
  _nextIndex = ((_pathIndex + 1) % n + n) % n;
  const auto& route = activeRoutes[static_cast<std::size_t>(_nextIndex)];
  return route ? route->GetPath() : nullptr;
}

void WeldSystemController::OnWelderFinishedPath(const Payload& _parameters) {
  Welder* welder = _parameters.Get<Welder>(0);
  if (!welder) return;
  int next = 0;
  // Slot 1 is the index of the path the welder was on, which need not be that of the route that
  // owns it.
  engine::PathCreator* path = GetNextRoutePath(_parameters.GetInt(1), next);
  if (!path) {
    engine::Log::Warning("Couldnt fetch bound path creator for : " + WelderText(*welder));
    return;
  }
  // The distance left over from the finished path goes along, so the spacing worked out by the
  // route carries over to the next path.
  welder->InitPathMovementVariables(path, next, _parameters.GetFloat(2));
}
