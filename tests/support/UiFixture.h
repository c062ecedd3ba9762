/*
 * Gives UI tests an engine whose screen size they choose: SetUp starts one at 540 x 960, and a
 * test may call StartScreen again for another size. AddRect then hangs laid-out rects below
 * canvasNode or below each other, and ExpectVec2Near compares the resulting positions and sizes.
 */
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/EngineOptions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

// A headless engine with a screen of the given size and one canvas at the scene's root.
class UiTest : public EngineTest {
 protected:
  void SetUp() override { StartScreen(540, 960); }

  void StartScreen(int width, int height) {
    // The old engine is destroyed before the next is built, so two never exist at once. Rects from
    // an earlier call die with it, while canvasNode and canvas are set anew below.
    engine_.reset();
    engine::EngineOptions options;
    options.echoLog = false;
    options.screenWidth = width;
    options.screenHeight = height;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    Load("ui", [&](engine::Scene& s) {
      canvasNode = &s.CreateRoot("Canvas");
      canvas = &canvasNode->AddComponent<engine::ui::Canvas>();
    });
  }

  // Left as it is, a 100 x 100 rect centred on its parent.
  struct Layout {
    engine::Vector2 anchorMin{0.5f};
    engine::Vector2 anchorMax{0.5f};
    engine::Vector2 pivot{0.5f};
    engine::Vector2 anchoredPosition{0.0f};
    engine::Vector2 sizeDelta{100.0f};
  };

  static engine::ui::RectTransform& AddRect(engine::Node& parent, const std::string& name, const Layout& layout) {
    engine::Node& node = parent.CreateChild(name);
    auto& rect = node.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors(layout.anchorMin, layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.sizeDelta);
    rect.SetAnchoredPosition(layout.anchoredPosition);
    return rect;
  }

  engine::Node* canvasNode = nullptr;
  engine::ui::Canvas* canvas = nullptr;
};

inline void ExpectVec2Near(const engine::Vector2& actual, const engine::Vector2& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
