#include <string>

#include "engine/core/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/ButtonSquash.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/economy/CoinBurst.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/flow/AwayPanel.h"
#include "game/flow/FeedbackToggle.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveNotice.h"
#include "game/flow/SellTutorial.h"
#include "game/flow/UIManager.h"
#include "scene/Layers.h"
#include "scene/SceneParts.h"
#include "scene/ScreenLayout.h"

namespace scene {
namespace {

using engine::Vector2;
using engine::Vector4;
using namespace layout;

const Vector4 kGold{1.0f, 0.84f, 0.30f, 1.0f};
const Vector4 kEarnGreen{0.45f, 1.0f, 0.45f, 1.0f};
const Vector4 kLoseRed{1.0f, 0.42f, 0.38f, 1.0f};

// A flying money element: a coin and the amount, under the canvas.
engine::Template FlyingMoneyTemplate(const char* name, Vector4 colour, SpriteRef coin) {
  return [name, colour, coin](engine::Node& parent) -> engine::Node& {
    engine::ui::RectTransform& rect = Place(parent, name, kCentre, {0, 0}, {260, 100});
    Picture(Place(rect.node(), "Coin", {0.0f, 0.5f}, {48, 0}, {96, 96}).node(), coin);
    Label(rect.node(), "Amount", kCentre, {40, 0}, {170, 100}, "", 60, colour);
    return rect.node();
  };
}

// One coin of the burst that flies to the money panel.
engine::Template BurstCoinTemplate(SpriteRef coin) {
  return [coin](engine::Node& parent) -> engine::Node& {
    engine::ui::RectTransform& rect = Place(parent, "Coin", kCentre, {0, 0}, {96, 96});
    Picture(rect.node(), coin);
    return rect.node();
  };
}

// A button's press squashes it.
void Squashes(engine::Node& button) { button.AddComponent<engine::ButtonSquash>(); }

// A round switch of the player's settings in the top-right corner. The button takes
// touches over 140 units square (44 CSS px on a phone 360 px wide, the usual smallest touch
// target), a little more than the switch it draws.
void SettingToggle(engine::Node& parent, const ScreenArt& art, const char* name, float x,
                   FeedbackToggle::Setting setting, SpriteRef on, SpriteRef off) {
  engine::ui::RectTransform& rect = Place(parent, name, {1.0f, 1.0f}, {x, -110}, {140, 140});
  engine::Node& face = Place(rect.node(), "Face", kCentre, {0, 0}, {120, 120}).node();
  Picture(face, art.roundButton, true);
  auto& icon = Picture(Place(face, "Icon", kCentre, {0, 0}, {96, 96}).node(), on);
  rect.node().AddComponent<engine::ui::Button>();
  Squashes(rect.node());
  auto& toggle = rect.node().AddComponent<FeedbackToggle>();
  toggle.setting = setting;
  toggle.icon = &icon;
  toggle.onSprite = std::move(on);
  toggle.offSprite = std::move(off);
}

// The sound and vibration switches, over every panel, on the money panel's line and clear
// of it (it ends 330 units short of the right edge; the sound switch's touches end at 320).
void SettingToggles(engine::Node& canvas, const ScreenArt& art) {
  engine::ui::RectTransform& corner = Fill(canvas, "Settings");
  SettingToggle(corner.node(), art, "SoundToggle", -250, FeedbackToggle::Setting::Sound, art.soundOn, art.soundOff);
  SettingToggle(corner.node(), art, "VibrationToggle", -90, FeedbackToggle::Setting::Vibration, art.vibrationOn,
                art.vibrationOff);
}

// A full-screen card with a title and one button bound to a level entry point.
engine::Node& EndPanel(engine::Node& canvas, const ScreenArt& art, const std::string& name, const std::string& title,
                       const std::string& action, void (LevelManager::*entry)()) {
  engine::ui::RectTransform& panel = Fill(canvas, name);
  Picture(panel.node(), engine::ui::Sprite::Solid(name + "Backdrop", 4, 4, {0, 0, 0, 0.55f}), true);
  engine::ui::RectTransform& card = Place(panel.node(), "Card", kCentre, {0, 100}, {860, 560});
  Picture(card.node(), art.bigPanel);
  Label(card.node(), "Title", kCentre, {0, 120}, {800, 140}, title, 96, kGold);
  engine::ui::RectTransform& button = Place(card.node(), action, kCentre, {0, -130}, {420, 150});
  Picture(button.node(), art.buttonOn, true);
  Label(button.node(), "Text", kCentre, {0, 0}, {400, 130}, action, 72);
  button.node().AddComponent<engine::ui::Button>().onClick().AddListener([entry] {
    if (LevelManager* levels = LevelManager::Instance()) (levels->*entry)();
  });
  Squashes(button.node());
  panel.node().SetActive(false);
  return panel.node();
}

// The "while you were away" card over the game, hidden until time away has been played; it
// catches every touch while it shows, so the boiler under it is not tapped by mistake.
void AwayCard(engine::Node& canvas, const ScreenArt& art) {
  engine::ui::RectTransform& panel = Fill(canvas, "AwayPanel");
  Picture(panel.node(), engine::ui::Sprite::Solid("AwayPanelBackdrop", 4, 4, {0, 0, 0, 0.55f}), true);
  engine::ui::RectTransform& card = Place(panel.node(), "Card", kCentre, {0, 100}, {900, 720});
  Picture(card.node(), art.bigPanel);
  Label(card.node(), "Title", kCentre, {0, 230}, {860, 120}, AwayPanel::kTitle, 76, kGold);
  auto& lines = Label(card.node(), "Text", kCentre, {0, 30}, {840, 260}, "", 54);
  lines.SetSprites({art.coinOn});
  engine::ui::RectTransform& button = Place(card.node(), "GoOn", kCentre, {0, -220}, {420, 150});
  Picture(button.node(), art.buttonOn, true);
  Label(button.node(), "Text", kCentre, {0, 0}, {400, 130}, AwayPanel::kButton, 72);
  auto& away = canvas.AddComponent<AwayPanel>();
  away.panel = &panel.node();
  away.text = &lines;
  engine::Ref<AwayPanel> self(&away);
  button.node().AddComponent<engine::ui::Button>().onClick().AddListener([self] {
    if (self) self->Close();
  });
  Squashes(button.node());
  panel.node().SetActive(false);
}

engine::Node& StartPanel(engine::Node& canvas, const ScreenArt& art) {
  engine::ui::RectTransform& panel = Fill(canvas, "StartPanel");
  engine::ui::RectTransform& card = Place(panel.node(), "Card", kCentre, {0, 200}, {860, 560});
  Picture(card.node(), art.bigPanel);
  Label(card.node(), "Title", kCentre, {0, 60}, {800, 160}, "BOILERWORKS", 110, kGold);
  Label(card.node(), "Hint", kCentre, {0, -110}, {800, 100}, "Weld the cracks, sell the water", 52);
  return panel.node();
}

// The input layer: the tutorials sit on it, so they hide with it when play ends.
void InputLayer(engine::Node& canvas, const ScreenArt& art, UIManager& ui) {
  engine::ui::RectTransform& input = Fill(canvas, "InputPanel");
  // The swipe hint stands on the floor in front of the tank, between its foot and the
  // upgrade panel (which ends 370 units up), so that it never hides a crack on the wall.
  engine::ui::RectTransform& swipe = Place(input.node(), "SwipeTutorial", kBottom, {0, 452}, {760, 150});
  Picture(Place(swipe.node(), "Hand", kCentre, {-250, 0}, {100, 128}).node(), art.hand);
  Picture(Place(swipe.node(), "Arrow", kCentre, {50, 36}, {230, 72}).node(), art.arrow);
  Label(swipe.node(), "Text", kCentre, {50, -38}, {620, 64}, "Swipe to turn the boiler", 44);

  // The hand's fingertip is its pivot, so placing the pivot over a crack points at it.
  engine::ui::RectTransform& tap = Place(input.node(), "TapOnCrackTutorial", kCentre, {0, 0}, {140, 180});
  tap.SetPivot({0.40f, 1.0f});
  Picture(tap.node(), art.hand);
  Label(tap.node(), "Text", {0.5f, 0.0f}, {0, -50}, {420, 80}, "Tap the crack!", 48, kGold);

  ui.inputPanel = &input.node();
  ui.swipeTutorialObject = &swipe.node();
  ui.tapOnCrackTutorialObject = &tap.node();
  ui.tapOnCrackTutorialParent = &input;
}

// The sell hint rides on the Sell button, wherever the panel puts it: a hand pointing down
// at it from above, with a word for what it does.
void SellHint(engine::Scene& scene, engine::Node& upgradePanel, const ScreenArt& art) {
  engine::Node* sell = nullptr;
  for (Upgrade* button : upgradePanel.GetComponentsInChildren<Upgrade>(true)) {
    if (button->upgradeData && button->upgradeData->UpgradeType() == UpgradeTypes::Sell) sell = &button->node();
  }
  if (!sell) return;
  // On the floor in front of the tank, below the cracks: the hand over the button, the word
  // to its left (the Sell button stands right of the middle, so the word stays on screen).
  engine::ui::RectTransform& hint = Place(*sell, "SellTutorial", kTop, {0, 85}, {110, 140});
  engine::ui::RectTransform& hand = Place(hint.node(), "Hand", kCentre, {0, 0}, {110, 140});
  hand.node().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});  // the finger points down at the button
  Picture(hand.node(), art.hand);
  Label(hint.node(), "Text", kCentre, {-250, 10}, {400, 64}, "Sell the water!", 48, kGold);
  auto& tutorial = scene.CreateRoot("SellTutorial").AddComponent<SellTutorial>();
  tutorial.hintObject = &hint.node();
}

}  // namespace

