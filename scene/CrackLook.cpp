/*
 * Sizes a crack's splits and cores by its level when enabled, then copies a vertical split's wipe
 * to its core each late update until the split is whole. The flag opening_ carries that state from
 * OnEnable to OnLateUpdate.
 */
#include "scene/CrackLook.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/boiler/Crack.h"

namespace scene {

CrackLevelLook CrackLookOf(int level) {
  // Level 3 gives step 2: length 1.14, width 1.44, core width 0.55. Levels below 1 look as 1.
  const float step = static_cast<float>(std::clamp(level, 1, kCrackLookLevels) - 1);
  return {1.0f + 0.07f * step, 1.0f + 0.22f * step, 0.35f + 0.1f * step};
}

// The vertical core has its own material, made with the crack, for the wipe it follows.
void CrackLook::OnCreate() {
  if (cores[1]) cores[1]->PrepareInstance();
}

void CrackLook::OnEnable() {
  if (!crack) return;
  opening_ = crack->isVertical;
  const int level = crack->GetCrackLevel();
  const CrackLevelLook look = CrackLookOf(level);
  const auto& material = coreMaterials[static_cast<std::size_t>(std::clamp(level, 1, kCrackLookLevels) - 1)];
  for (std::size_t i = 0; i < splits.size(); ++i) {
    if (splits[i]) splits[i]->SetLocalScale({kLength * look.length, kWidth * look.width, 1.0f});
    if (!cores[i]) continue;
    cores[i]->node().SetLocalScale({1.0f, look.coreWidth, 1.0f});
    if (material) cores[i]->SetSharedMaterial(material);
  }
}

void CrackLook::OnLateUpdate() {
  if (!opening_ || !crack || !cores[1] || !crack->crackVerticalMRenderer) return;
  const engine::Material* split = crack->crackVerticalMRenderer->sharedMaterial().get();
  if (!split || !split->HasFloat(engine::kWipeRevealFloat)) return;
  const float wipe = split->GetFloat(engine::kWipeRevealFloat);
  engine::Material& core = cores[1]->material();
  if (core.GetFloat(engine::kWipeRevealFloat) != wipe) core.SetFloat(engine::kWipeRevealFloat, wipe);
  // The wipe falls as the split opens; the value that reaches the mark is copied before following
  // stops, so the core ends whole too.
  opening_ = wipe > kWipedWhole;
}

}  // namespace scene
