/*
 * Keeps a table of layer names per engine and translates between names, indices and masks; the
 * static calls look up the current engine's table each time.
 */
#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"

namespace engine {
namespace {

Layers& Table() { return Engine::Current().Service<Layers>(); }

bool InRange(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

Layers::Layers(Engine&) { names_[0] = "Default"; }

void Layers::SetName(int layer, std::string name) {
  if (InRange(layer)) Table().names_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& Layers::LayerToName(int layer) {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  return InRange(layer) ? Table().names_[static_cast<std::size_t>(layer)] : kNone;
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Table().names_;
  for (int i = 0; i < kCount; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (const std::string_view name : names) mask |= Of(Layers::NameToLayer(name));
  return mask;
}

}  // namespace engine
