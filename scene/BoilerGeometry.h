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
// Cracks spawn from this height up (their holder's origin): within the first route's reach,
// as its welders' cast (0.3 round, the scene's weld record) meets a crack whose collider
// reaches 0.45 from its middle, so 0.25 to 1.75 up. A crack on the floor seam would be out
// of every welder's reach and leak for ever.
inline constexpr float kCracksFloor = 0.3f;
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

// Routes stack up the tank's wall as they are bought (the scene's tuning keeps all eleven
// below the brim); a tuning that stacks them higher has the camera ease up and back to keep
// the highest one on screen (CameraFraming).
// A welder's machine reaches this far above its route and this far out from the wall.
inline constexpr float kWelderReachUp = 0.7f;
inline constexpr float kWelderReachOut = 0.85f;
// Welders up to this height need no move: the camera above frames them with the tank.
inline constexpr float kFramedWithoutMove = kBoilerHeight - 0.5f;
// Once it moves, the camera keeps the front welders between these heights on a portrait
// screen, as fractions of its height from the top: the lowest route's welders just above
// the upgrade panel, the highest route's just below the money panel.
inline constexpr float kFramedBottom = 760.0f / 960.0f;
inline constexpr float kFramedTop = 92.0f / 960.0f;
// The route's welders at the front lowest and highest, where the camera frames them.
inline constexpr float kLowestWelder = kRoutesHeight - 0.7f;

// The boiler room around the tank (Backdrop): the floor's top at the tank's floor, the back
// wall this far behind the tank's axis, both wide and tall enough to fill the screen of the
// farthest framing.
inline constexpr float kWallZ = 9.0f;
inline constexpr float kRoomHalfWidth = 24.0f;
inline constexpr float kRoomHeight = 42.0f;
inline constexpr float kFloorFront = -24.0f;
// The pipe that feeds the tank runs over it, above the scene's highest route (and between
// two routes' heights, 10 and 12 above the floor, with a new record's stacking), and pours
// out of a spout just above the brim.
inline constexpr float kFeedPipeHeight = kBoilerHeight + 1.05f;

}  // namespace scene::geometry
