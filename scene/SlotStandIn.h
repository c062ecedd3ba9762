#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace scene {

// Keeps a slot's place while what fills it comes and goes: shows `standIn` exactly while
// `occupant` is hidden, checked after every frame's updates (the occupant is shown and hidden
// by others, the Merge button by the upgrade manager), so a frame never shows both or neither.
class SlotStandIn : public engine::Component {
 public:
  engine::Ref<engine::Node> occupant;
  engine::Ref<engine::Node> standIn;

 protected:
  void OnEnable() override { Follow(); }
  void OnLateUpdate() override { Follow(); }

 private:
  void Follow();
};

}  // namespace scene
