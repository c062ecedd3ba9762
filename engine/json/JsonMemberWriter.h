#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/Json.h"

namespace engine {

// The counterpart of JsonMemberReader: the same calls write each field as a member of an
// object, in call order, so one list of members serves both reading and writing. Bounds are
// the reader's business: a field is written as it is.
class JsonMemberWriter {
 public:
  void Int(std::string_view name, const int& field, int, int) { object_[std::string(name)] = field; }
  void Float(std::string_view name, const float& field, float, float) {
    object_[std::string(name)] = FloatForJson(field);
  }
  void Bool(std::string_view name, const bool& field) { object_[std::string(name)] = field; }
  void String(std::string_view name, const std::string& field) { object_[std::string(name)] = field; }
  void Mask(std::string_view name, const std::uint32_t& field) { object_[std::string(name)] = field; }
  template <typename E, std::size_t N>
  void Enum(std::string_view name, const E& field, const std::array<E, N>&, const char* (*nameOf)(E)) {
    object_[std::string(name)] = nameOf(field);
  }
  // Members that have no place in a file are not written.
  void Excluded(std::string_view, std::string_view) {}

  const nlohmann::ordered_json& Result() const { return object_; }

 private:
  nlohmann::ordered_json object_ = nlohmann::ordered_json::object();
};

}  // namespace engine
