#pragma once
#include "engine/math/Math.h"

// Where things sit in the boiler scene, in world units (y up, the camera looks along +z).
namespace scene::geometry {

// The tank: a cylinder on the world origin, floor at y 0, brim at y 10.
inline constexpr float kBoilerRadius = 2.5f;
inline constexpr float kBoilerHeight = 10.0f;
// Welders ride circles a little outside the wall; the first route sits this high.
inline constexpr float kRouteRadius = kBoilerRadius + 0.7f;
inline constexpr float kRoutesHeight = 1.0f;
// The water volume grows from a slab this thick (Y scale 1) to the brim (Y scale 100).
inline constexpr float kWaterSlab = kBoilerHeight / 100.0f;
// A crack's look sits on the wall in front of its node, facing the camera at angle 0.
inline const engine::Vector3 kCrackOnWall{0.0f, 0.0f, -kBoilerRadius};
// The main camera frames the whole tank, and with it the band where cracks spawn (their
// looks from the floor to a unit below the brim), between the money panel and the upgrade
// panel: on a 960-pixel-high portrait screen the crack looks span about 133 to 723 pixels
// from the top, the panels end at 83 and begin at 780 (the canvas's reference fits the
// screen, so on phones narrower than 9:16 the panels are smaller and the band has more room).
inline const engine::Vector3 kCameraPosition{0.0f, 5.0f, -16.5f};
inline const engine::Vector3 kCameraEuler{5.0f, 0.0f, 0.0f};

}  // namespace scene::geometry
