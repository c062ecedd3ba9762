// The browser build's entry point: the game on the page's canvas, its saves in the page's
// storage, its frames on the browser's animation callback.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "app/HeldInput.h"
#include "app/StateDump.h"
#include "app/TimeAway.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/ItemStore.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/platform/openal/OpenAlDevice.h"
#include "engine/platform/web/LocalStorageSlots.h"
#include "engine/platform/web/PageLifecycle.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebTouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/SoundDesign.h"
#include "scene/BoilerScene.h"

namespace {

constexpr double kMaxFrameTime = 0.1;
constexpr double kFirstFrameTime = 1.0 / 60.0;
// Time away plays in slices of this much of each animation frame, so the page never freezes.
constexpr double kCatchUpSliceMs = 12.0;
constexpr const char* kFontPath = "/assets/fonts/" BOILERWORKS_FONT_NAME;

// Shows a line to the player over the game, once per kind; the page styles it.
EM_JS(void, js_show_notice, (const char* text), {
  const notice = document.getElementById("notice");
  if (!notice) return;
  notice.textContent = UTF8ToString(text);
  notice.hidden = false;
});

// How far time away has been played, in the page's title ("" when done).
EM_JS(void, js_show_catch_up, (int percent), {
  if (!Module.boilerworksTitle) Module.boilerworksTitle = document.title;
  document.title = percent < 0 ? Module.boilerworksTitle : "Catching up " + percent + " % - " + Module.boilerworksTitle;
});

// The first frame is drawn: the page drops its loading text and may set up offline play.
EM_JS(void, js_page_ready, (), {
  document.body.classList.add("playing");
  if (typeof Module.onPlaying === "function") Module.onPlaying();
});

struct WebGame {
  std::unique_ptr<engine::WebCanvas> canvas;
  std::unique_ptr<engine::GlesRenderer> renderer;
  std::shared_ptr<engine::ItemStore> store;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::WebTouchInput> touch;
  std::unique_ptr<app::HeldInput> input;
  std::unique_ptr<app::TimeAway> away;
  std::unique_ptr<engine::PageLifecycle> page;
  double lastMs = 0.0;
  bool resumed = true;  // the next frame steps by one nominal frame, not the time away
  bool returning = false;  // back from hidden: the time away is to be played
  bool soundTried = false;
  long long frames = 0;
};

WebGame* gGame = nullptr;

// Browsers let a page make sound only after the player has touched it.
void StartSoundAfterFirstTouch(WebGame& game) {
  if (game.soundTried || !game.touch->touched()) return;
  game.soundTried = true;
  std::string why;
  if (auto device = engine::OpenAlDevice::Open(why, GameSounds())) {
    game.engine->Service<engine::AudioOutput>().SetDevice(std::move(device));
  } else {
    engine::Log::Info("Sound: " + why + "; playing silently");
  }
}

void Frame(void* user) {
  WebGame& game = *static_cast<WebGame*>(user);
  const double nowMs = emscripten_get_now();
  if (game.page->TakeHiddenSinceAsked()) game.resumed = game.returning = true;
  if (game.page->hidden()) return;  // paused: every change is in the store already
  if (game.returning) game.away->Return();  // the time away is played, not stepped over
  game.returning = false;
  if (game.away->catchingUp()) {
    const bool done = game.away->PlaySlice(kCatchUpSliceMs);
    js_show_catch_up(done ? -1 : static_cast<int>(game.away->progress() * 100));
    game.resumed = true;
    return;
  }
  const double dt = game.resumed ? kFirstFrameTime : std::min(kMaxFrameTime, (nowMs - game.lastMs) / 1000.0);
  game.resumed = false;
  game.lastMs = nowMs;
  if (game.canvas->Fit()) game.engine->ResizeScreen(game.canvas->width(), game.canvas->height());
  StartSoundAfterFirstTouch(game);
  game.engine->Step(dt);
  game.away->Played();
  if (++game.frames == 1) js_page_ready();
}

int Fail(const std::string& what) {
  engine::Log::Error(what);
  js_show_notice(("The game cannot start: " + what).c_str());
  return 1;
}

}  // namespace

// For tests and tools on the page: the state dump of the running game as JSON (the
// driver's state object), valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* boilerworks_state() {
  static std::string text;
  if (!gGame || !gGame->engine) return "null";
  text = app::BuildState("web").dump();
  return text.c_str();
}

// For tests and tools on the page: every button on show with its screen rectangle in
// canvas pixels (origin top left), as JSON, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* boilerworks_controls() {
  static std::string text;
  if (!gGame || !gGame->engine) return "null";
  nlohmann::ordered_json controls = nlohmann::ordered_json::array();
  for (const engine::ui::Button* button : engine::SceneManager::FindObjectsOfType<engine::ui::Button>()) {
    const auto* rect = button->GetComponent<engine::ui::RectTransform>();
    if (!rect) continue;
    const engine::ui::Rect r = rect->screenRect();
    controls.push_back({{"name", button->node().name()}, {"x", r.min.x}, {"y", r.min.y},
                        {"width", r.size.x}, {"height", r.size.y}});
  }
  text = controls.dump();
  return text.c_str();
}

int main() {
  std::string error;
  const auto tuning = scene::LoadSceneTuning(error);
  if (!tuning) return Fail("the tuning files cannot be used: " + error);

  auto* game = new WebGame();  // lives as long as the page
  game->canvas = engine::WebCanvas::Open(error);
  if (!game->canvas) return Fail(error);
  game->renderer = engine::GlesRenderer::Create(kFontPath, error);
  if (!game->renderer) return Fail("cannot draw: " + error);

  game->store = std::make_shared<engine::ItemStore>(engine::OpenLocalStorage());
  engine::EngineOptions options;
  options.screenWidth = game->canvas->width();
  options.screenHeight = game->canvas->height();
  options.store = game->store;
  game->engine = std::make_unique<engine::Engine>(std::move(options));
  game->store->OnLost([](const std::string& why) {
    js_show_notice(("Progress will not be kept: " + why + ".").c_str());
  });
  game->touch = std::make_unique<engine::WebTouchInput>(*game->canvas);
  game->page = std::make_unique<engine::PageLifecycle>();
  game->input = std::make_unique<app::HeldInput>(*game->touch);
  game->engine->Service<engine::Input>().AddSource(game->input.get());
  game->engine->SetRenderer(game->renderer.get());
  scene::RegisterBoilerScene(game->engine->scenes(), tuning);
  game->engine->LoadSceneNow(scene::kBoilerSceneName);
  game->away = std::make_unique<app::TimeAway>(*game->engine, *tuning, *game->input, game->renderer.get());
  game->away->Return();
  gGame = game;
  emscripten_set_main_loop_arg(&Frame, game, 0, 1);
  return 0;
}
