#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

class WeldSystemController;

namespace scene {

// Where the camera stands to frame the tank with welders up to `highestWelder` (the top of
// the highest route's machines, in world units): the scene's own pose while they stand no
// higher than the tank, else up (and back, once rising is not enough), at the same pitch,
// far enough that the lowest and the highest route's front welders sit between the two
// panels: never nearer than the scene's pose, and the farther, the higher the welders. The vertical field of view
// fixes the framing on every screen shape; wider screens only show more at the sides.
engine::Vector3 FramedCameraPosition(float highestWelder, float fieldOfViewDegrees);

// The top of the highest route's welders in play; the lowest route's when there is none.
float HighestWelder(const WeldSystemController& weldSystem);

// On the virtual camera's node: moves it to the framing of the routes in play, easing there
// as routes are added (a cut on the first frame, so a saved game opens framed). The weld
// system is the scene's unless one is set. Looks only: nothing of the game reads where the
// camera stands, except what a tap at a screen point hits.
class CameraFraming : public engine::Component {
 public:
  engine::Ref<WeldSystemController> weldSystem;
  float fieldOfView = 60.0f;
  // The share of the way left that is covered in a second.
  static constexpr float kEaseRate = 2.5f;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  bool framed_ = false;
};

}  // namespace scene
