#include "game/economy/CoinBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

// The fan: coin k leaves at k golden angles from straight up, so any number of coins
// spreads evenly, the same way every time (no random draw: the game's stream stays as it is).
constexpr float kGoldenAngle = 2.39996323f;
constexpr float kFanReach = 220.0f;
constexpr float kFanReachStep = 40.0f;
// How far the way bends to the side before it comes down into the target.
constexpr float kSwing = 220.0f;
// The coin's size over its flight: it lifts off small, is biggest early, lands small.
constexpr float kStartScale = 0.55f;
constexpr float kPeakScale = 1.25f;
constexpr float kEndScale = 0.6f;
constexpr float kPeakAt = 0.22f;
constexpr float kDurationStep = 0.04f;

Vector2 Cubic(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, float t) {
  const float u = 1.0f - t;
  return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

float ScaleAt(float t) {
  if (t < kPeakAt) return kStartScale + (kPeakScale - kStartScale) * (t / kPeakAt);
  return kPeakScale + (kEndScale - kPeakScale) * ((t - kPeakAt) / (1.0f - kPeakAt));
}

}  // namespace

void CoinBurst::OnCreate() {
  if (!coinTemplate) {
    engine::Log::Warning("CoinBurst on '" + node().name() + "' has no coin template; no coin flies");
    return;
  }
  const auto count = static_cast<std::size_t>(std::max(coinCount, 0));
  coins_.reserve(count);
  flights_.resize(count);
  node().ReserveChildren(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Made idle, as a pool makes its stock: a coin is shown only while it flies.
    engine::Node& coin = engine::InstantiateInactive(coinTemplate, node());
    auto* rect = coin.GetComponent<engine::ui::RectTransform>();
    if (!rect) {
      engine::Log::Warning("CoinBurst's coin template makes no RectTransform; no coin flies");
      engine::Destroy(coin);
      coins_.clear();
      return;
    }
    coins_.emplace_back(rect);
  }
}

int CoinBurst::flyingCount() const {
  return static_cast<int>(std::count_if(flights_.begin(), flights_.end(),
                                        [](const Flight& flight) { return flight.tween.IsActive(); }));
}

Vector2 CoinBurst::TargetPoint() const {
  if (!target) return Vector2(0.0f);
  return Vector2(node().InverseTransformPoint(target->node().position()));
}

void CoinBurst::Play(const Vector2& from, int coins) {
  if (coins_.empty()) return;
  const int count = std::clamp(coins, 1, std::min(kMostPerBurst, static_cast<int>(coins_.size())));
  for (int k = 0; k < count; ++k) {
    Launch(next_, from, k);
    next_ = (next_ + 1) % coins_.size();
  }
}

void CoinBurst::Launch(std::size_t coin, const Vector2& from, int order) {
  Flight& flight = flights_[coin];
  flight.tween.Kill(false);  // the coin that left first is taken again
  const engine::Ref<engine::ui::RectTransform>& rect = coins_[coin];
  if (!rect) return;

  const float angle = kGoldenAngle * static_cast<float>(order);
  const Vector2 fan(std::sin(angle), std::cos(angle));
  const float reach = kFanReach + kFanReachStep * static_cast<float>(order % 3);
  flight.start = from;
  flight.end = TargetPoint();
  flight.out = from + fan * reach;
  // Alternate coins swing in from either side, from below the target.
  const float side = (order % 2 == 0) ? 1.0f : -1.0f;
  flight.in = flight.end + Vector2(side * kSwing, -kSwing);

  Place(coin, 0.0f);
  rect->node().SetActive(true);
  const float delay = kStagger * static_cast<float>(order);
  // Slightly different times, so that the coins do not land as one.
  const float duration = kFlightDuration + kDurationStep * static_cast<float>(order % 4);
  flight.tween = engine::Tweens::Value(0.0f, 1.0f, duration, [this, coin](float t) { Place(coin, t); })
                     .SetEase(engine::Ease::Linear)
                     .SetDelay(delay)
                     .SetLink(*this)
                     .OnComplete([this, coin] { Land(coin); });
}

void CoinBurst::Place(std::size_t coin, float t) {
  const engine::Ref<engine::ui::RectTransform>& rect = coins_[coin];
  if (!rect) return;
  const Flight& flight = flights_[coin];
  rect->SetAnchoredPosition(Cubic(flight.start, flight.out, flight.in, flight.end, t));
  const float scale = ScaleAt(t);
  rect->node().SetLocalScale({scale, scale, 1.0f});
}

void CoinBurst::Land(std::size_t coin) {
  if (const engine::Ref<engine::ui::RectTransform>& rect = coins_[coin]) rect->node().SetActive(false);
  if (onCoinArrived) onCoinArrived();
}
