#pragma once
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Haptics.h"
#include "engine/path/PathCreator.h"
#include "engine/store/SaveStore.h"
#include "game/core/Channel.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/HapticImpact.h"
#include "game/flow/SoundTypes.h"
#include "game/pools/WelderPoolManager.h"
#include "game/weld/Route.h"
#include "game/weld/WeldSystemController.h"
#include "game/weld/WeldSystemSaveData.h"
#include "game/weld/Welder.h"
#include "tests/support/ChannelJournal.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestWeldTemplates.h"

// A weld system scene: DataManager with the weld record, a sound list holding the merge
// sound, a welder pool with a stock for each of five levels (welders named "Welder L<level>"),
// the routes holder and the controller. Routes come from templates whose path is a closed
// circle of 16 points, radius 3, around the route's origin. The weld system's two
// announcements go into `heard` as "updated <room> <merge>" and "capacity <welders>
// <capacity>", booleans as 0/1.
class WeldSystemRig : public GameTest {
 protected:
  static constexpr int kLevels = 5;

  void SetUp() override {
    GameTest::SetUp();
    data = std::make_shared<WeldSystemDataSO>();
    data->routeWelderCapacity = 3;
    data->baseRouteTemplate = test_weld::RouteTemplate("BaseRoute", true);
    data->extraRouteTemplate = test_weld::RouteTemplate("ExtraRoute", true);
    heard.Hear(EventManager::OnWeldSystemUpdated,
               [](const Payload& p) { return Announced("updated ", p.GetBool(0), p.GetBool(1)); });
    heard.Hear(EventManager::OnSendActiveWelderCapacityInfo,
               [](const Payload& p) { return Announced("capacity ", p.GetInt(0), p.GetInt(1)); });
  }

  void TearDown() override {
    heard.StopHearing();
    GameTest::TearDown();  // which checks that every channel is empty
  }

  static std::string Announced(const char* what, int first, int second) {
    std::string text = what;
    text += std::to_string(first);
    text += ' ';
    text += std::to_string(second);
    return text;
  }

  // Stores a layout as a previous run would have left it.
  void StoreLayout(const std::string& json) { engine().Service<engine::SaveStore>().store().SetString(WeldSystemSaveData::kStoreKey, json); }
  std::string StoredLayout() { return engine().Service<engine::SaveStore>().store().GetString(WeldSystemSaveData::kStoreKey); }

  // Loads the scene and runs its first frame: pools fill, then the layout is built.
  void Start() {
    Load("weld", [this](engine::Scene& s) {
      s.CreateRoot("DataManager").AddComponent<DataManager>().weldSystemData = data;
      Sound merged;
      merged.name = SoundTypes::OnWelderMerged;
      merged.clips.push_back(std::make_shared<engine::AudioClip>("merged", 0.5f));
      s.CreateRoot("Audio").AddComponent<AudioManager>().sounds.push_back(std::move(merged));
      engine::Node& pools = s.CreateRoot("WelderPools");
      auto& welders = pools.AddComponent<WelderPoolManager>();
      for (int level = 1; level <= kLevels; ++level) {
        welders.poolCounts.push_back(poolCount);
        welders.poolHolders.emplace_back(&pools.CreateChild("Level" + std::to_string(level)));
        welders.poolerTemplates.push_back(test_weld::WelderTemplate(level));
      }
      engine::Node& holder = s.CreateRoot("Routes");
      auto& weld = s.CreateRoot("WeldSystem").AddComponent<WeldSystemController>();
      weld.weldSystemData = data;
      weld.routesHolder = &holder;
      controller = &weld;
    });
    Frames(1);
  }

  Route& RouteAt(std::size_t i) { return *controller->GetActiveRoutes().at(i); }
  std::vector<int> RegistryLevels() {
    std::vector<int> levels;
    for (const auto& w : controller->GetActiveWelders()) levels.push_back(w->GetMergeLevel());
    return levels;
  }
  static std::vector<int> RouteLevels(const Route& route) {
    std::vector<int> levels;
    for (const auto& w : route.GetActiveWelders()) levels.push_back(w->GetMergeLevel());
    return levels;
  }
  std::size_t Idle(int level) {
    return WelderPoolManager::Instance()->stocks().at(static_cast<std::size_t>(level - 1)).size();
  }

  static void Buy(UpgradeTypes type) { UpgradeManager::OnSomethingUpgrade.Raise(type, nullptr); }
  static void DebugCreate(int level) { EventManager::OnDebugWelderCreation.Raise(Payload::Of(level)); }
  void DebugCreate(const std::vector<int>& levels) {
    for (int level : levels) DebugCreate(level);
  }
  int MediumHaptics() { return engine().Service<engine::Haptics>().count(static_cast<int>(HapticImpact::Medium)); }
  bool Logged(engine::LogLevel level, const std::string& text) {
    for (const auto& line : engine().log().Lines()) {
      if (line.level == level && line.text == text) return true;
    }
    return false;
  }

  std::shared_ptr<WeldSystemDataSO> data;
  ChannelJournal heard;
  WeldSystemController* controller = nullptr;
  int poolCount = 8;
};
