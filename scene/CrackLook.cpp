#include "scene/CrackLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/boiler/Crack.h"

namespace scene {

CrackLevelLook CrackLookOf(int level) {
  const float step = static_cast<float>(std::clamp(level, 1, kCrackLookLevels) - 1);
  return {1.0f + 0.08f * step, 1.0f + 0.2f * step};
}

CrackClosing CrackClosingOf(float health) {
  const float h = std::clamp(health, 0.0f, 1.0f);
  return {0.8f + 0.2f * h, 0.45f + 0.55f * h, h};
}

// The vertical core and rim have their own materials, made with the crack, for the wipe they
// follow; every rim has its own for its heat. Made now, so that play allocates none.
void CrackLook::OnCreate() {
  if (cores[1]) cores[1]->PrepareInstance();
  for (const auto& rim : rims) {
    if (rim) rim->PrepareInstance();
  }
}

void CrackLook::OnEnable() {
  if (!crack) return;
  opening_ = crack->isVertical;
  const int level = crack->GetCrackLevel();
  level_ = CrackLookOf(level);
  const auto& material = coreMaterials[static_cast<std::size_t>(std::clamp(level, 1, kCrackLookLevels) - 1)];
  for (const auto& core : cores) {
    if (core && material) core->SetSharedMaterial(material);
  }
  // A crack in play again starts whole: its rim shows all of itself until a wipe says not.
  for (const auto& rim : rims) {
    if (rim && rim->hasMaterialInstance()) rim->material().SetFloat(engine::kWipeRevealFloat, kWipedWhole);
  }
  shownHealth_ = Health();
  Show(shownHealth_);
}

float CrackLook::Health() const {
  const float spawnHp = crack->GetSpawnHp();
  return spawnHp > 0.0f ? std::clamp(crack->CurrHp() / spawnHp, 0.0f, 1.0f) : 1.0f;
}

void CrackLook::Show(float health) {
  const CrackClosing closing = CrackClosingOf(health);
  for (const auto& split : splits) {
    if (split) {
      split->SetLocalScale({kLength * level_.length * closing.length, kWidth * level_.width * closing.width, 1.0f});
    }
  }
  if (!rimOpen || !rimClosing) return;
  const engine::Vector4 colour = glm::mix(rimClosing->color(), rimOpen->color(), closing.rimHeat);
  const engine::Vector4 emission = glm::mix(rimClosing->emission(), rimOpen->emission(), closing.rimHeat);
  for (const auto& rim : rims) {
    if (!rim) continue;
    engine::Material& own = rim->material();
    own.SetColor(colour);
    own.SetEmission(emission);
  }
}

void CrackLook::OnLateUpdate() {
  if (!crack) return;
  if (opening_) FollowWipe();
  const float health = Health();
  if (health == shownHealth_) return;
  const float gap = health - shownHealth_;
  const float closed = 1.0f - std::exp(-kFollowRate * engine::Time::deltaTime());
  shownHealth_ = std::fabs(gap) < 0.002f ? health : shownHealth_ + gap * closed;
  Show(shownHealth_);
}

// The vertical split's core and rim show as far as the split does while it opens.
void CrackLook::FollowWipe() {
  if (!crack->crackVerticalMRenderer) return;
  const engine::Material* split = crack->crackVerticalMRenderer->sharedMaterial().get();
  if (!split || !split->HasFloat(engine::kWipeRevealFloat)) return;
  const float wipe = split->GetFloat(engine::kWipeRevealFloat);
  for (const auto& follower : {cores[1], rims[1]}) {
    if (!follower) continue;
    engine::Material& own = follower->material();
    if (own.GetFloat(engine::kWipeRevealFloat) != wipe) own.SetFloat(engine::kWipeRevealFloat, wipe);
  }
  opening_ = wipe > kWipedWhole;
}

}  // namespace scene
