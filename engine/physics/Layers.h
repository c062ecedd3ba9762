#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/EngineService.h"

namespace engine {

// The names of the 32 node layers, one table per engine. Layer 0 is "Default"; the others
// start unnamed until the scene names them.
class Layers : public EngineService {
 public:
  static constexpr int kCount = 32;

  explicit Layers(Engine&);

  // Shortcuts to the current engine's table. An index outside 0..31 is ignored by SetName
  // and reads as an empty name.
  static void SetName(int layer, std::string name);
  static const std::string& LayerToName(int layer);
  // The layer of that name, or -1 for an empty or unknown name.
  static int NameToLayer(std::string_view name);

 private:
  std::array<std::string, kCount> names_;
};

// 32-bit masks of layers: bit i stands for layer i.
struct LayerMask {
  static constexpr std::uint32_t kNothing = 0u;
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

  static constexpr std::uint32_t Of(int layer) { return (layer >= 0 && layer < Layers::kCount) ? 1u << layer : 0u; }
  // The mask of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
