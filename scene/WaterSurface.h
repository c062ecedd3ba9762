#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace scene {

// Turns the swell of the water's surface round (the water mesh's shapes 1 and 2, weighted
// cos and sin of the time), less as the tank empties so an empty tank lies still. Looks only.
class WaterSurface : public engine::Component {
 public:
  engine::Ref<engine::SkinnedMeshRenderer> water;
  // Radians a second.
  static constexpr float kTurnSpeed = 1.6f;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  float phase_ = 0.0f;
};

}  // namespace scene
