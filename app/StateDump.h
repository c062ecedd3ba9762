#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The state object of the running game (the members the driver's contract lists).
nlohmann::ordered_json BuildState(const std::string& label);

// A float as the shortest decimal that reads back as the same float, so that 0.1f dumps
// as 0.1 and not as its double expansion.
double JsonFloat(double value);

}  // namespace app
