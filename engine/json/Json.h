#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads and parses a whole JSON file. On failure `error` names the path and says why
// (the file cannot be opened, or the parser's own message with its position).
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

// A float as the double with the same shortest decimal spelling (0.15f becomes 0.15, not
// 0.15000000596...), so that written JSON reads as a person typed it.
double FloatForJson(float value);

}  // namespace engine
