#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/core/Operator.h"
#include "game/data/WeldSystemDataSO.h"

namespace engine {
class MeshRenderer;
class SphereCollider;
}

class Crack;

// A pooled weld mark left on a crack where it is welded. It is placed near the hit point,
// pulled into a narrow band along the crack's line, shows the hot look for a moment, then
// blends to the cool look; it stays on the boiler until its crack's removal sends it off,
// and returns to the weld pool a fixed time after that.
class Weld : public Operator {
 public:
  // Wired by the template.
  engine::Ref<engine::Node> contentParent;
  engine::Ref<engine::SphereCollider> mainCollider;
  engine::Ref<engine::MeshRenderer> weldMRenderer;

  // Places the mark under the spawn parent (the crack's weld holder) at the offset and
  // rotation, pulls it into the crack's band, then keeps it there under the holder parent
  // (or its pool node) and wakes it hot.
  virtual void SpawnFromPool(engine::Node& _spawnParent, engine::Vector3 _localOffset, engine::Vector3 _localRot,
                             Crack& _crack, engine::Node* _holderParent);
  // The mark goes back to the pool the record's disable duration from now.
  void TriggerRemove();
  // Parks the mark under the pool node, hot, with its collider off.
  void DisableFromPool(engine::Node& _poolParent);

  bool IsCoolingActive() const { return isCoolingActive; }
  // The last blend fraction: 0 hot, 1 cool.
  float GetCoolingPercent() const { return currCoolingPercent; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool HasData();
  void InitWeld();
  void HandleHeatCooling();
  void TriggerDisable();

  engine::Ref<engine::Node> _transform;
  engine::Ref<engine::Node> poolParent;
  std::shared_ptr<const WeldSystemDataSO> weldSystemData;
  bool isCoolingActive = false;
  float currCoolingTimer = 0.0f;
  float currCoolingPercent = 0.0f;
};
