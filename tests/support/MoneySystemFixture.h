#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Haptics.h"
#include "engine/core/Template.h"
#include "engine/path/PathCreator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/RichTextLabel.h"
#include "game/boiler/Crack.h"
#include "game/core/Channel.h"
#include "game/core/EventManager.h"
#include "game/data/BoilerSystemDataSO.h"
#include "game/data/DataManager.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/MoneySystemController.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/HapticImpact.h"
#include "game/flow/SoundTypes.h"
#include "game/pools/TextIndicatorPoolManager.h"
#include "game/pools/WelderPoolManager.h"
#include "game/weld/Route.h"
#include "game/weld/WeldSystemController.h"
#include "game/weld/WeldSystemSaveData.h"
#include "game/weld/Welder.h"
#include "tests/support/ChannelJournal.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestWeldTemplates.h"

// What the money scene is built with.
struct MoneyScene {
  int incomeLevel = 0;                 // stored under "Income" before the load
  std::optional<float> balance;        // stored under "MONEY" before the load
  std::optional<std::string> layout;   // the stored weld layout; none: a fresh one
  int indicators = 4;                  // the text pool's count
};

// The money scene: the tuning records (documented defaults, three welders a route), the
// sounds of payments and purchases, the money manager, an upgrade panel with the Income
// button, a pool of floating texts (no drift, so they stay where they were put), the weld
// system with its welder pools and routes (a circle of radius 3 each), and the controller
// at (1, 2, 0) with its money spawn point 3 units above it and its upgrade effect. Every sell
// price announced goes into `heard`.
class MoneySystemTest : public GameTest {
 protected:
  static constexpr int kLevels = 5;
  static inline const engine::Vector3 kControllerAt{1.0f, 2.0f, 0.0f};
  static inline const engine::Vector3 kSpawnPointOffset{0.0f, 3.0f, 0.0f};

  void TearDown() override {
    heard.StopHearing();
    GameTest::TearDown();  // which checks that every channel is empty
  }

  // A fresh engine for the next case of a table (the old one goes first: one runs at a time).
  void Restart() {
    engine_.reset();
    indicators.clear();
    GameTest::SetUp();
    heard.Clear();
  }

  // Loads the scene and runs its first frame: pools fill, routes and welders are laid out,
  // the multiplier is read.
  void Build(const MoneyScene& scene = {}) {
    auto& store = engine().Service<engine::SaveStore>().store();
    store.SetInt("Income", scene.incomeLevel);
    if (scene.balance) store.SetFloat("MONEY", *scene.balance);
    if (scene.layout) store.SetString(WeldSystemSaveData::kStoreKey, *scene.layout);
    Load("money system", [this, scene](engine::Scene& s) {
      auto& data = s.CreateRoot("DataManager").AddComponent<DataManager>();
      data.moneySystemData = std::make_shared<MoneySystemDataSO>();
      data.weldSystemData = WeldData();
      data.boilerSystemData = std::make_shared<BoilerSystemDataSO>();

      auto& audio = s.CreateRoot("Audio").AddComponent<AudioManager>();
      audio.sounds = {MakeSound(SoundTypes::OnMoneyIncrement), MakeSound(SoundTypes::OnUpgradeSelected)};

      s.CreateRoot("MoneyManager").AddComponent<MoneyManager>();

      engine::Node& panel = s.CreateRoot("UpgradePanel");
      engine::Node& incomeNode = panel.CreateChild("Income");
      auto& button = incomeNode.AddComponent<Upgrade>();
      auto record = std::make_shared<UpgradeDataSO>();
      record->SetUpgradeType(UpgradeTypes::Income);
      button.upgradeData = record;
      income = &button;
      panel.AddComponent<UpgradeManager>();

      engine::Node& texts = s.CreateRoot("Texts");
      auto& pool = texts.AddComponent<VornUtils::TextIndicatorPoolManager>();
      pool.poolCount = scene.indicators;
      pool.poolHolder = textHolder = &texts.CreateChild("Holder");
      pool.poolerTemplate = IndicatorTemplate();

      engine::Node& welderPools = s.CreateRoot("WelderPools");
      auto& welders = welderPools.AddComponent<WelderPoolManager>();
      for (int level = 1; level <= kLevels; ++level) {
        welders.poolCounts.push_back(4);
        welders.poolHolders.emplace_back(&welderPools.CreateChild("Level" + std::to_string(level)));
        welders.poolerTemplates.push_back(test_weld::WelderTemplate(level));
      }
      auto& weld = s.CreateRoot("WeldSystem").AddComponent<WeldSystemController>();
      weld.routesHolder = &s.CreateRoot("Routes");

      boiler = &s.CreateRoot("Boiler");

      engine::Node& moneyNode = s.CreateRoot("MoneySystem");
      moneyNode.SetLocalPosition(kControllerAt);
      spawnPoint = &moneyNode.CreateChild("MoneySpawnPoint");
      spawnPoint->SetLocalPosition(kSpawnPointOffset);
      auto& vfx = moneyNode.CreateChild("UpgradeVFX").AddComponent<engine::ParticleEffect>();
      auto& c = moneyNode.AddComponent<MoneySystemController>();
      c.moneyVFXSpawnPoint = spawnPoint;
      c.upgradeVFX = &vfx;
      c.weldSystemController = &weld;
      controller = &c;
      upgradeVFX = &vfx;
    });
    Frames(1);
  }

