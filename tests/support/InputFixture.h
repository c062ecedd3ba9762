#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/input/InputBase.h"
#include "tests/support/EngineFixture.h"

// Hears the three input channels and writes what it heard as "press", "release" and
// "drag(x,y)", separated by spaces.
class InputHearer {
 public:
  void Listen(bool on) {
    InputBase::OnInputPressed.Set(on, this, &InputHearer::OnPressed);
    InputBase::OnInputReleased.Set(on, this, &InputHearer::OnReleased);
    InputBase::OnInputDrag.Set(on, this, &InputHearer::OnDrag);
  }
  std::string Take() { return std::exchange(heard_, std::string()); }
  const std::vector<engine::Vector2>& drags() const { return drags_; }

 private:
  void OnPressed() { Note("press"); }
  void OnReleased() { Note("release"); }
  void OnDrag(engine::Vector2 value) {
    drags_.push_back(value);
    char text[64];
    std::snprintf(text, sizeof text, "drag(%g,%g)", static_cast<double>(value.x), static_cast<double>(value.y));
    Note(text);
  }
  void Note(const std::string& what) { heard_ += (heard_.empty() ? "" : " ") + what; }

  std::string heard_;
  std::vector<engine::Vector2> drags_;
};

// A user-interface strip along the left edge of the screen, x from 0 to 80 pixels.
class LeftStrip : public engine::ui::RaycastTarget {
 public:
  static constexpr float kRight = 80.0f;
  bool CatchesScreenPoint(const engine::Vector2& p) const override { return p.x >= 0.0f && p.x <= kRight; }
};

// An engine fed by a scripted touch source, with the left strip on its user interface and
// a hearer on the input channels.
class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    StartEngine(540);
    hearer_.Listen(true);
  }
  void TearDown() override {
    hearer_.Listen(false);
    EngineTest::TearDown();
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
    engine().AddInputSource(&source_);
    engine().eventSystem().Add(&strip_);
  }

  template <class Source>
  Source& AddSource() {
    Source* source = nullptr;
    Load("input", [&](engine::Scene& s) { source = &s.CreateRoot("input").AddComponent<Source>(); });
    return *source;
  }

  // Runs one frame of `fps` with these touches down and returns what was heard in it.
  std::string Frame(std::vector<engine::Touch> touches, double fps = 60.0) {
    source_.QueueTouches(std::move(touches));
    engine().Step(1.0 / fps);
    return hearer_.Take();
  }

  engine::ScriptedInputSource source_;
  LeftStrip strip_;
  InputHearer hearer_;
};

// A finger at x (pixels) in the given phase; y is arbitrary.
inline engine::Touch Finger(engine::TouchPhase phase, float x, int fingerId = 0) {
  engine::Touch touch;
  touch.fingerId = fingerId;
  touch.position = engine::Vector2(x, 500.0f);
  touch.phase = phase;
  return touch;
}
