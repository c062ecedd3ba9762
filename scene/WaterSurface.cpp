#include "scene/WaterSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Trig.h"

namespace scene {
namespace {
constexpr int kFill = 0, kSwellCos = 1, kSwellSin = 2;
// The swell is full from this fill weight up (of 100).
constexpr float kFullSwellFrom = 4.0f;
}  // namespace

void WaterSurface::OnStart() {
  // Both weights set now, so the renderer's list of them is as long as it gets.
  if (water && water->blendShapeCount() > kSwellSin) {
    water->SetBlendShapeWeight(kSwellSin, 0.0f);
    water->SetBlendShapeWeight(kSwellCos, 0.0f);
  }
}

void WaterSurface::OnUpdate() {
  if (!water || water->blendShapeCount() <= kSwellSin) return;
  phase_ = std::fmod(phase_ + kTurnSpeed * engine::Time::unscaledDeltaTime(), 2.0f * engine::math::kPi);
  const float strength = 100.0f * std::clamp(water->GetBlendShapeWeight(kFill) / kFullSwellFrom, 0.0f, 1.0f);
  water->SetBlendShapeWeight(kSwellCos, strength * engine::math::Cos(phase_));
  water->SetBlendShapeWeight(kSwellSin, strength * engine::math::Sin(phase_));
}

}  // namespace scene
