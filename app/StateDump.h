#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The state object of the running game (the members the driver's contract lists).
nlohmann::ordered_json BuildState(const std::string& label);

}  // namespace app
