#include "tests/scene/look/SceneOnScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/platform/window/GlfwWindow.h"
#include "scene/BoilerScene.h"

// Out of line, so that the look tests do not each compile the engine's headers.
namespace look {
namespace {

// The font the build cut beside the game's executable.
std::string FontPath() {
  return (std::filesystem::path(BOILERWORKS_BINARY).parent_path() / "assets" / "fonts" / BOILERWORKS_FONT_NAME)
      .string();
}

}  // namespace

SceneOnScreen::SceneOnScreen() = default;

SceneOnScreen::~SceneOnScreen() {
  // The scene goes before the renderer and the context it draws with.
  engine_.reset();
  renderer_.reset();
  window_.reset();
}

bool SceneOnScreen::Open(ScreenSize size, std::shared_ptr<engine::KeyValueStore> store, std::string& error) {
  window_ = engine::GlfwWindow::Open(size.width, size.height, "Boilerworks look test", error);
  if (!window_) return false;
  renderer_ = engine::GlesRenderer::Create(FontPath(), error);
  if (!renderer_) return false;
  const auto tuning = scene::LoadSceneTuning(error);
  if (!tuning) return false;
  engine::EngineOptions options;
  options.echoLog = false;
  options.screenWidth = window_->framebufferWidth();
  options.screenHeight = window_->framebufferHeight();
  options.store = std::move(store);
  engine_ = std::make_unique<engine::Engine>(std::move(options));
  engine_->Service<engine::Input>().AddSource(&input_);
  scene::RegisterBoilerScene(engine_->scenes(), tuning);
  engine_->LoadSceneNow(scene::kBoilerSceneName);
  return true;
}

void SceneOnScreen::Steps(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
}

void SceneOnScreen::Tap(engine::Vector2 at) {
  for (const engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
    input_.QueueTouches({{0, at, {0.0f, 0.0f}, phase}});
    engine_->Step(kFrame);
  }
}

Frame SceneOnScreen::Draw() {
  renderer_->Draw();
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels = renderer_->ReadFrame(width, height);
  return Frame(std::move(pixels), width, height);
}

}  // namespace look
