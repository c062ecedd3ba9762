#pragma once
// The boiler scene drawn in-process by the GLES renderer in a real window, for checks that
// compare the pixels with where the scene's own objects project: the engine steps a fixed
// number of frames at a fixed step without drawing (so a run is the same on every machine),
// then draws one frame and reads it back.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/window/PngWriter.h"
#include "engine/render/Camera.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "tests/support/VirtualDisplay.h"

namespace engine {
class Engine;
class GlesRenderer;
class GlfwWindow;
}  // namespace engine

namespace look {

struct ScreenSize {
  int width;
  int height;
};

inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// The window's portrait screen and a narrower phone's.
inline const auto kScreens = ::testing::Values(ScreenSize{540, 960}, ScreenSize{443, 960});

struct Rgb {
  int r, g, b;
};

inline int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
inline float Luminance(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
inline int Chroma(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
// In degrees, 0 red, 120 green, 240 blue; 0 for a grey.
inline float Hue(Rgb c) {
  const float r = static_cast<float>(c.r), g = static_cast<float>(c.g), b = static_cast<float>(c.b);
  const float top = std::max({r, g, b}), chroma = top - std::min({r, g, b});
  if (chroma <= 0.0f) return 0.0f;
  float h = 0.0f;
  if (top == r) {
    h = std::fmod((g - b) / chroma + 6.0f, 6.0f);
  } else if (top == g) {
    h = (b - r) / chroma + 2.0f;
  } else {
    h = (r - g) / chroma + 4.0f;
  }
  return 60.0f * h;
}
// How far apart two hues are round the circle, 0 to 180 degrees.
inline float HueGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}
inline Rgb ToRgb(const engine::Vector3& c) {
  const auto channel = [](float v) { return static_cast<int>(std::lround(255.0f * std::clamp(v, 0.0f, 1.0f))); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

// A frame read back: pixels from the top left, as screen points count them.
class Frame {
 public:
  Frame(std::vector<std::uint8_t> rgba, int width, int height)
      : rgba_(std::move(rgba)), width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // With `margin` pixels to spare on every side.
  bool Contains(engine::Vector2 p, float margin = 0.0f) const {
    return p.x >= margin && p.y >= margin && p.x < static_cast<float>(width_) - margin &&
           p.y < static_cast<float>(height_) - margin;
  }
  Rgb at(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 4;
    return {p[0], p[1], p[2]};
  }
  // The pixel the point falls in.
  Rgb at(engine::Vector2 p) const { return at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))); }
  // Each channel's median over the 3 x 3 pixels around the point: one stray particle or a
  // shape's edge does not decide.
  Rgb Around(engine::Vector2 p) const {
    std::array<int, 9> r{}, g{}, b{};
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    for (int i = 0; i < 9; ++i) {
      const Rgb c = at(x + i % 3 - 1, y + i / 3 - 1);
      r[i] = c.r, g[i] = c.g, b[i] = c.b;
    }
    for (auto* channel : {&r, &g, &b}) std::nth_element(channel->begin(), channel->begin() + 4, channel->end());
    return {r[4], g[4], b[4]};
  }
  bool Save(const std::string& path) const {
    std::string error;
    return engine::WritePng(path, width_, height_, rgba_, error);
  }

 private:
  std::vector<std::uint8_t> rgba_;
  int width_, height_;
};

// A window, its renderer and an engine playing the boiler scene on a store. The engine is
// given no renderer: it draws only when asked.
class SceneOnScreen {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  SceneOnScreen();
  ~SceneOnScreen();
  SceneOnScreen(const SceneOnScreen&) = delete;
  SceneOnScreen& operator=(const SceneOnScreen&) = delete;

  // False, with `error` saying why, when the window, the renderer or the tuning cannot be made.
  bool Open(ScreenSize size, std::shared_ptr<engine::KeyValueStore> store, std::string& error);

  void Steps(int frames);
  void StepSeconds(double seconds) { Steps(static_cast<int>(std::ceil(seconds / kFrame))); }
  // A finger down at the screen point for a frame, and up in the next.
  void Tap(engine::Vector2 at);

  // The world alone, without the screen's canvases (the money panel, the buttons), so that
  // what a check samples is the scene's.
  void HideCanvases() {
    for (engine::ui::Canvas* canvas : engine::SceneManager::FindObjectsOfType<engine::ui::Canvas>()) {
      canvas->node().SetActive(false);
    }
  }

  // Draws the scene as it stands and reads the frame back; drawing again without a step
  // draws the same frame (the particles follow the clock, which only a step moves).
  Frame Draw();

  static const engine::Camera& camera() { return *engine::Camera::main(); }
  // Pixels from the top left.
  static engine::Vector2 ScreenPoint(const engine::Vector3& world) {
    return engine::Vector2(camera().WorldToScreenPoint(world));
  }
  // Along the camera's view direction.
  static float Depth(const engine::Vector3& world) { return camera().WorldToScreenPoint(world).z; }
  // How many pixels a length at that point spans across the screen.
  static float PixelsAcross(const engine::Vector3& world, float length) {
    return glm::length(ScreenPoint(world + camera().node().right() * length) - ScreenPoint(world));
  }

 private:
  std::unique_ptr<engine::GlfwWindow> window_;
  std::unique_ptr<engine::GlesRenderer> renderer_;
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInputSource input_;
};

// A check on one of the screens: opens the scene on a display (skips without one). The frames
// given to Keep are written beside the temporary files when the check fails, for a look.
class LookTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void TearDown() override {
    if (!HasFailure()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    for (const auto& [label, frame] : kept_) {
      const auto path = std::filesystem::temp_directory_path() / ("boilerworks-look-" + name + "-" + label + ".png");
      if (frame.Save(path.string())) std::printf("The frame \"%s\" is in %s\n", label.c_str(), path.c_str());
    }
  }

  // False (the test skips or fails) when the scene cannot be drawn here.
  bool Open(std::shared_ptr<engine::KeyValueStore> store) {
    if (!display::HasDisplay()) {
      NoDisplay();
      return false;
    }
    scene_.reset();  // one window at a time
    scene_ = std::make_unique<SceneOnScreen>();
    std::string error;
    if (!scene_->Open(GetParam(), std::move(store), error)) {
      ADD_FAILURE() << "the scene cannot be drawn: " << error;
      return false;
    }
    return true;
  }

  void Keep(const std::string& label, const Frame& frame) { kept_.emplace_back(label, frame); }

  SceneOnScreen& scene() { return *scene_; }

 private:
  // The run made for the virtual display fails without one; any other run skips.
  void NoDisplay() {
    if (std::getenv(display::kInnerRun)) {
      ADD_FAILURE() << "the run on the virtual display has no DISPLAY";
    } else {
      GTEST_SKIP() << "no display, and xvfb-run is not installed to make one";
    }
  }

  std::unique_ptr<SceneOnScreen> scene_;
  std::vector<std::pair<std::string, Frame>> kept_;
};

// A game that has grown: eleven routes full of welders of every level, money, and the
// upgrades bought that made them.
inline std::shared_ptr<engine::MemoryStore> RichGame() {
  auto store = std::make_shared<engine::MemoryStore>();
  store->SetString("WeldSystemSaveData", R"({"routeCount":11,"welderCounts":[30,25,20,20,15]})");
  store->SetFloat("MONEY", 250000.0f);
  store->SetInt("AddRoute", 10);
  store->SetInt("AddWelder", 40);
  store->SetInt("Merge", 60);
  store->SetInt("Income", 12);
  store->SetInt("LEVEL", 2);
  store->SetInt("LEVELTEXT", 3);
  return store;
}

}  // namespace look
