// The window resized as a player drags its edge: the game takes the framebuffer's size as its
// screen and lays out as on a phone of that size (the canvases, the camera, the drawing), in a
// real window in-process.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/platform/window/Glfw.h"
#include "engine/platform/window/GlfwWindow.h"
#include "engine/platform/window/PngWriter.h"
#include "engine/platform/window/ScreenFit.h"
#include "engine/render/Camera.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "game/data/UpgradeTypes.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "scene/BoilerScene.h"
#include "tests/app/window/ButtonColours.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using window_test::Rgb;

// A frame read back from the renderer, pixels from the top left.
class Frame {
 public:
  Frame(std::vector<std::uint8_t> rgba, int width, int height)
      : rgba_(std::move(rgba)), width_(width), height_(height) {}
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const {
    const std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 4;
    return {p[0], p[1], p[2]};
  }
  void Save(const std::string& path) const {
    std::string error;
    engine::WritePng(path, width_, height_, rgba_, error);
  }

 private:
  std::vector<std::uint8_t> rgba_;
  int width_, height_;
};

class WindowResizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display::HasDisplay()) {
      if (std::getenv(display::kInnerRun)) FAIL() << "the run on the virtual display has no DISPLAY";
      GTEST_SKIP() << "no display, and xvfb-run is not installed to make one";
    }
    std::string error;
    window_ = engine::GlfwWindow::Open(540, 960, "Boilerworks resize test", error);
    ASSERT_TRUE(window_) << error;
    const auto font = std::filesystem::path(BOILERWORKS_BINARY).parent_path() / "assets" / "fonts" /
                      BOILERWORKS_FONT_NAME;
    renderer_ = engine::GlesRenderer::Create(font.string(), error);
    ASSERT_TRUE(renderer_) << error;
    const auto tuning = scene::LoadSceneTuning(error);
    ASSERT_TRUE(tuning) << error;
    engine::EngineOptions options;
    options.echoLog = false;
    options.screenWidth = window_->framebufferWidth();
    options.screenHeight = window_->framebufferHeight();
    options.store = std::make_shared<engine::MemoryStore>();
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine_->SetRenderer(renderer_.get());
    scene::RegisterBoilerScene(engine_->scenes(), tuning);
    engine_->LoadSceneNow(scene::kBoilerSceneName);
  }
  void TearDown() override {
    // The scene goes before the renderer and the context it draws with.
    engine_.reset();
    renderer_.reset();
    window_.reset();
  }

  // Asks the display for a new window size and waits until the framebuffer has it.
  void Resize(int width, int height) {
    glfwSetWindowSize(window_->handle(), width, height);
    for (int wait = 0; wait < 200; ++wait) {  // ten seconds at most
      if (window_->framebufferWidth() == width && window_->framebufferHeight() == height) break;
      window_->WaitEvents(0.05);
    }
    ASSERT_EQ(window_->framebufferWidth(), width);
    ASSERT_EQ(window_->framebufferHeight(), height);
  }

  // Frames as the window run plays them: each drawn, then shown (the surface takes the
  // window's new size at a swap), the last one left to be read back.
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine_->Step(1.0 / 60.0);
      if (i + 1 < frames) window_->SwapBuffers();
    }
  }

  // The frame drawn last, not yet shown.
  Frame LastFrame() const {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels = renderer_->ReadFrame(width, height);
    return Frame(std::move(pixels), width, height);
  }

  std::unique_ptr<engine::GlfwWindow> window_;
  std::unique_ptr<engine::GlesRenderer> renderer_;
  std::unique_ptr<engine::Engine> engine_;
};

engine::ui::Rect ScreenRect(UpgradeTypes type) {
  return UpgradeManager::Instance()->GetUpgrade(type)->node().GetComponent<engine::ui::RectTransform>()->screenRect();
}

// A narrower phone, a landscape window and back to the window's own size, each a few frames
// after the resize: the screen the game sees, where its buttons and panel are laid
// out, and what is drawn there.
TEST_F(WindowResizeTest, TheGameLaysOutOnTheResizedWindowAsOnAPhoneOfThatSize) {
  Steps(66);  // the upgrade panel has slid in, a second after the start
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{443, 960}, Size{900, 600}, Size{540, 960}}) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(name);
    const int failuresBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    Resize(size.width, size.height);
    ASSERT_TRUE(engine::FitScreenToWindow(*window_, *engine_));
    EXPECT_FALSE(engine::FitScreenToWindow(*window_, *engine_)) << "nothing more to follow";
    Steps(5);
    EXPECT_EQ(engine::Screen::width(), size.width);
    EXPECT_EQ(engine::Screen::height(), size.height);
    EXPECT_FLOAT_EQ(engine::Camera::main()->aspect(), static_cast<float>(size.width) / size.height);

    // The buttons stand in a row along the bottom, whole and side by side, the money panel
    // at the top.
    const float width = static_cast<float>(size.width), height = static_cast<float>(size.height);
    float left = 0.0f;
    for (UpgradeTypes type : {UpgradeTypes::AddWelder, UpgradeTypes::AddRoute, UpgradeTypes::Sell,
                              UpgradeTypes::Income}) {
      const engine::ui::Rect r = ScreenRect(type);
      EXPECT_GE(r.min.x, left) << UpgradeTypesName(type) << " overlaps the one before or is cut off on the left";
      EXPECT_LE(r.max().x, width) << UpgradeTypesName(type) << " is cut off on the right";
      EXPECT_GT(r.min.y, 0.7f * height) << UpgradeTypesName(type) << " is not along the bottom";
      EXPECT_LE(r.max().y, height) << UpgradeTypesName(type) << " is cut off at the bottom";
      left = r.max().x;
    }
    const engine::ui::Rect money = MoneyManager::Instance()->panel->screenRect();
    EXPECT_GE(money.min.y, 0.0f);
    EXPECT_LT(money.max().y, 0.2f * height) << "the money panel is not at the top";

    // The frame drawn is the window's size, all of it, with the buttons where they are laid
    // out: along the middle of each, mostly its own colour (its picture and label aside).
    const Frame frame = LastFrame();
    ASSERT_EQ(frame.width(), size.width);
    ASSERT_EQ(frame.height(), size.height);
    for (const auto& [x, y] : {std::pair{size.width - 1, 0}, std::pair{size.width - 1, size.height - 1},
                               std::pair{0, size.height - 1}}) {
      const Rgb c = frame.at(x, y);
      EXPECT_GT(c.r + c.g + c.b, 0) << "nothing drawn at the corner " << x << ", " << y;
    }
    for (UpgradeTypes type : {UpgradeTypes::AddWelder, UpgradeTypes::AddRoute, UpgradeTypes::Sell,
                              UpgradeTypes::Income}) {
      const engine::ui::Rect r = ScreenRect(type);
      const int y = static_cast<int>(r.center().y);
      int coloured = 0;
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max().x); ++x) {
        coloured += window_test::IsButton(frame.at(x, y)) ? 1 : 0;
      }
      EXPECT_GT(coloured, 0.4f * r.size.x) << UpgradeTypesName(type) << " is not drawn where it is laid out";
    }
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > failuresBefore) {
      const auto path = std::filesystem::temp_directory_path() / ("boilerworks-resize-" + name + ".png");
      frame.Save(path.string());
      std::printf("The frame is in %s\n", path.c_str());
    }
  }
}

}  // namespace
