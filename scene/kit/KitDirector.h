#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MultiplePathGenerator;
class MoveBase;

namespace scene::kit {

// Sets the demo going on its first frame: generates the road, gives every road piece a
// collider on the road layer (what the runner's path detector looks for), and starts the
// runner.
class KitDirector : public engine::Component {
 public:
  engine::Ref<MultiplePathGenerator> road;
  engine::Ref<MoveBase> runner;

 protected:
  void OnStart() override;
};

}  // namespace scene::kit
