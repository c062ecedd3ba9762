#include "game/economy/MoneyManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/core/Template.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/LookTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/AbbreviationUtility.h"
#include "game/data/StoredValues.h"
#include "game/economy/CoinBurst.h"

namespace {

constexpr const char* kMoneyKey = "MONEY";
constexpr float kDebugAmount = 1000.0f;
constexpr float kDebugAmount100M = 100000000.0f;
constexpr float kFlyingDelay = 1.0f;
constexpr float kCounterDuration = 0.2f;
constexpr float kApproachDuration = 1.0f;
constexpr float kLeaveDuration = 0.5f;
const engine::Vector2 kApproachOffset{-200.0f, -200.0f};
constexpr float kLeaveSideways = 500.0f;
// Coins of a burst: this many for the smallest gain, two more for each tenfold of it.
constexpr int kFewestCoins = 6;
constexpr float kCoinsPerTenfold = 2.0f;

// The anchored position at which the element would sit on the target: the world offset
// between them as a vector of the element's local space (its rotation and scale apply).
engine::Vector2 AnchoredPositionOver(const engine::ui::RectTransform& element, const engine::ui::RectTransform& target) {
  const engine::Vector3 offset = target.node().position() - element.node().position();
  const engine::Vector4 local = element.node().worldToLocalMatrix() * engine::Vector4(offset, 0.0f);
  return element.anchoredPosition() + engine::Vector2(local);
}

}  // namespace

const int MoneyManager::Play = engine::Animator::StringToHash("play");

void MoneyManager::OnCreate() {
  _targetCamera = engine::Camera::main();
  if (coinBurst) {
    engine::Ref<MoneyManager> self(this);
    coinBurst->onCoinArrived = [self] {
      if (self) self->PunchCounter();
    };
  }
  Initialize();
}

void MoneyManager::Initialize() {
  _currentMoney =
      StoredValues::LoadFloat(engine::SaveStore::Current(), kMoneyKey, 0.0f, 0.0f, StoredValues::kMaxMoney);
  ShowAmount(_currentMoney);
}

void MoneyManager::OnMoneyAction(engine::Vector3 initialPosition, float amount, bool shouldUIAnimate,
                                 bool isUIElement) {
  if (amount < 0.0f && SpendableMoney() < std::fabs(amount)) return;
  if (shouldUIAnimate) SendFlyingElement(initialPosition, amount, isUIElement);
  ++_pendingCount;
  _pendingAmount += amount;
  if (amount < 0.0f) _pendingSpend -= amount;
  // Stored at once, with every change still on its way: the write belongs to the action
  // that asked for it (a purchase writes its level, its cost and its layout together).
  StoreBalance();
  // The change lands later, onto the balance of that moment, so changes made in one frame add up.
  engine::Tweens::DelayedCall(shouldUIAnimate ? kFlyingDelay : 0.0f, [this, amount] { LandChange(amount); }, true)
      .SetLink(*this);
}

int MoneyManager::CoinsFor(float amount) {
  if (!(amount > 1.0f)) return kFewestCoins;
  const float more = kCoinsPerTenfold * std::log10(amount);
  return std::min(kFewestCoins + static_cast<int>(more), CoinBurst::kMostPerBurst);
}

void MoneyManager::BurstCoins(const engine::Vector3& from, float amount) {
  if (!coinBurst || !canvas || !_targetCamera || !(amount > 0.0f)) return;
  const engine::Vector3 screen = _targetCamera->WorldToScreenPoint(from);
  if (screen.z <= 0.0f) return;  // behind the camera
  coinBurst->Play(CanvasPointOf(from, false), CoinsFor(amount));
}

// Every landing coin starts the bump again from the panel's resting size.
void MoneyManager::PunchCounter() {
  if (!panel) return;
  _counterPunch.Kill(false);
  const engine::Vector3 bump(kCounterPunch, kCounterPunch, 0.0f);
  _counterPunch = engine::TweenPunchScale(panel->node(), engine::Vector3(1.0f), bump, kCounterPunchDuration);
}