// The money panel at the top, with its manager on a root of its own: the manager must be
// found while the panels come and go.
void BuildMoneyPanel(engine::Scene& scene, engine::Node& mainPanel, engine::ui::Canvas& canvas, const ScreenArt& art) {
  engine::ui::RectTransform& panel = Place(mainPanel, "MoneyPanel", kTop, {0, -110}, {420, 110});
  Picture(panel.node(), art.panel);
  auto& animator = panel.node().AddComponent<engine::Animator>();
  engine::ui::RectTransform& icon = Place(panel.node(), "MoneyIcon", {0.0f, 0.5f}, {70, 0}, {80, 80});
  Picture(icon.node(), art.coinOn);
  auto& value = Label(panel.node(), "Value", kCentre, {40, 0}, {300, 100}, "", 64);
  // The coins of a gain fly over the whole canvas into the panel's coin.
  auto& burst = Fill(canvas.node(), "CoinBurst").node().AddComponent<CoinBurst>();
  burst.coinTemplate = BurstCoinTemplate(art.flyingCoin);
  burst.target = &icon;

  auto& money = scene.CreateRoot("MoneyManager").AddComponent<MoneyManager>();
  money.enableMoneyIcon = art.coinOn;
  money.disableMoneyIcon = art.coinOff;
  money.earnMoneyTemplate = FlyingMoneyTemplate("EarnMoney", kEarnGreen, art.flyingCoin);
  money.loseMoneyTemplate = FlyingMoneyTemplate("LoseMoney", kLoseRed, art.flyingCoin);
  money.canvas = &canvas;
  money.value = &value;
  money.panel = &panel;
  money.animator = &animator;
  money.coinBurst = &burst;
}

