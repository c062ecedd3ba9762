#pragma once
#include <nlohmann/json.hpp>

namespace scene {

// The state of the kit's demo scene for the driver's state object (its `kit` member), or
// null when the kit scene is not the one running: the runner (position, world Euler
// angles, lane, distance on its path, whether it has a path and ground), the character and
// the crates (state, screen point, and every body's node name, position and whether it
// sleeps), the turning post (its turn and its flag's world turn), the camera rig's position
// and the money sample's actions.
nlohmann::ordered_json KitState();

}  // namespace scene