void MoneyManager::AddMoney() { OnMoneyAction(engine::Vector3(0.0f), kDebugAmount, false, false); }

void MoneyManager::AddMoney100M() { OnMoneyAction(engine::Vector3(0.0f), kDebugAmount100M, false, false); }

void MoneyManager::SendFlyingElement(const engine::Vector3& initialPosition, float amount, bool isUIElement) {
  const engine::Template& flyingTemplate = amount > 0.0f ? earnMoneyTemplate : loseMoneyTemplate;
  if (!flyingTemplate || !canvas || !panel || !_targetCamera) {
    engine::Log::Warning("MoneyManager needs its templates, canvas, panel and camera for a flying element");
    return;
  }
  engine::Node& element = engine::Instantiate(flyingTemplate, canvas->node());
  const auto labels = element.GetComponentsInChildren<engine::ui::RichTextLabel>(true);
  if (!labels.empty()) labels.front()->SetText(std::to_string(std::llround(amount)));
  auto* rect = element.GetComponent<engine::ui::RectTransform>();
  if (!rect) {
    engine::Log::Warning("MoneyManager's flying element has no RectTransform");
    engine::Destroy(element);
    return;
  }
  rect->SetAnchoredPosition(CanvasPointOf(initialPosition, isUIElement));

  const engine::Vector2 onPanel = AnchoredPositionOver(*rect, *panel);
  const float sideways = onPanel.x >= 0.0f ? kLeaveSideways : -kLeaveSideways;
  const engine::Vector2 away(onPanel.x + sideways, onPanel.y + kApproachOffset.y);
  engine::Ref<engine::ui::RectTransform> flying(rect);
  MoneyManager* self = this;
  engine::TweenAnchoredPosition(*rect, onPanel + kApproachOffset, kApproachDuration)
      .SetLink(*this)
      .OnComplete([flying, away, self] {
        if (!flying) return;
        engine::TweenAnchoredPosition(*flying, away, kLeaveDuration).SetLink(*self).OnComplete([flying] {
          if (flying) engine::Destroy(flying->node());
        });
      });
}

// The world point on the screen, then in the canvas; a point of the user interface is
// traced back through the camera.
engine::Vector2 MoneyManager::CanvasPointOf(const engine::Vector3& worldPoint, bool isUIElement) const {
  const engine::Vector2 screenPoint(_targetCamera->WorldToScreenPoint(worldPoint));
  engine::Vector2 local(0.0f);
  engine::ui::ScreenPointToLocalPointInRectangle(*canvas, screenPoint, isUIElement ? _targetCamera.get() : nullptr,
                                                 local);
  return local;
}

void MoneyManager::LandChange(float amount) {
  if (--_pendingCount == 0) {
    _pendingAmount = _pendingSpend = 0.0f;
  } else {
    _pendingAmount -= amount;
    if (amount < 0.0f) _pendingSpend += amount;
  }
  UpdateMoney(_currentMoney, _currentMoney + amount, true);
  if (animator) animator->SetTrigger(Play);
}

void MoneyManager::UpdateMoney(float current, float target, bool shouldAnimate) {
  if (!shouldAnimate) {
    SetMoneyAmount(target);
    ShowAmount(target);
    return;
  }
  _moneyAnimation.Kill(false);
  SetMoneyAmount(target);
  _moneyAnimation = engine::Tweens::Value(current, target, kCounterDuration, [this](float shown) { ShowAmount(shown); })
                        .SetEase(engine::Ease::Linear)
                        .SetLink(*this);
}

void MoneyManager::SetMoneyAmount(float amount) {
  _currentMoney = amount;
  StoreBalance();
  OnMoneyChanged.Raise();
}

void MoneyManager::StoreBalance() {
  const float balance = _currentMoney + _pendingAmount;
  if (_storedMoney == balance) return;
  engine::SaveStore::Current().SetFloat(kMoneyKey, balance);
  _storedMoney = balance;
}

// Money is shown truncated to whole units, in the short notation.
void MoneyManager::ShowAmount(float amount) {
  if (value) value->SetText(VornUtils::AbbreviationUtility::GetAbreviation(static_cast<long long>(amount), false));
}
