/*
 * Blends two materials into this one, colours first and then floats in two passes, one for each
 * source.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

void Material::Lerp(const Material& a, const Material& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  color_ = glm::mix(a.color_, b.color_, t);
  emission_ = glm::mix(a.emission_, b.emission_, t);
  for (const auto& [property, from] : a.floats_) {
    auto other = b.floats_.find(property);
    // From 2 to 6 at t = 0.25 gives 2 + 4 * 0.25 = 3.
    floats_[property] = other == b.floats_.end() ? from : from + (other->second - from) * t;
  }
  for (const auto& [property, to] : b.floats_) {
    if (!a.HasFloat(property)) floats_[property] = to;
  }
}

}  // namespace engine
