#pragma once
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/path/PathCreator.h"
#include "game/core/Operator.h"
#include "game/data/WeldSystemDataSO.h"

class Welder;

// One closed path around the boiler with the welders it owns. It takes welders from the
// welder pool, spaces a new one a fixed distance ahead of the last welder of its level on
// its own path, counts them against the route capacity and announces each new one.
class Route : public Operator {
 public:
  // Wired by the template: the closed path (moving with the route's node) and the node
  // the route's welders are parented to.
  engine::Ref<engine::PathCreator> path;
  engine::Ref<engine::Node> welderHolder;
  // The route's welders in order of creation, none twice.
  std::vector<engine::Ref<Welder>> activeWelders;

  // Places the route at the height, takes its index and, when asked, creates its first
  // welder of the given merge level.
  void Initialize(float _localYOffset, bool _canSaveToData, int _pathIndex, bool _createWithWelder,
                  int _initWelderMergeLevel);
  engine::PathCreator* GetPath() const { return path.get(); }
  int GetPathIndex() const { return currPathIndex; }
  // A welder of the merge level from the pool, spaced on this route and announced; null
  // (and nothing announced) when the pool has none. The capacity is not checked here.
  Welder* CreateWelder(int _currMergeLevel, bool _canSaveToData);
  // True when the route holds at least routeWelderCapacity welders.
  bool CheckCapacityIsFull() const;
  // Takes the welder off the route's list; nothing when it is not on it.
  void RemoveWelderFromList(Welder* _welder);
  const std::vector<engine::Ref<Welder>>& GetActiveWelders() const { return activeWelders; }

 private:
  bool HasData();
  void ArrangeDistanceTravelledOffset(Welder& _welder);

  std::shared_ptr<const WeldSystemDataSO> weldSystemData;
  int currPathIndex = 0;
};
