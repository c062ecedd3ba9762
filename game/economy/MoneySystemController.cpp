#include "game/economy/MoneySystemController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/FloatText.h"
#include "game/boiler/Crack.h"
#include "game/core/AbbreviationUtility.h"
#include "game/core/Utils.h"
#include "game/data/DataManager.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SoundTypes.h"
#include "game/flow/VibrationManager.h"
#include "game/pools/TextIndicatorPoolManager.h"
#include "game/weld/WeldSystemController.h"

namespace {

constexpr int kMoneyDecimals = 1;
// From here on a floating value is written in the short notation.
constexpr float kAbbreviateFrom = 999.0f;
// Floating texts of a placed payment sit this far along z, in front of the boiler.
constexpr float kPlacedTextZ = 5.0f;
// Height band above the money spawn point of a text without a place.
constexpr float kRisingTextMinY = 0.15f;
constexpr float kRisingTextMaxY = 0.5f;
// A number written in plain digits has at least this many digits' room before the
// scientific form takes over.
constexpr int kPlainDigits = 7;
// Leading zeros after the point before the scientific form takes over, plus one.
constexpr int kSmallestPlainScale = -3;

// The whole part of a value, held to the 64-bit range.
long long TruncatedToInt64(float value) {
  constexpr float kLimit = 9.2233720368547758e18f;  // 2^63, exact as a float
  if (value >= kLimit) return std::numeric_limits<long long>::max();
  if (value <= -kLimit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(value);
}

// The shortest decimal text that reads back as the same float: plain digits ("16.5",
// "0.0001", "16777216") unless the point would sit more than three zeros into the
// fraction or past seven digits beyond the significant ones, then the scientific form
// ("1E-05", "1.5E+08"). Negative zero keeps its sign; the point is always '.'.
std::string GeneralText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";

  const engine::FloatDigits shortest = engine::ShortestDigits(value);
  const std::string& digits = shortest.digits;
  // Built by appending: concatenating temporaries here trips a false -Wrestrict in GCC 12.
  std::string text = shortest.negative ? "-" : "";
  if (value == 0.0f) return text.append("0");

  const int exponent = shortest.exponent;
  const int count = static_cast<int>(digits.size());
  const int scale = exponent + 1;  // digits before the point
  if (scale > std::max(count, kPlainDigits) || scale < kSmallestPlainScale) {
    text.append(digits, 0, 1);
    if (count > 1) text.append(".").append(digits, 1);
    const int magnitude = std::abs(exponent);
    text.append(exponent < 0 ? "E-" : "E+");
    if (magnitude < 10) text.append("0");
    return text.append(std::to_string(magnitude));
  }
  if (scale <= 0) return text.append("0.").append(static_cast<std::size_t>(-scale), '0').append(digits);
  if (scale >= count) return text.append(digits).append(static_cast<std::size_t>(scale - count), '0');
  const auto point = static_cast<std::size_t>(scale);
  return text.append(digits, 0, point).append(".").append(digits, point);
}

}  // namespace

std::string MoneySystemController::IndicatorText(float _value) {
  if (_value >= kAbbreviateFrom) return VornUtils::AbbreviationUtility::GetAbreviation(TruncatedToInt64(_value), true);
  return GeneralText(_value);
}

void MoneySystemController::Register(bool _isActive) {
  EventManager::OnMoneyIncrement.Set<&MoneySystemController::OnMoneyIncrement>(_isActive, this);
  EventManager::OnCrackRemoved.Set<&MoneySystemController::OnCrackRemoved>(_isActive, this);
  EventManager::OnSendCurrentWaterFillAmount.Set<&MoneySystemController::OnSendCurrentWaterFillAmount>(_isActive, this);
  UpgradeManager::OnSomethingUpgrade.Set<&MoneySystemController::OnSomethingUpgrade>(_isActive, this);
}

void MoneySystemController::OnStart() {
  if (!HasData()) engine::Log::Warning("MoneySystemController has no money record; cracks and the water pay nothing");
  UpdateIncomeMultiplier(true);
}

// The record from DataManager, fetched again while there is none.
bool MoneySystemController::HasData() {
  if (!moneySystemData) {
    if (DataManager* data = DataManager::Instance()) moneySystemData = data->moneySystemData;
  }
  return moneySystemData != nullptr;
}

void MoneySystemController::UpdateIncomeMultiplier(bool _isInit) {
  if (!_isInit) PlayUpgradeVFX();
  UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades) {
    engine::Log::Warning("MoneySystemController found no UpgradeManager; the income multiplier stays at " +
                         GeneralText(currIncomeMultiplier));
    return;
  }
  currIncomeMultiplier = upgrades->GetUpgradeValue(UpgradeTypes::Income, false);
}

void MoneySystemController::PlayUpgradeVFX() {
  if (upgradeVFX) upgradeVFX->Play();
}

// Handlers.

void MoneySystemController::OnMoneyIncrement(const Payload& _parameters) {
  HandleMoneyIncrement(_parameters.GetFloat(0), nullptr);
}

