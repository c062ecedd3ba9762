#include "engine/json/Json.h"

#include <charconv>
#include <fstream>

namespace engine {

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot open the file";
    return false;
  }
  try {
    out = nlohmann::json::parse(file);
  } catch (const nlohmann::json::parse_error& e) {
    error = path + ": " + e.what();
    return false;
  }
  return true;
}

double FloatForJson(float value) {
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double result = value;
  std::from_chars(text, written.ptr, result);
  return result;
}

}  // namespace engine
