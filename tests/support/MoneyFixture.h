#pragma once
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "game/economy/MoneyManager.h"
#include "tests/support/ChannelJournal.h"
#include "tests/support/GameFixture.h"

// A journal of OnMoneyChanged for as long as it lives; each entry's note is the float the
// store held under "MONEY" at the raise.
struct MoneyChanges : ChannelJournal {
  MoneyChanges() {
    Hear(MoneyManager::OnMoneyChanged, [] { return engine::SaveStore::Current().GetFloat("MONEY", -1.0f); });
  }
};

// The money scene on a 540 x 960 screen (canvas scale 0.5): a main camera at z = -10 looking
// along +z, a canvas with the money panel (animator, label) and the manager with its two
// flying-element templates, named "earn" and "lose".
class MoneyTest : public GameTest {
 protected:
  // A fresh engine for the next case of a table (the old one goes first: one runs at a time).
  void Restart() {
    engine_.reset();
    GameTest::SetUp();
  }

  void Build(std::optional<float> stored = std::nullopt) {
    if (stored) engine().Service<engine::SaveStore>().store().SetFloat("MONEY", *stored);
    Load("money", [this](engine::Scene& s) {
      engine::Node& cameraNode = s.CreateRoot("Main Camera");
      cameraNode.SetTag("MainCamera");
      cameraNode.SetLocalPosition({0, 0, -10});
      camera = &cameraNode.AddComponent<engine::Camera>();

      canvasNode = &s.CreateRoot("Canvas");
      canvas = &canvasNode->AddComponent<engine::ui::Canvas>();
      engine::Node& panelNode = canvasNode->CreateChild("MoneyPanel");
      panel = &panelNode.AddComponent<engine::ui::RectTransform>();
      panel->SetAnchoredPosition({300, 700});
      animator = &panelNode.AddComponent<engine::Animator>();
      engine::Node& labelNode = panelNode.CreateChild("Value");
      labelNode.AddComponent<engine::ui::RectTransform>();
      label = &labelNode.AddComponent<engine::ui::RichTextLabel>();

      auto& m = s.CreateRoot("MoneyManager").AddComponent<MoneyManager>();
      m.canvas = canvas;
      m.panel = panel;
      m.value = label;
      m.animator = animator;
      m.earnMoneyTemplate = FlyingTemplate("earn");
      m.loseMoneyTemplate = FlyingTemplate("lose");
    });
  }

  static engine::Template FlyingTemplate(const char* name) {
    return [name](engine::Node& parent) -> engine::Node& {
      engine::Node& n = parent.CreateChild(name);
      n.AddComponent<engine::ui::RectTransform>().SetSizeDelta({80, 40});
      n.AddComponent<engine::ui::RichTextLabel>();
      return n;
    };
  }

  MoneyManager& money() { return *MoneyManager::Instance(); }
  float stored() { return engine().Service<engine::SaveStore>().store().GetFloat("MONEY", -1.0f); }
  int plays() { return animator->TriggerCount("play"); }
  // The label's number; amounts below 1000 are written in full.
  int shown() { return std::stoi(label->text()); }
  // The flying element under the canvas with this name, or null.
  engine::Node* Flying(const std::string& name) { return canvasNode->Find(name); }

  engine::Camera* camera = nullptr;
  engine::Node* canvasNode = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::RectTransform* panel = nullptr;
  engine::Animator* animator = nullptr;
  engine::ui::RichTextLabel* label = nullptr;
};
