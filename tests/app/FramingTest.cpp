// Every crack can be seen and tapped, on every portrait screen: the boiler scene in-process on
// a sweep of screen sizes and seeds, each crack checked as it spawns (between the money panel
// and the upgrade panel) and tapped at its screen point until it dies.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StateDump.h"
#include "engine/core/EngineOptions.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "game/core/EventManager.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "tests/support/ChannelJournal.h"
#include "tests/support/InProcessScene.h"

namespace {

struct ScreenSize {
  int width;
  int height;
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class FramingTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void Start(std::uint32_t seed) {
    engine::EngineOptions options;
    options.seed = seed;
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    game_.Start(std::move(options));
  }

  void Frame() { game_.Frame(); }
  void Tap(engine::Vector2 at) {
    game_.Frame({engine::Touch{0, at, {0.0f, 0.0f}, engine::TouchPhase::Began}});
    game_.Frame({engine::Touch{0, at, {0.0f, 0.0f}, engine::TouchPhase::Ended}});
  }

  // The free band of the screen, in pixels from the top: below the money panel, above the
  // upgrade buttons; and the buttons, each of which must be on the screen whole.
  void CheckScreen(float& top, float& bottom) {
    const float width = static_cast<float>(GetParam().width);
    const float height = static_cast<float>(GetParam().height);
    MoneyManager* money = MoneyManager::Instance();
    ASSERT_TRUE(money && money->panel);
    top = money->panel->screenRect().max().y;
    bottom = height;
    for (UpgradeTypes type : {UpgradeTypes::AddWelder, UpgradeTypes::Merge, UpgradeTypes::AddRoute,
                              UpgradeTypes::Sell, UpgradeTypes::Income}) {
      Upgrade* button = UpgradeManager::Instance()->GetUpgrade(type);
      ASSERT_NE(button, nullptr);
      const engine::ui::Rect r = button->node().GetComponent<engine::ui::RectTransform>()->screenRect();
      EXPECT_GE(r.min.x, 0.0f) << UpgradeTypesName(type) << " is cut off on the left";
      EXPECT_LE(r.max().x, width) << UpgradeTypesName(type) << " is cut off on the right";
      EXPECT_LE(r.max().y, height) << UpgradeTypesName(type) << " is cut off at the bottom";
      bottom = std::min(bottom, r.min.y);
    }
  }

  // Taps the crack at its screen point until it dies; each tap must take a tap's damage
  // from it, or from a crack in front of it on the same line of sight.
  void TapUntilDead(Crack& crack, int& taps) {
    const engine::Ref<Crack> target(&crack);
    for (int tap = 0; tap < 8 && target && !crack.IsDied(); ++tap) {
      std::vector<std::pair<engine::Ref<Crack>, float>> before;
      for (const auto& ref : Boiler().GetActiveCracks()) {
        if (ref) before.emplace_back(ref, ref->CurrHp());
      }
      Tap(app::CrackScreenPoint(crack));
      ++taps;
      const float cameraDistance = Distance(crack);
      bool reached = false;
      for (const auto& [other, hp] : before) {
        if (!other || hp - other->CurrHp() < 0.2f * other->GetSpawnHp()) continue;
        reached = reached || other.get() == &crack || Distance(*other) < cameraDistance;
      }
      ASSERT_TRUE(reached) << "a tap at " << app::CrackScreenPoint(crack).x << ", "
                           << app::CrackScreenPoint(crack).y << " missed the crack";
    }
  }

  float Distance(const Crack& crack) const {
    return glm::length(app::CrackPosition(crack) - engine::Camera::main()->node().position());
  }

  BoilerSystemController& Boiler() {
    return *engine::SceneManager::FindObjectOfType<BoilerSystemController>();
  }

  InProcessScene game_;
};

TEST_P(FramingTest, EveryCrackSpawnsBetweenThePanelsAndATapAtItsScreenPointReachesIt) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Start(seed);
    ChannelJournal spawns{EventManager::OnCrackSpawned};
    int checked = 0, taps = 0;
    for (int frame = 0; frame < 150 * 60; ++frame) {
      Frame();
      if (spawns.empty()) continue;
      std::vector<engine::Ref<Crack>> fresh;
      for (const Payload& spawn : spawns.Values(EventManager::OnCrackSpawned)) fresh.emplace_back(spawn.Get<Crack>(0));
      spawns.Clear();
      float top = 0.0f, bottom = 0.0f;
      CheckScreen(top, bottom);
      for (const engine::Ref<Crack>& crack : fresh) {
        if (!crack) continue;
        const engine::Vector2 at = app::CrackScreenPoint(*crack);
        EXPECT_GT(at.y, top) << "under the money panel: " << at.x << ", " << at.y;
        EXPECT_LT(at.y, bottom) << "under the upgrade buttons: " << at.x << ", " << at.y;
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, static_cast<float>(GetParam().width));
        ++checked;
        TapUntilDead(*crack, taps);
        if (HasFatalFailure()) return;
      }
    }
    EXPECT_GE(checked, 20) << "too few cracks spawned to judge the framing";
    game_.Stop();
  }
}

// The window's size (9:16), a 19.5:9 and a 21:9 phone, and a 20:9 one at a phone's resolution.
INSTANTIATE_TEST_SUITE_P(Portrait, FramingTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{443, 960}, ScreenSize{411, 960},
                                           ScreenSize{1080, 2400}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