void BuildScreen(engine::Scene& scene, const SceneAssets& assets) {
  const ScreenArt& art = *assets.screen;
  engine::Node& canvasNode = scene.CreateRoot("Canvas");
  canvasNode.SetLayer(layers::kUI);
  auto& canvas = canvasNode.AddComponent<engine::ui::Canvas>();
  // The whole reference is on every screen: narrow phones get more room between the money
  // panel and the buttons, never buttons cut off at the sides.
  canvas.SetScreenMatchMode(engine::ui::Canvas::ScreenMatchMode::Expand);
  auto& ui = scene.CreateRoot("UIManager").AddComponent<UIManager>();

  ui.startPanel = &StartPanel(canvasNode, art);
  engine::ui::RectTransform& main = Fill(canvasNode, "MainPanel");
  main.node().SetActive(false);
  BuildMoneyPanel(scene, main.node(), canvas, art);
  // The level sits in the top-left corner, clear of the money panel and the tank.
  const Vector2 topLeft{0.0f, 1.0f};
  Label(main.node(), "LevelTitle", topLeft, {130, -80}, {220, 56}, "LEVEL", 40, kGold);
  ui.levelText = &Label(main.node(), "LevelText", topLeft, {130, -140}, {220, 70}, "", 60);
  ui.mainPanel = &main.node();
  InputLayer(canvasNode, art, ui);
  BuildUpgradePanel(canvasNode, assets);
  if (engine::Node* panel = canvasNode.Find("UpgradePanel")) SellHint(scene, *panel, art);
  ui.winPanel = &EndPanel(canvasNode, art, "WinPanel", "BOILER SAVED", "NEXT", &LevelManager::LoadNextLevel);
  ui.losePanel = &EndPanel(canvasNode, art, "LosePanel", "BOILER BURST", "RETRY", &LevelManager::ResetLevel);
  AwayCard(canvasNode, art);
  SettingToggles(canvasNode, art);
  // Over everything else, under the settings, while the save cannot be written.
  auto& notice = Label(canvasNode, "SaveNotice", kTop, {0, -230}, {1040, 70}, SaveNotice::kText, 44, kLoseRed);
  notice.node().SetActive(false);
  canvasNode.AddComponent<SaveNotice>().line = &notice.node();
}

}  // namespace scene
