#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Strict reader of a JSON object into fields, member by member. Each call names one member
// and the field it goes to: an absent member leaves the field as it was; a member of the
// wrong type, or a number outside the call's bounds, is a fault and leaves the field as it
// was. Finish then reports every member of the object that no call named. Every message
// starts with the source (a file path) and names the member, the rule and the value found.
class JsonMemberReader {
 public:
  JsonMemberReader(const nlohmann::ordered_json& object, std::string source);

  // An integer from `min` to `max`, both included; 3.0 or "3" are faults.
  void Int(std::string_view name, int& field, int min, int max);
  // Any number from `min` to `max`, both included, compared once it is the float the field
  // will hold (so that 0.7 is within a bound of 0.7f).
  void Float(std::string_view name, float& field, float min, float max);
  void Bool(std::string_view name, bool& field);
  void String(std::string_view name, std::string& field);
  // A 32-bit mask written as an integer from 0 to 4294967295.
  void Mask(std::string_view name, std::uint32_t& field);
  // An enumerator written as its name; `values` lists the allowed ones, `nameOf` spells them.
  template <typename E, std::size_t N>
  void Enum(std::string_view name, E& field, const std::array<E, N>& values, const char* (*nameOf)(E)) {
    std::array<std::string_view, N> names;
    for (std::size_t i = 0; i < N; ++i) names[i] = nameOf(values[i]);
    std::size_t index = 0;
    if (Choice(name, names, index)) field = values[index];
  }
  // A member that has no place in the source: finding it is a fault whose message gives `reason`.
  void Excluded(std::string_view name, std::string_view reason);

  // True when no fault was found; otherwise `error` holds one line per fault.
  bool Finish(std::string& error) const;

 private:
  // The member's value, or null when absent. Marks the member as named either way.
  const nlohmann::ordered_json* Find(std::string_view name);
  bool Choice(std::string_view name, std::span<const std::string_view> names, std::size_t& index);
  void Fault(std::string_view name, std::string_view rule, const nlohmann::ordered_json& found);

  const nlohmann::ordered_json& object_;
  std::string source_;
  std::vector<std::string> named_;
  std::vector<std::pair<std::string, std::string>> excluded_;
  std::vector<std::string> faults_;
};

}  // namespace engine
