#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/data/InputDataSO.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/StateManager.h"
#include "game/flow/UIManager.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr const char* kScene = "ui";
constexpr const char* kCountKey = "CurrentTapOnCrackTutorialCount";

// What a scene of the fixture is built with.
struct SceneSetup {
  InputDataSO input;
  bool withCamera = true;
  bool withTutorialParent = true;
  bool tutorialHasRect = true;
  Vector2 tutorialAnchor{0.5f};
  bool withReferences = true;  // false: the manager gets no scene reference at all
};

// The flow of a scene (game manager, state manager, controller, data manager) with the
// screen's panels and the two tutorials, on a 540 x 960 screen (canvas scale 0.5). The
// main camera sits at z = -10 looking along +z. Every run is a fresh engine on one shared
// store, as the program started again.
//
// In the scene the start panel and both tutorials are active, every other panel inactive.
// The tutorial's parent is an 800 x 1200 rectangle whose pivot (its centre) sits 100 units
// right of and 50 units below the canvas centre; the tutorial starts at (200, 300).
class UIFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshStore(); }
  void TearDown() override { engine_.reset(); }

  void Start(SceneSetup setup = {}) {
    engine_.reset();
    setup_ = std::move(setup);
    engine::EngineOptions o;
    o.echoLog = false;
    o.store = store_;
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    engine_->scenes().Register(kScene, [this](engine::Scene& s) { Build(s); });
    engine_->LoadSceneNow(kScene);
  }
  void Reload() { engine_->LoadSceneNow(kScene); }
  // An empty store, as on a new device (for each case of a table; the next Start uses it).
  void FreshStore() { store_ = std::make_shared<engine::MemoryStore>(); }

  // Steps frames of 1/60 s until the engine's game time has reached `seconds`.
  void RunUntil(double seconds) {
    while (engine::Time::time() < seconds) engine_->Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }

  void Crack(const Vector3& at = {0.0f, 0.0f, 0.0f}) {
    EventManager::OnCrackSpawned.Raise(Payload::Of(crackNode, at));
  }

  UIManager& ui() { return *UIManager::Instance(); }
  bool TapShown() { return tapTutorial->activeSelf(); }
  bool SwipeShown() { return swipeTutorial->activeSelf(); }
  std::optional<int> StoredCount() {
    if (!store_->HasKey(kCountKey)) return std::nullopt;
    return store_->GetInt(kCountKey);
  }

  engine::KeyValueStore& store() { return *store_; }

  engine::Node* startPanel = nullptr;
  engine::Node* winPanel = nullptr;
  engine::Node* losePanel = nullptr;
  engine::Node* mainPanel = nullptr;
  engine::Node* inputPanel = nullptr;
  engine::Node* swipeTutorial = nullptr;
  engine::Node* tapTutorial = nullptr;
  engine::Node* crackNode = nullptr;
  engine::ui::RichTextLabel* levelText = nullptr;
  engine::ui::RectTransform* tutorialParent = nullptr;
  engine::Camera* camera = nullptr;

 private:
  void Build(engine::Scene& s) {
    camera = nullptr;
    if (setup_.withCamera) {
      engine::Node& cameraNode = s.CreateRoot("Main Camera");
      cameraNode.SetTag("MainCamera");
      cameraNode.SetLocalPosition({0, 0, -10});
      camera = &cameraNode.AddComponent<engine::Camera>();
    }
    s.CreateRoot("Data").AddComponent<DataManager>().inputData = std::make_shared<InputDataSO>(setup_.input);
    s.CreateRoot("Game").AddComponent<GameManager>();
    s.CreateRoot("State").AddComponent<StateManager>();
    s.CreateRoot("Controller").AddComponent<GameController>();
    crackNode = &s.CreateRoot("Crack");

    engine::Node& canvas = s.CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    startPanel = &Panel(canvas, "StartPanel", true);
    winPanel = &Panel(canvas, "WinPanel", false);
    losePanel = &Panel(canvas, "LosePanel", false);
    mainPanel = &Panel(canvas, "MainPanel", false);
    levelText = &mainPanel->CreateChild("LevelText").AddComponent<engine::ui::RichTextLabel>();
    inputPanel = &Panel(canvas, "InputPanel", false);
    swipeTutorial = &Panel(canvas, "SwipeTutorial", true);

    engine::Node& parentNode = canvas.CreateChild("TutorialParent");
    tutorialParent = &parentNode.AddComponent<engine::ui::RectTransform>();
    tutorialParent->SetSizeDelta({800, 1200});
    tutorialParent->SetAnchoredPosition({100, -50});
    tapTutorial = &parentNode.CreateChild("TapOnCrackTutorial");
    if (setup_.tutorialHasRect) {
      auto& rect = tapTutorial->AddComponent<engine::ui::RectTransform>();
      rect.SetAnchors(setup_.tutorialAnchor, setup_.tutorialAnchor);
      rect.SetSizeDelta({120, 120});
      rect.SetAnchoredPosition({200, 300});
    } else {
      tapTutorial->SetLocalPosition({5, 6, 0});
    }

    auto& m = s.CreateRoot("UI").AddComponent<UIManager>();
    if (!setup_.withReferences) return;
    m.startPanel = startPanel;
    m.winPanel = winPanel;
    m.losePanel = losePanel;
    m.mainPanel = mainPanel;
    m.levelText = levelText;
    m.inputPanel = inputPanel;
    m.swipeTutorialObject = swipeTutorial;
    m.tapOnCrackTutorialObject = tapTutorial;
    if (setup_.withTutorialParent) m.tapOnCrackTutorialParent = tutorialParent;
  }

  static engine::Node& Panel(engine::Node& canvas, const char* name, bool active) {
    engine::Node& n = canvas.CreateChild(name);
    n.AddComponent<engine::ui::RectTransform>();
    n.SetActive(active);
    return n;
  }

  SceneSetup setup_;
  std::shared_ptr<engine::MemoryStore> store_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(UIFlowTest, PanelsFollowStartWinAndLoseWhileTheTutorialsStay) {
  struct Case {
    const char* name;
    void (GameManager::*end)();  // null: play goes on
    bool start, main, input, win, lose;
  };
  const Case cases[] = {
      {"playing", nullptr, false, true, true, false, false},
      {"won", &GameManager::WinGame, false, false, false, true, false},
      {"lost", &GameManager::LoseGame, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    Frames(1);
    EXPECT_FALSE(SwipeShown()) << "hidden when the game is initialised";
    EXPECT_FALSE(TapShown()) << "hidden when the game is initialised";
    RunUntil(4.0);
    ASSERT_TRUE(SwipeShown());
    if (c.end) (GameManager::Instance()->*c.end)();
    EXPECT_EQ(startPanel->activeSelf(), c.start);
    EXPECT_EQ(mainPanel->activeSelf(), c.main);
    EXPECT_EQ(inputPanel->activeSelf(), c.input);
    EXPECT_EQ(winPanel->activeSelf(), c.win);
    EXPECT_EQ(losePanel->activeSelf(), c.lose);
    EXPECT_TRUE(SwipeShown()) << "a win or a loss leaves the tutorials alone";
    EXPECT_TRUE(ui().isTapOnCrackTutorialActive());
  }
}

TEST_F(UIFlowTest, LevelLabelShowsTheStoredLevelNumberOrOne) {
  struct Case {
    std::optional<int> stored;
    const char* shown;
  };
  const Case cases[] = {{std::nullopt, "1"}, {7, "7"}, {120, "120"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.stored) {
      store().SetInt("LEVELTEXT", *c.stored);
    } else {
      store().DeleteKey("LEVELTEXT");
    }
    Start();
    Frames(1);
    EXPECT_EQ(levelText->text(), c.shown);
  }
}

TEST_F(UIFlowTest, SwipeTutorialShowsFromThreeToThirteenSeconds) {
  Start();
  RunUntil(2.9);
  EXPECT_FALSE(SwipeShown());
  EXPECT_FALSE(ui().isTapOnCrackTutorialActive());
  RunUntil(3.1);
  EXPECT_TRUE(SwipeShown());
  EXPECT_TRUE(ui().isTapOnCrackTutorialActive());
  RunUntil(12.9);
  EXPECT_TRUE(SwipeShown());
  RunUntil(13.1);
  EXPECT_FALSE(SwipeShown());
  EXPECT_FALSE(ui().isTapOnCrackTutorialActive());
  RunUntil(30.0);
  EXPECT_FALSE(SwipeShown()) << "once per game";
}

TEST_F(UIFlowTest, TapTutorialShowsTwiceOverAllRunsAndNeverDuringAnotherTutorial) {
  Start();
  RunUntil(5.0);
  Crack();
  EXPECT_FALSE(TapShown()) << "the swipe tutorial is up";
  EXPECT_EQ(ui().tapOnCrackTutorialCurrentCount(), 0);
  EXPECT_EQ(StoredCount(), std::nullopt);

  RunUntil(14.0);
  Crack();
  EXPECT_TRUE(TapShown());
  EXPECT_EQ(ui().tapOnCrackTutorialCurrentCount(), 1);
  EXPECT_EQ(StoredCount(), 1) << "written at once";
  Crack();
  EXPECT_EQ(ui().tapOnCrackTutorialCurrentCount(), 1) << "already up: a further crack changes nothing";
  EXPECT_EQ(StoredCount(), 1);

  RunUntil(18.9);
  EXPECT_TRUE(TapShown());
  RunUntil(19.1);
  EXPECT_FALSE(TapShown()) << "up for five seconds";
  EXPECT_FALSE(ui().isTapOnCrackTutorialActive());

  Crack();
  EXPECT_TRUE(TapShown());
  EXPECT_EQ(StoredCount(), 2);
  RunUntil(24.2);
  EXPECT_FALSE(TapShown());
  Crack();
  EXPECT_FALSE(TapShown()) << "the maximum is reached";
  EXPECT_EQ(ui().tapOnCrackTutorialCurrentCount(), 2);

  Start();
  Frames(1);
  EXPECT_EQ(ui().tapOnCrackTutorialCurrentCount(), 2) << "read from the store";
  RunUntil(14.0);
  Crack();
  EXPECT_FALSE(TapShown());
  EXPECT_FALSE(ui().isTapOnCrackTutorialActive());
  EXPECT_EQ(StoredCount(), 2);
}

TEST_F(UIFlowTest, MaxCountZeroNeverShowsTheTapTutorial) {
  SceneSetup setup;
  setup.input.tapOnCrackTutorialMaxCount = 0;
  Start(setup);
  Frames(1);
  Crack();
  RunUntil(14.0);
  Crack();
  EXPECT_FALSE(TapShown());
  EXPECT_EQ(StoredCount(), std::nullopt);
}

// The flag is one for both tutorials: a tap tutorial shown before the swipe tutorial starts
// clears it when it ends, though the swipe tutorial is up by then.
TEST_F(UIFlowTest, TapTutorialEndingDuringTheSwipeTutorialLetsTheNextCrackShowIt) {
  SceneSetup setup;
  setup.input.swipeTutorialActivateDelay = 8.0f;  // swipe tutorial from 8 to 18 s
  Start(setup);
  RunUntil(5.0);
  Crack();
  ASSERT_TRUE(TapShown());
  RunUntil(9.0);
  EXPECT_TRUE(SwipeShown());
  EXPECT_TRUE(TapShown());
  RunUntil(10.2);
  EXPECT_FALSE(TapShown());
  EXPECT_TRUE(SwipeShown());
  EXPECT_FALSE(ui().isTapOnCrackTutorialActive());
  Crack();
  EXPECT_TRUE(TapShown()) << "shown while the swipe tutorial is still up";
  EXPECT_EQ(StoredCount(), 2);
}

TEST_F(UIFlowTest, TapTutorialIsPlacedWithItsPivotOverTheCrack) {
  struct Case {
    const char* name;
    Vector2 anchor;
    Vector3 crack;
    std::optional<Vector2> anchored;
  };
  // A crack on the camera's axis is at the screen's centre, (270, 480); the parent's pivot
  // is at (320, 505) on screen, so the crack is at (-100, 50) parent units from it, and
  // (300, 650) from the parent's bottom-left corner (it measures 800 x 1200).
  const Case cases[] = {
      {"centred anchors", Vector2(0.5f), {0, 0, 0}, Vector2(-100, 50)},
      {"bottom-left anchors", Vector2(0.0f), {0, 0, 0}, Vector2(300, 650)},
      {"off the axis", Vector2(0.25f, 0.75f), {1.5f, -2.0f, 4.0f}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneSetup setup;
    setup.tutorialAnchor = c.anchor;
    FreshStore();
    Start(setup);
    Frames(1);
    Crack(c.crack);
    ASSERT_TRUE(TapShown());
    const auto& rect = *tapTutorial->GetComponent<engine::ui::RectTransform>();
    const Vector2 onScreen = rect.screenRect().center();
    const Vector3 expected = camera->WorldToScreenPoint(c.crack);
    EXPECT_NEAR(onScreen.x, expected.x, 1e-2f);
    EXPECT_NEAR(onScreen.y, expected.y, 1e-2f);
    if (c.anchored) {
      EXPECT_NEAR(rect.anchoredPosition().x, c.anchored->x, 1e-2f);
      EXPECT_NEAR(rect.anchoredPosition().y, c.anchored->y, 1e-2f);
    }
  }
}

TEST_F(UIFlowTest, TapTutorialStaysWhereTheScenePlacedItWhenItCannotBePlaced) {
  struct Case {
    const char* name;
    SceneSetup setup;
    Vector3 crack;
  };
  Case cases[] = {
      {"no camera", {}, {0, 0, 0}},
      {"no parent rectangle", {}, {0, 0, 0}},
      {"no rectangle of its own", {}, {0, 0, 0}},
      {"crack behind the camera", {}, {0, 0, -20}},
  };
  cases[0].setup.withCamera = false;
  cases[1].setup.withTutorialParent = false;
  cases[2].setup.tutorialHasRect = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStore();
    Start(c.setup);
    Frames(1);
    const Vector3 before = tapTutorial->localPosition();
    Crack(c.crack);
    EXPECT_TRUE(TapShown());
    EXPECT_EQ(tapTutorial->localPosition(), before);
  }
}

// Both timers of the first load are pending at the reload: the swipe tutorial's start (due
// at 3 s) and the tap tutorial's end (due at 6 s). Neither may reach the new scene, where
// the swipe tutorial runs from about 5 to 15 s.
TEST_F(UIFlowTest, SceneLoadLeavesPendingTutorialCallsUnperformed) {
  Start();
  RunUntil(1.0);
  Crack();
  ASSERT_TRUE(TapShown());
  RunUntil(2.0);
  Reload();
  EXPECT_EQ(StoredCount(), 1);
  Frames(1);
  EXPECT_EQ(ui().tapOnCrackTutorialCurrentCount(), 1) << "the new manager reads the store";
  EXPECT_FALSE(TapShown());
  RunUntil(4.0);
  EXPECT_FALSE(SwipeShown()) << "the old swipe timer did not run";
  EXPECT_FALSE(ui().isTapOnCrackTutorialActive());
  RunUntil(7.0);
  ASSERT_TRUE(SwipeShown());
  Crack();
  EXPECT_FALSE(TapShown()) << "the old tap timer did not clear the new flag";
  EXPECT_EQ(StoredCount(), 1);
  RunUntil(16.0);
  Crack();
  EXPECT_TRUE(TapShown());
  EXPECT_EQ(StoredCount(), 2);
}

TEST_F(UIFlowTest, ManagerWithoutSceneReferencesKeepsTheTutorialCount) {
  SceneSetup setup;
  setup.withReferences = false;
  setup.withCamera = false;
  Start(setup);
  RunUntil(4.0);
  Crack();
  EXPECT_EQ(ui().tapOnCrackTutorialCurrentCount(), 0) << "the swipe tutorial still blocks";
  RunUntil(14.0);
  Crack();
  EXPECT_EQ(StoredCount(), 1);
  GameManager::Instance()->WinGame();
  EXPECT_TRUE(startPanel->activeSelf()) << "nothing of the scene is touched";
  EXPECT_TRUE(swipeTutorial->activeSelf());
}

}  // namespace
