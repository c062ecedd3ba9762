#pragma once
#include <cstdint>

#include "engine/physics/Layers.h"

// The boiler scene's layers and the masks its tuning uses. The tuning files hold the masks
// as integers: boilerTriggerMask 16 (Water), tapOnCracksMask and weldingMask 256 (Crack).
namespace scene::layers {

inline constexpr int kDefault = 0;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
inline constexpr int kCrack = 8;
inline constexpr int kWeld = 9;
inline constexpr int kWelder = 10;
// The boiler room's looks: no collider lives on it, and no query's mask holds it.
inline constexpr int kBackdrop = 11;

inline constexpr std::uint32_t kWaterMask = engine::LayerMask::Of(kWater);
inline constexpr std::uint32_t kCrackMask = engine::LayerMask::Of(kCrack);

// Names the layers in the current engine's table.
inline void NameLayers() {
  engine::Layers::SetName(kWater, "Water");
  engine::Layers::SetName(kUI, "UI");
  engine::Layers::SetName(kCrack, "Crack");
  engine::Layers::SetName(kWeld, "Weld");
  engine::Layers::SetName(kWelder, "Welder");
  engine::Layers::SetName(kBackdrop, "Backdrop");
}

}  // namespace scene::layers
