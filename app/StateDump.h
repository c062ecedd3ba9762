#pragma once
#include <string>

#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

class Crack;

namespace app {

// The state object of the running game (the members the driver's contract lists).
nlohmann::ordered_json BuildState(const std::string& label);

// Where a crack shows: its weld holder on the wall, in the world and on the screen.
engine::Vector3 CrackPosition(const Crack& crack);
engine::Vector2 CrackScreenPoint(const Crack& crack);

}  // namespace app
