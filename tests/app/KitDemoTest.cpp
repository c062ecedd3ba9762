#ifdef BOILERWORKS_HAS_KIT
// The template kit's demo scene in-process: the runner rides the whole chain of roads and
// middle pieces, every rig a tap opens comes to rest, and the screen explains itself.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/dynamics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/samples/money/PlayerSample.h"
#include "game/economy/samples/upgrades/PlayerSample.h"
#include "game/kit/helpers/GroundChecker.h"
#include "game/kit/move/PathFollower.h"
#include "game/kit/move/PathFollowerMove.h"
#include "game/kit/paths/AutoPathGenerator.h"
#include "game/kit/paths/MultiplePathGenerator.h"
#include "game/kit/ragdoll/CharacterRagdollHandler.h"
#include "game/kit/ragdoll/ObjectRagdollHandler.h"
#include "scene/kit/KitScene.h"
#include "scene/kit/KitScreen.h"
#include "scene/kit/SampleUpgradeButton.h"
#include "tests/support/InProcessScene.h"

namespace {

using engine::SceneManager;
using engine::Vector2;
using engine::Vector3;
using Bodies = std::vector<engine::Ref<engine::Rigidbody>>;

class KitDemoTest : public ::testing::Test {
 protected:
  // A run of the demo with this seed, through its first frame (the road is laid and the
  // rigs stand beside it).
  void Start(std::uint32_t seed) {
    engine::EngineOptions options;
    options.seed = seed;
    demo_.Start(std::move(options));
    demo_.Frame();
  }

  void Frame(std::vector<engine::Touch> touches = {}) { demo_.Frame(std::move(touches)); }
  void Tap(Vector2 at) {
    Frame({engine::Touch{0, at, {0.0f, 0.0f}, engine::TouchPhase::Began}});
    Frame({engine::Touch{0, at, {0.0f, 0.0f}, engine::TouchPhase::Ended}});
  }

  static Vector2 ScreenPoint(const Vector3& world) {
    return Vector2(engine::Camera::main()->WorldToScreenPoint(world));
  }
  static engine::ui::Rect ScreenRect(const engine::Node& node) {
    return node.GetComponent<engine::ui::RectTransform>()->screenRect();
  }

