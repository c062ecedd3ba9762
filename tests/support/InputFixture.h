#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/input/InputBase.h"
#include "tests/support/ChannelJournal.h"
#include "tests/support/GameFixture.h"

// A user-interface strip along the left edge of the screen, x from 0 to 80 pixels.
class LeftStrip : public engine::ui::RaycastTarget {
 public:
  static constexpr float kRight = 80.0f;
  bool CatchesScreenPoint(const engine::Vector2& p) const override { return p.x >= 0.0f && p.x <= kRight; }
};

// An engine fed by a scripted touch source, with the left strip on its user interface and
// a journal of the input channels.
class InputTest : public GameTest {
 protected:
  void SetUp() override {
    StartEngine(540);
    Listen(true);
  }
  void TearDown() override {
    heard_.StopHearing();
    GameTest::TearDown();
    EXPECT_TRUE(InputBase::OnInputPressed.empty());
    EXPECT_TRUE(InputBase::OnInputReleased.empty());
    EXPECT_TRUE(InputBase::OnInputDrag.empty());
  }

  void StartEngine(int screenWidth) {
    engine_.reset();
    engine::EngineOptions options;
    options.echoLog = false;
    options.screenWidth = screenWidth;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine().Service<engine::Input>().AddSource(&source_);
    engine().Service<engine::ui::EventSystem>().Add(&strip_);
  }

  template <class Source>
  Source& AddSource() {
    Source* source = nullptr;
    Load("input", [&](engine::Scene& s) { source = &s.CreateRoot("input").AddComponent<Source>(); });
    return *source;
  }

  // Hears the three input channels, written as "press", "release" and "drag(x,y)"; or stops.
  void Listen(bool on) {
    if (!on) {
      heard_.StopHearing();
      return;
    }
    heard_.Hear(InputBase::OnInputPressed, [](const engine::Touch&) { return "press"; });
    heard_.Hear(InputBase::OnInputReleased, [] { return "release"; });
    heard_.Hear(InputBase::OnInputDrag, [](engine::Vector2 value) {
      char text[64];
      std::snprintf(text, sizeof text, "drag(%g,%g)", static_cast<double>(value.x), static_cast<double>(value.y));
      return std::string(text);
    });
  }

  // Runs one frame of `fps` with these touches down and returns what was heard in it,
  // separated by spaces.
  std::string Frame(std::vector<engine::Touch> touches, double fps = 60.0) {
    const std::size_t from = heard_.size();
    source_.QueueTouches(std::move(touches));
    engine().Step(1.0 / fps);
    std::string heard;
    for (const std::string& text : heard_.Texts(from)) {
      if (!heard.empty()) heard += ' ';
      heard += text;
    }
    return heard;
  }

  // Every drag heard since the test began.
  std::vector<engine::Vector2> Drags() const { return heard_.Values(InputBase::OnInputDrag); }
  // The touch of every press heard since the test began.
  std::vector<engine::Touch> Presses() const { return heard_.Values(InputBase::OnInputPressed); }

  engine::ScriptedInputSource source_;
  LeftStrip strip_;
  ChannelJournal heard_;
};

// A finger at x (pixels) in the given phase; y is arbitrary.
inline engine::Touch Finger(engine::TouchPhase phase, float x, int fingerId = 0) {
  engine::Touch touch;
  touch.fingerId = fingerId;
  touch.position = engine::Vector2(x, 500.0f);
  touch.phase = phase;
  return touch;
}
