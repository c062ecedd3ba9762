#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MultiplePathGenerator;
class MoveBase;

namespace scene::kit {

// Sets the demo going on its first frame: generates the road, gives every road piece a
// collider on the road layer (what the runner's path detector looks for), stands the
// roadside objects beside the first road and starts the runner.
class KitDirector : public engine::Component {
 public:
  // An object stood beside the first road: at `distance` along it and `offset` across from
  // its middle, on the side nearer the world's x = 0 (the line the camera looks along, so
  // that the object is in view whichever way the road bends; a negative offset is on the
  // other side), turned as the road runs there; its height is kept.
  struct Roadside {
    engine::Ref<engine::Node> node;
    float distance = 0.0f;
    float offset = 0.0f;
  };

  engine::Ref<MultiplePathGenerator> road;
  engine::Ref<MoveBase> runner;
  std::vector<Roadside> roadside;

 protected:
  void OnStart() override;

 private:
  void StandBesideRoad();
};

}  // namespace scene::kit