void MoneySystemController::OnCrackRemoved(const Payload& _parameters) {
  const Crack* crack = _parameters.Get<Crack>(0);
  if (!crack || !HasData()) return;
  const MoneySystemDataSO& data = *moneySystemData;
  const int reward = data.moneyOnCrackRemove + data.moneyIncrementOnPerCrackLevel * (crack->GetCrackLevel() - 1);
  HandleMoneyIncrement(static_cast<float>(reward), crack->GetWeldHolder());
}

void MoneySystemController::OnSendCurrentWaterFillAmount(const Payload& _parameters) {
  UpdateSellPrice(_parameters.GetFloat(0));
}

void MoneySystemController::OnSomethingUpgrade(UpgradeTypes _upgradeType, Upgrade* _upgrade) {
  (void)_upgrade;
  PlayUpgradeVFX();
  if (_upgradeType == UpgradeTypes::Income) UpdateIncomeMultiplier(false);
}

// Payments.

void MoneySystemController::HandleMoneyIncrement(float _amount, engine::Node* _spawnPoint) {
  IncreaseMoney(_amount, _spawnPoint);
  VibrationManager::SingleImpact(HapticImpact::Light, false);
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundTypes::OnMoneyIncrement);
}

void MoneySystemController::IncreaseMoney(float _amount, engine::Node* _spawnPoint) {
  const float credited =
      VornUtils::Utils::GetRoundedFloatWithDecimalCount(currIncomeMultiplier * _amount, kMoneyDecimals);
  if (MoneyManager* money = MoneyManager::Instance()) {
    const engine::Vector3 from = moneyVFXSpawnPoint ? moneyVFXSpawnPoint->position() : engine::Vector3(0.0f);
    money->OnMoneyAction(from, credited, false, false);
    // The coins leave from where the money was earned: the crack's place, or above the brim.
    money->BurstCoins(_spawnPoint ? _spawnPoint->position() : from, credited);
  } else {
    engine::Log::Warning("MoneySystemController found no MoneyManager; " + GeneralText(credited) + " is not credited");
  }
  if (_spawnPoint) {
    SpawnTextIndicator(credited, *_spawnPoint);
  } else {
    SpawnTextIndicator(credited);
  }
}

// Floating texts. The pool is asked only when the text has somewhere to go, so that no
// indicator is taken out and left unused.

void MoneySystemController::SpawnTextIndicator(float _value, engine::Node& _spawnPoint) {
  VornUtils::TextIndicatorPoolManager* pool = VornUtils::TextIndicatorPoolManager::Instance();
  VornUtils::TextIndicator* indicator = pool ? pool->FetchFromPool() : nullptr;
  if (!indicator) return;
  const engine::Vector3 at = _spawnPoint.position();
  indicator->SpawnIndicator(IndicatorText(_value), node(), engine::Vector3(at.x, at.y, kPlacedTextZ),
                            VornUtils::TextIndicatorTypes::Normal, 1.0f, false, false);
}

void MoneySystemController::SpawnTextIndicator(float _value) {
  VornUtils::TextIndicatorPoolManager* pool = VornUtils::TextIndicatorPoolManager::Instance();
  if (!pool || !moneyVFXSpawnPoint) return;
  VornUtils::TextIndicator* indicator = pool->FetchFromPool();
  if (!indicator) return;
  const float height = engine::Random::Range(kRisingTextMinY, kRisingTextMaxY);
  indicator->SpawnIndicator(IndicatorText(_value), *moneyVFXSpawnPoint, engine::Vector3(0.0f, height, 0.0f),
                            VornUtils::TextIndicatorTypes::Normal, 1.0f, true, false);
}

// Sell price.

void MoneySystemController::UpdateSellPrice(float _currWaterFillPercent) {
  if (!HasData()) return;
  const int welders = CalculateSumMoneyFromWelders();
  const float fullTank = static_cast<float>(moneySystemData->moneyInitFullTankValue + welders);
  const float price =
      VornUtils::Utils::GetRoundedFloatWithDecimalCount(fullTank * _currWaterFillPercent, kMoneyDecimals);
  Anounce(EventManager::OnSendCurrentSellPrice, Payload::Of(price));
}

int MoneySystemController::CalculateSumMoneyFromWelders() const {
  if (!weldSystemController || !moneySystemData) return 0;
  const std::vector<std::int32_t>& counts = weldSystemController->GetActiveWeldLevelCountsDataList();
  int sum = 0;
  for (std::size_t i = counts.size(); i-- > 0;) {
    const int level = static_cast<int>(i) + 1;
    const int count = counts[i];
    if (level == 1 && count == 1) continue;  // a lone level-1 welder adds nothing
    sum += count * CalculateMoneyIncrementPerWelder(level);
  }
  return sum;
}

int MoneySystemController::CalculateMoneyIncrementPerWelder(int _welderLevel) const {
  if (_welderLevel <= 0 || !moneySystemData) return 0;
  return moneySystemData->moneyIncrementPerWelder * (_welderLevel * (_welderLevel + 1) / 2);
}