  InProcessScene demo_{&scene::RegisterKitScene, scene::kKitSceneName};
};

// Seeds that lay different roads.
class KitRideTest : public KitDemoTest, public ::testing::WithParamInterface<std::uint32_t> {};

// A finger held down and swayed left and right: the runner rides the first road past its
// end, where the first middle piece stands, across the piece, the second road, the second
// piece and the last road to its end, the finish, on the road's surface all the way, and
// the drag moves it across its lane.
TEST_P(KitRideTest, TheRunnerRidesEveryRoadAndMiddlePieceToTheFinish) {
  Start(GetParam());
  auto* road = SceneManager::FindObjectOfType<MultiplePathGenerator>();
  auto* follower = SceneManager::FindObjectOfType<PathFollower>();
  auto* mover = SceneManager::FindObjectOfType<PathFollowerMove>();
  ASSERT_TRUE(road && follower && mover);
  const auto* ground = follower->GetComponent<GroundChecker>();
  ASSERT_NE(ground, nullptr);
  std::vector<const engine::PathCreator*> chain;
  for (const auto& placed : road->arrangedPathPieces) {
    ASSERT_TRUE(placed);
    chain.push_back(placed->GetComponent<engine::PathCreator>());
    ASSERT_NE(chain.back(), nullptr) << placed->name() << " has no path to ride";
  }
  ASSERT_EQ(chain.size(), 5u);  // road, piece, road, piece, road

  std::vector<const engine::PathCreator*> ridden;
  std::vector<float> furthest;
  int offGround = 0, atFinish = 0;
  float left = 0.0f, right = 0.0f;
  Vector2 finger{270.0f, 500.0f};
  Frame({engine::Touch{0, finger, {0.0f, 0.0f}, engine::TouchPhase::Began}});
  for (int frame = 0; frame < 60 * 40 && atFinish < 60; ++frame) {
    const Vector2 step{(frame / 120) % 2 == 0 ? 2.0f : -2.0f, 0.0f};
    finger += step;
    Frame({engine::Touch{0, finger, step, engine::TouchPhase::Moved}});
    const engine::PathCreator* path = follower->currentPath();
    if (ridden.empty() || ridden.back() != path) {
      ridden.push_back(path);
      furthest.push_back(0.0f);
    }
    furthest.back() = std::max(furthest.back(), follower->distance());
    if (!ground->IsGrounded()) ++offGround;
    const float lane = mover->node().localPosition().x;
    left = std::min(left, lane);
    right = std::max(right, lane);
    if (path == chain.back() && follower->distance() >= path->path().length() - 1e-3f) ++atFinish;
  }
  ASSERT_EQ(ridden, chain) << "the runner rode " << ridden.size() << " paths";
  // Each road and piece but the last is left once the detector, a unit ahead, is past its
  // end and over the next one, on which the runner rides on past that end.
  const auto end = [](const engine::VertexPath& p) {
    return p.GetPointAtDistance(p.length(), engine::EndOfPathInstruction::Stop);
  };
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    SCOPED_TRACE(i % 2 == 0 ? "road " + std::to_string(i / 2) : "piece " + std::to_string(i / 2));
    const engine::VertexPath& here = chain[i]->path();
    const engine::VertexPath& next = chain[i + 1]->path();
    EXPECT_GE(furthest[i], here.length() - 1.1f) << "left early";
    EXPECT_GT(furthest[i + 1], next.GetClosestDistanceAlongPath(end(here))) << "never passed its end";
  }
  for (std::size_t i : {0u, 2u}) {
    // Where the generator put the middle piece that follows.
    const auto* generator = road->arrangedPathPieces[i]->GetComponent<AutoPathGenerator>();
    EXPECT_LT(glm::length(generator->GetEndPoint() - chain[i + 1]->path().GetPointAtDistance(0.0f)), 1e-3f);
  }
  EXPECT_NEAR(furthest[4], chain[4]->path().length(), 1e-3f);
  EXPECT_EQ(atFinish, 60) << "the runner did not reach the finish";
  EXPECT_LT(glm::length(follower->node().position() - end(chain[4]->path())), 0.05f);
  EXPECT_EQ(offGround, 0) << "frames off the road";
  EXPECT_LT(left, -1.0f);
  EXPECT_GT(right, 1.0f);
  EXPECT_GE(left, -mover->positionLimit);
  EXPECT_LE(right, mover->positionLimit);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KitRideTest, ::testing::Values(1u, 2u, 3u));

// Without a finger on the screen the runner stands at the start.
TEST_F(KitDemoTest, TheRunnerRunsOnlyWhileAFingerIsDown) {
  Start(1);
  auto* follower = SceneManager::FindObjectOfType<PathFollower>();
  const Vector3 start = follower->node().position();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_LT(glm::length(follower->node().position() - start), 1e-4f);
}

bool AllAsleep(const Bodies& bodies) {
  return std::all_of(bodies.begin(), bodies.end(), [](const auto& b) { return b && b->isSleeping(); });
}

// Over a table of seeds (each lays another road and throws with other forces), a tap on the
// figure and one on the crates open both, and every body of each is asleep within ten
// seconds of its tap, on the grass or the road, not under them.
TEST_F(KitDemoTest, EveryOpenedRigComesToRestWithinTenSeconds) {
  constexpr int kLimit = 60 * 10;
  int slowest = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Start(seed);
    auto* figure = SceneManager::FindObjectOfType<CharacterRagdollHandler>();
    auto* crates = SceneManager::FindObjectOfType<ObjectRagdollHandler>();
    ASSERT_TRUE(figure && crates && !figure->rigRbs.empty() && !crates->rigRbs.empty());
    Tap(ScreenPoint(figure->rigRbs.front()->node().position()));
    Tap(ScreenPoint(crates->rigRbs.front()->node().position()));
    ASSERT_EQ(figure->ragdollState, RagdollStates::Opened) << "the tap on the figure missed";
    ASSERT_EQ(crates->ragdollState, RagdollStates::Opened) << "the tap on the crates missed";
    // Frames from each tap until its rig is asleep; the crates' tap began two frames ago,
    // the figure's two before that.
    int figureAt = 0, cratesAt = 0;
    for (int since = 2; since < kLimit && (!figureAt || !cratesAt);) {
      Frame();
      ++since;
      if (!figureAt && AllAsleep(figure->rigRbs)) figureAt = since + 2;
      if (!cratesAt && AllAsleep(crates->rigRbs)) cratesAt = since;
    }
    EXPECT_TRUE(figureAt && figureAt <= kLimit) << "the figure is still awake after ten seconds";
    EXPECT_TRUE(cratesAt) << "the crates are still awake after ten seconds";
    slowest = std::max({slowest, figureAt, cratesAt});
    for (const Bodies* bodies : {&figure->rigRbs, &crates->rigRbs}) {
      for (const auto& body : *bodies) EXPECT_GT(body->node().position().y, -0.1f) << body->node().name();
    }
  }
  std::printf("slowest rest: %.2f s\n", static_cast<double>(slowest) / 60.0);
}

