#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

// The float by which the mesh pass wipes a mesh in along its own x: it shows the mesh from
// its -x end up to -value (0.55 hides a mesh a unit long, -0.55 shows it whole). A vertical
// crack opens upward by it.
inline const std::string kWipeRevealFloat = "_WipeReveal";

// A material: a name, a base colour, an emission colour and named shader floats.
// Renderers hold their own instance, so changing one renderer's material changes no other.
class Material {
 public:
  explicit Material(std::string name = "Material", Vector4 color = Vector4(1.0f)) : name_(std::move(name)), color_(color) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  void AppendToName(std::string_view suffix) { name_ += suffix; }
  // Room for a name of this many characters, so that a later name that fits takes no allocation.
  void ReserveName(std::size_t length) { name_.reserve(length); }
  const Vector4& color() const { return color_; }
  void SetColor(const Vector4& color) { color_ = color; }
  const Vector4& emission() const { return emission_; }
  void SetEmission(const Vector4& emission) { emission_ = emission; }

  bool HasFloat(const std::string& property) const { return floats_.count(property) > 0; }
  float GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
  }
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  const std::map<std::string, float>& floats() const { return floats_; }

  // Takes every colour and float from the blend of a and b at fraction t, clamped to
  // [0, 1]: 0 gives a's values, 1 gives b's. A float that only one of them has is taken
  // from that one alone; floats of this material that neither has are kept, and so is the
  // name.
  void Lerp(const Material& a, const Material& b, float t);

 private:
  std::string name_;
  Vector4 color_;
  Vector4 emission_{0.0f, 0.0f, 0.0f, 1.0f};
  std::map<std::string, float> floats_;
};

}  // namespace engine
