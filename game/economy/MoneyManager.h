#pragma once
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Channel.h"
#include "game/core/LazySingleton.h"

class CoinBurst;

namespace engine {
class Animator;
class Camera;
}

namespace engine::ui {
class RectTransform;
class RichTextLabel;
class Sprite;
}

// The player's money: the balance, its save under "MONEY", the money panel's label and the
// animations of a change. Every gain and spend goes through OnMoneyAction; a change lands
// at a delayed call (the next tween update, or after the flying element's first second),
// and OnMoneyChanged is raised once it has. "MONEY" is written at the change itself, with
// every change on its way, inside the store batch of the action that asked for it.
//
// A gain may also send a burst of coins from where it was earned to the panel
// (BurstCoins); every coin that lands bumps the panel (a short punch of its scale). The
// coins are only a look: the money lands as it would without them.
class MoneyManager : public MoneySystem::Scripts::Utilities::Singleton<MoneyManager> {
 public:
  // Set in the scene.
  std::shared_ptr<const engine::ui::Sprite> enableMoneyIcon;
  std::shared_ptr<const engine::ui::Sprite> disableMoneyIcon;
  engine::Template loseMoneyTemplate;  // flying element of a spend: a rect with a rich-text label
  engine::Template earnMoneyTemplate;  // flying element of a gain
  engine::Ref<engine::ui::RectTransform> canvas;
  engine::Ref<engine::ui::RichTextLabel> value;
  engine::Ref<engine::ui::RectTransform> panel;
  engine::Ref<engine::Animator> animator;
  engine::Ref<CoinBurst> coinBurst;  // its onCoinArrived is set to the panel's bump

  static constexpr float kCounterPunch = 0.16f;
  static constexpr float kCounterPunchDuration = 0.25f;

  // The id of the panel animator's trigger "play".
  static const int Play;
  // Raised after every change of the balance, once it is stored.
  static inline Channel<> OnMoneyChanged{"MoneyManager.OnMoneyChanged"};

  // The icon of an upgrade button that can be bought, and of one that cannot.
  const std::shared_ptr<const engine::ui::Sprite>& EnableMoneyIcon() const { return enableMoneyIcon; }
  const std::shared_ptr<const engine::ui::Sprite>& DisableMoneyIcon() const { return disableMoneyIcon; }

  // The balance now; a pending change is not in it yet.
  float currentMoney() const { return _currentMoney; }
  // The balance with every change still on its way, as "MONEY" holds it.
  float moneyWithPending() const { return _currentMoney + _pendingAmount; }
  // Whether the balance covers `requiredMoney` on top of the spends still on their way, so
  // that two purchases in one frame can never take the balance below 0.
  bool HasEnoughBudget(float requiredMoney) const { return requiredMoney <= SpendableMoney(); }

  // Gains (amount > 0) or spends (amount < 0) money at a world point. A spend above the
  // balance less the spends still pending is refused without a trace. shouldUIAnimate sends
  // a flying element from the point to the panel and delays the change by a second;
  // isUIElement says the point belongs to the user interface, so the camera takes part in
  // placing the element.
  void OnMoneyAction(engine::Vector3 initialPosition, float amount, bool shouldUIAnimate, bool isUIElement);

  // Sends coins from a world point to the panel, more for a bigger amount (a reward of a
  // few units a handful, a sale up to CoinBurst::kMostPerBurst).
  void BurstCoins(const engine::Vector3& from, float amount);
  // How many coins a gain of `amount` sends.
  static int CoinsFor(float amount);
  // The panel's bump.
  void PunchCounter();

  // Debug controls: +1000 and +100,000,000 at the world origin, without animation.
  void AddMoney();
  void AddMoney100M();

 protected:
  void OnCreate() override;

 private:
  void Initialize();
  float SpendableMoney() const { return _currentMoney - _pendingSpend; }
  void SendFlyingElement(const engine::Vector3& initialPosition, float amount, bool isUIElement);
  engine::Vector2 CanvasPointOf(const engine::Vector3& worldPoint, bool isUIElement) const;
  void LandChange(float amount);
  void UpdateMoney(float current, float target, bool shouldAnimate);
  void SetMoneyAmount(float amount);
  // "MONEY" holds the balance with every change still on its way, so that a quit or a crash
  // before a change lands neither loses a payment nor gives a purchase away. Written only
  // when that sum differs from what was last written: a change is stored as it is asked
  // for, and its landing, which moves it from pending to the balance, writes nothing more.
  void StoreBalance();
  void ShowAmount(float amount);

  engine::Ref<engine::Camera> _targetCamera;
  engine::TweenHandle _moneyAnimation;
  engine::TweenHandle _counterPunch;
  float _currentMoney = 0.0f;
  // The value last written under "MONEY" by this manager; none before its first write.
  std::optional<float> _storedMoney;
  // Changes asked for and not landed yet: how many, their sum, and the sum of the spends
  // among them (a positive amount).
  int _pendingCount = 0;
  float _pendingAmount = 0.0f;
  float _pendingSpend = 0.0f;
};
