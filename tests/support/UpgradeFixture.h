/*
 * Builds a working upgrade shop in a scene and lets tests buy from it and look at the result.
 * Build stores a balance if given, then loads camera, sound, money panel and upgrade panel, with
 * AddButton wiring one button per ButtonSetup and recording it in `all`. Give and Buy drive that
 * scene through the game's own calls, and the Looks methods compare button images with the
 * fixture's sprites. A Purchases journal, made before the buying starts, captures the state at
 * each announcement.
 */
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Sprite.h"
#include "game/core/EventManager.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SoundTypes.h"
#include "tests/support/ChannelJournal.h"
#include "tests/support/GameFixture.h"

// One button of the test panel: its record and title.
struct ButtonSetup {
  UpgradeDataSO data;
  std::string title;
  bool active = true;
};

// Only the type is set; the rest of the record keeps its defaults.
inline UpgradeDataSO Record(UpgradeTypes type) {
  UpgradeDataSO data;
  data.SetUpgradeType(type);
  return data;
}

// What the store held under a purchase's type and what the balance was when the purchase
// was announced.
struct AtPurchase {
  // -1 when the store held no entry for the type, which tells a missing entry from a stored 0.
  int storedLevel;
  float balance;
};

// A journal of the purchases relayed by the upgrade manager, (type, button) each; each
// entry's note is what the store and the balance held at it.
struct Purchases : ChannelJournal {
  Purchases() {
    // The note is taken inside the handler, while the purchase is being announced, so it shows
    // whether level and money were already settled then; reading them after the frame could not.
    // It needs a MoneyManager in the scene at that moment.
    Hear(UpgradeManager::OnSomethingUpgrade, [](UpgradeTypes type, Upgrade*) {
      return AtPurchase{engine::SaveStore::Current().GetInt(UpgradeTypesName(type), -1),
                        MoneyManager::Instance()->currentMoney()};
    });
  }
  std::vector<std::tuple<UpgradeTypes, Upgrade*>> All() const { return Values(UpgradeManager::OnSomethingUpgrade); }
  std::vector<UpgradeTypes> Types() const {
    std::vector<UpgradeTypes> types;
    for (const auto& purchase : All()) types.push_back(std::get<UpgradeTypes>(purchase));
    return types;
  }
};

// Raises a payload channel; the handlers read slots by kind.
template <class... Values>
void Raise(const EventManager::Event& channel, Values... values) {
  channel.Raise(Payload::Of(values...));
}

// A screen with the money panel and an upgrade panel of the given buttons, each with its
// labels, images and animator, on a camera looking along +z.
class UpgradeTest : public GameTest {
 protected:
  void Restart() {
    // The running engine is torn down before GameTest::SetUp runs again. The scene is not rebuilt
    // here: that takes another Build.
    engine_.reset();
    GameTest::SetUp();
  }

  void Build(const std::vector<ButtonSetup>& setups, std::optional<float> balance = std::nullopt) {
    // Written before the scene loads, so its components find the balance already in the store.
    // Without a balance the store is left untouched, which differs from passing 0.
    if (balance) engine().Service<engine::SaveStore>().store().SetFloat("MONEY", *balance);
    Load("upgrades", [this, setups](engine::Scene& s) {
      engine::Node& cameraNode = s.CreateRoot("Main Camera");
      cameraNode.SetTag("MainCamera");
      cameraNode.SetLocalPosition({0, 0, -10});
      cameraNode.AddComponent<engine::Camera>();

      auto& audio = s.CreateRoot("Audio").AddComponent<AudioManager>();
      Sound selected;
      selected.name = SoundTypes::OnUpgradeSelected;
      selected.clips = {std::make_shared<engine::AudioClip>(SoundTypes::OnUpgradeSelected, 1.0f)};
      audio.sounds = {selected};

      engine::Node& canvasNode = s.CreateRoot("Canvas");
      auto& canvas = canvasNode.AddComponent<engine::ui::Canvas>();
      engine::Node& moneyPanel = canvasNode.CreateChild("MoneyPanel");
      auto& moneyRect = moneyPanel.AddComponent<engine::ui::RectTransform>();
      auto& money = moneyPanel.AddComponent<MoneyManager>();
      money.canvas = &canvas;
      money.panel = &moneyRect;
      // The icons go to the money manager, not to the buttons, yet the Looks methods expect to
      // find them on each button's moneyVisual.
      money.enableMoneyIcon = enableIcon;
      money.disableMoneyIcon = disableIcon;

      engine::Node& panelNode = canvasNode.CreateChild("UpgradePanel");
      panel = &panelNode.AddComponent<engine::ui::RectTransform>();
      panel->SetAnchoredPosition({0.0f, UpgradeManager::kHiddenY});
      manager = &panelNode.AddComponent<UpgradeManager>();
      // This `canvas` is the upgrade panel's own rect, not the Canvas component that the money
      // manager gets.
      manager->canvas = panel;
      for (const ButtonSetup& setup : setups) AddButton(panelNode, setup);
      // Must follow the loop, since button() searches the list that AddButton fills. In a panel
      // without a Merge button, mergeUpgradeObject is not assigned.
      if (Upgrade* merge = button(UpgradeTypes::Merge)) manager->mergeUpgradeObject = &merge->node();
    });
  }