  // A crack of the level on the boiler wall, its weld holder one unit in front of it.
  Crack& SpawnCrack(int level, const engine::Vector3& at) {
    engine::Node& n = engine().scenes().activeScene()->CreateRoot("Crack");
    engine::Node& holder = n.CreateChild("WeldHolder");
    holder.SetLocalPosition({0.0f, 0.0f, -1.0f});
    auto& crack = n.AddComponent<Crack>();
    crack.weldHolder = &holder;
    crack.SpawnFromPool(*boiler, at, engine::Vector3(0.0f), 3, level, false, nullptr);
    return crack;
  }

  static void Pay(float amount) { EventManager::OnMoneyIncrement.Raise(Payload::Of(amount)); }
  static void SendFill(float fill) { EventManager::OnSendCurrentWaterFillAmount.Raise(Payload::Of(fill)); }

  std::vector<float> Prices() const { return heard.Slots<float>(EventManager::OnSendCurrentSellPrice, 0); }
  float balance() { return MoneyManager::Instance()->currentMoney(); }
  int lightHaptics() { return engine().Service<engine::Haptics>().count(static_cast<int>(HapticImpact::Light)); }
  int moneySounds() {
    int n = 0;
    for (const std::string& clip : engine().Service<engine::AudioOutput>().device().played()) n += clip == SoundTypes::OnMoneyIncrement ? 1 : 0;
    return n;
  }
  // The floating texts now on show.
  std::vector<VornUtils::TextIndicator*> Shown() {
    std::vector<VornUtils::TextIndicator*> out;
    for (const auto& t : indicators) {
      if (t && t->activationState == ActivationStates::Active) out.push_back(t.get());
    }
    return out;
  }
  bool Warned(const std::string& part) {
    for (const auto& line : engine().log().Lines()) {
      if (line.level == engine::LogLevel::Warning && line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  static std::shared_ptr<WeldSystemDataSO> WeldData() {
    auto data = std::make_shared<WeldSystemDataSO>();
    data->routeWelderCapacity = 3;
    data->baseRouteTemplate = test_weld::RouteTemplate("BaseRoute");
    data->extraRouteTemplate = test_weld::RouteTemplate("ExtraRoute");
    return data;
  }

  static Sound MakeSound(const char* name) {
    Sound sound;
    sound.name = name;
    sound.clips = {std::make_shared<engine::AudioClip>(name, 0.5f)};
    return sound;
  }

  engine::Template IndicatorTemplate() {
    return [this](engine::Node& parent) -> engine::Node& {
      engine::Node& n = parent.CreateChild("indicator");
      auto& label = n.AddComponent<engine::ui::RichTextLabel>();
      auto& indicator = n.AddComponent<VornUtils::TextIndicator>();
      indicator.valueText = &label;
      indicator.colors = {{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {1, 0.5f, 0, 1}};
      indicators.emplace_back(&indicator);
      return n;
    };
  }

  ChannelJournal heard{EventManager::OnSendCurrentSellPrice};
  std::vector<engine::Ref<VornUtils::TextIndicator>> indicators;
  MoneySystemController* controller = nullptr;
  engine::ParticleEffect* upgradeVFX = nullptr;
  engine::Node* spawnPoint = nullptr;
  engine::Node* textHolder = nullptr;
  engine::Node* boiler = nullptr;
  Upgrade* income = nullptr;
};
