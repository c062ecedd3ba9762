#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class RectTransform;
}

// Coins flying from where money is earned to the money counter: a burst of gold coins that
// fan out from the point, each on an arc of its own, one shortly after another, growing as
// they lift off and shrinking into the counter. Only a look: the money itself is credited
// as it always is (MoneyManager).
//
// The node is a rectangle over the whole canvas, its pivot at the canvas centre, so a
// canvas point is a point of its own space. The coins are made once, when the burst is
// made (`coinCount` of `coinTemplate`, a rectangle with a picture, inactive under this
// node); a burst takes the coins that rest, and when every coin is flying, the ones that
// left first. A burst allocates nothing.
class CoinBurst : public engine::Component {
 public:
  // Set in the scene.
  engine::Template coinTemplate;
  int coinCount = 32;
  // Where the coins go.
  engine::Ref<engine::ui::RectTransform> target;
  // Called once for every coin that reaches the target.
  std::function<void()> onCoinArrived;

  static constexpr int kMostPerBurst = 14;
  static constexpr float kFlightDuration = 0.8f;
  static constexpr float kStagger = 0.035f;

  // Sends `coins` coins (1 to kMostPerBurst) from a canvas point to the target.
  void Play(const engine::Vector2& from, int coins);
  // Coins in the air now.
  int flyingCount() const;
  // The coins, made at creation.
  const std::vector<engine::Ref<engine::ui::RectTransform>>& coins() const { return coins_; }

 protected:
  void OnCreate() override;

 private:
  // One coin's way: a cubic curve from the start, out along its fan direction, round and
  // into the target, run on a linear clock (the curve itself is fast out, slow at the turn
  // and fast again into the target).
  struct Flight {
    engine::Vector2 start{0.0f}, out{0.0f}, in{0.0f}, end{0.0f};
    engine::TweenHandle tween;
  };
  engine::Vector2 TargetPoint() const;
  void Launch(std::size_t coin, const engine::Vector2& from, int order);
  void Place(std::size_t coin, float t);
  void Land(std::size_t coin);

  std::vector<engine::Ref<engine::ui::RectTransform>> coins_;
  std::vector<Flight> flights_;
  std::size_t next_ = 0;
};