// The demo's screen as it opens, over a table of seeds: one money counter, a help line that
// says what a drag and a tap do, the upgrade sample's panel with one button for each of the
// demo's records and none of the boiler game's, and the figure and the crates whole on the
// screen between the money panel and the help.
TEST_F(KitDemoTest, TheScreenExplainsItselfAndShowsTheRigs) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Start(seed);
    EXPECT_EQ(SceneManager::FindObjectsOfType<MoneyManager>().size(), 1u);
    EXPECT_TRUE(SceneManager::FindObjectsOfType<Upgrade>(true).empty());
    std::vector<std::string> titles;
    for (const auto* button : SceneManager::FindObjectsOfType<scene::kit::SampleUpgradeButton>()) {
      titles.push_back(button->record.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"POWER", "SPEED", "INCOME"}));
    const engine::ui::RichTextLabel* help = nullptr;
    for (const auto* label : SceneManager::FindObjectsOfType<engine::ui::RichTextLabel>()) {
      if (label->text() == scene::kit::kHelpText) help = label;
    }
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->text().find("Drag"), std::string::npos);
    EXPECT_NE(help->text().find("Tap"), std::string::npos);

    const float top = MoneyManager::Instance()->panel->screenRect().max().y;
    const float bottom = ScreenRect(*help->node().parent()).min.y;
    const auto inView = [&](const Bodies& bodies, const char* what) {
      for (const auto& body : bodies) {
        const Vector2 at = ScreenPoint(body->node().position());
        EXPECT_TRUE(at.x > 20.0f && at.x < 520.0f && at.y > top && at.y < bottom)
            << what << ": " << body->node().name() << " at " << at.x << ", " << at.y;
      }
    };
    inView(SceneManager::FindObjectOfType<CharacterRagdollHandler>()->rigRbs, "the figure");
    inView(SceneManager::FindObjectOfType<ObjectRagdollHandler>()->rigRbs, "the crates");
  }
}

// A press on an upgrade button the balance covers takes its cost and hands the next step of
// its record to the upgrade sample, which logs it; one it does not cover does nothing.
TEST_F(KitDemoTest, AnUpgradeButtonBuysTheNextStepOfItsRecordForTheSample) {
  Start(1);
  // The money sample's own gains and spends would blur the balance.
  SceneManager::FindObjectOfType<MoneySystem::PlayerSample>()->node().SetActive(false);
  for (int i = 0; i < 120; ++i) Frame();  // the panel slides in
  scene::kit::SampleUpgradeButton* power = nullptr;
  for (auto* button : SceneManager::FindObjectsOfType<scene::kit::SampleUpgradeButton>()) {
    if (button->record.title == "POWER") power = button;
  }
  ASSERT_NE(power, nullptr);
  const engine::ui::Rect rect = ScreenRect(power->node());
  const Vector2 centre = rect.center();
  const auto* sample = SceneManager::FindObjectOfType<UpgradeSystem::PlayerSample>();

  Tap(centre);
  EXPECT_EQ(power->bought(), 0) << "bought with no money";
  EXPECT_EQ(power->panelVisual->sprite(), power->disableSprite);

  MoneyManager::Instance()->AddMoney();  // 1000
  Frame();
  EXPECT_EQ(power->panelVisual->sprite(), power->enableSprite);
  Tap(centre);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(power->bought(), 1);
  EXPECT_FLOAT_EQ(sample->power(), 2.0f);
  EXPECT_EQ(power->record.cost, 150);
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->currentMoney(), 900.0f);
  bool logged = false;
  for (const auto& line : engine::Engine::Current().log().Lines()) logged = logged || line.text == "POWER : 2";
  EXPECT_TRUE(logged);
}

}  // namespace
#endif
