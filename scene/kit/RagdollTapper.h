#pragma once
#include "engine/core/Component.h"

namespace scene::kit {

// Opens, with force, the ragdoll a finger lands on: each touch that begins is cast from the
// main camera into the scene, and a hit on a part of a ragdoll handler (the collider's
// node or a parent carries it) opens that handler toward the point hit.
class RagdollTapper : public engine::Component {
 public:
  int opened() const { return opened_; }

 protected:
  void OnUpdate() override;

 private:
  int opened_ = 0;
};

}  // namespace scene::kit