  void AddButton(engine::Node& parent, const ButtonSetup& setup) {
    engine::Node& n = parent.CreateChild(UpgradeTypesName(setup.data.UpgradeType()));
    n.AddComponent<engine::ui::RectTransform>();
    auto& b = n.AddComponent<Upgrade>();
    // Each button gets its own copy of the record, so the setup list is not the object the game
    // works on.
    b.upgradeData = std::make_shared<UpgradeDataSO>(setup.data);
    b.title = setup.title;
    b.enableButtonSprite = enableButton;
    b.disableButtonSprite = disableButton;
    b.enableContentSprite = enableContent;
    b.disableContentSprite = disableContent;
    b.headLineText = &n.CreateChild("Title").AddComponent<engine::ui::RichTextLabel>();
    b.levelText = &n.CreateChild("Level").AddComponent<engine::ui::RichTextLabel>();
    b.moneyText = &n.CreateChild("Cost").AddComponent<engine::ui::RichTextLabel>();
    b.panelVisual = &n.AddComponent<engine::ui::Image>();
    b.contentVisual = &n.CreateChild("Content").AddComponent<engine::ui::Image>();
    b.moneyVisual = &n.CreateChild("Icon").AddComponent<engine::ui::Image>();
    b.animator = &n.AddComponent<engine::Animator>();
    // Switched off last, so an inactive button is wired just like an active one; it also enters
    // `all`, where button() can find it.
    if (!setup.active) n.SetActive(false);
    all.push_back(&b);
  }

  // Gives the first button of the type in setup order, so a second one of the same type is
  // reachable only through `all`. Null when the panel has none.
  Upgrade* button(UpgradeTypes type) {
    for (Upgrade* b : all) {
      if (b->upgradeData->UpgradeType() == type) return b;
    }
    return nullptr;
  }
  float balance() { return MoneyManager::Instance()->currentMoney(); }
  // Adds money through the manager and lets it land.
  void Give(float amount) {
    MoneyManager::Instance()->OnMoneyAction(engine::Vector3(0.0f), amount, false, false);
    Frames(1);
  }
  // Presses, then waits out the purchase lock.
  void Buy(UpgradeTypes type) {
    // The type must be among the buttons given to Build, as the result of button() is used
    // unchecked.
    button(type)->OnClickUpgrade();
    Frames(13);
  }
  // Whether the button shows every picture of the buyable look.
  bool LooksEnabled(const Upgrade& b) {
    // Sprites are compared by identity, so an image must hold the fixture's own object; an
    // equal-looking copy does not count.
    return b.panelVisual->sprite() == enableButton && b.contentVisual->sprite() == enableContent &&
           b.moneyVisual->sprite() == enableIcon;
  }
  // Not the opposite of LooksEnabled: a button with, say, the enabled panel but the disabled icon
  // fails both, so half-switched looks are caught.
  bool LooksDisabled(const Upgrade& b) {
    return b.panelVisual->sprite() == disableButton && b.contentVisual->sprite() == disableContent &&
           b.moneyVisual->sprite() == disableIcon;
  }
  std::vector<std::string> played() { return engine().Service<engine::AudioOutput>().device().played(); }

  std::shared_ptr<engine::ui::Sprite> enableIcon = engine::ui::Sprite::Solid("icon on", 4, 4, {1, 1, 0, 1});
  std::shared_ptr<engine::ui::Sprite> disableIcon = engine::ui::Sprite::Solid("icon off", 4, 4, {0.5, 0.5, 0.5, 1});
  std::shared_ptr<engine::ui::Sprite> enableButton = engine::ui::Sprite::Solid("button on", 4, 4, {0, 1, 0, 1});
  std::shared_ptr<engine::ui::Sprite> disableButton = engine::ui::Sprite::Solid("button off", 4, 4, {0.3, 0.3, 0.3, 1});
  std::shared_ptr<engine::ui::Sprite> enableContent = engine::ui::Sprite::Solid("content on", 4, 4, {1, 1, 1, 1});
  std::shared_ptr<engine::ui::Sprite> disableContent = engine::ui::Sprite::Solid("content off", 4, 4, {0.2, 0.2, 0.2, 1});
  // Set by Build and owned by the scene; null before the first Build.
  engine::ui::RectTransform* panel = nullptr;
  UpgradeManager* manager = nullptr;
  std::vector<Upgrade*> all;
};

// One button for each of five types, all active, with the other record values at their defaults.
// Each call returns a fresh list, so a test can alter an entry before Build, such as index 1 for
// Merge.
inline std::vector<ButtonSetup> AllFive() {
  return {{Record(UpgradeTypes::AddWelder), "Add<br>Welder"},
          {Record(UpgradeTypes::Merge), "Merge"},
          {Record(UpgradeTypes::AddRoute), "Add<br>Route"},
          {Record(UpgradeTypes::Sell), "Sell"},
          {Record(UpgradeTypes::Income), "Income"}};
}
