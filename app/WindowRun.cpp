#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/Driver.h"
#include "app/FrameStats.h"
#include "app/SceneChoice.h"
#include "app/Storage.h"
#include "app/TimeAway.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Analytics.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/SaveDirectory.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/platform/openal/OpenAlDevice.h"
#include "engine/platform/window/GlfwInputSource.h"
#include "engine/platform/window/GlfwWindow.h"
#include "engine/platform/window/PngWriter.h"
#include "engine/platform/window/ScreenFit.h"
#include "engine/store/SaveStore.h"
#include "game/flow/SoundDesign.h"
#include "scene/BoilerScene.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxFrameTime = 0.1;
constexpr int kFallbackRate = 60;
constexpr double kAwayPoll = 0.25;  // seconds between looks at a paused window
constexpr const char* kTitle = "Boilerworks";
// Time away plays in slices this long, with the window's events between them; one that
// lasts longer than kQuietCatchUp shows its progress in the title.
constexpr double kCatchUpSliceMs = 50.0;
constexpr double kQuietCatchUp = 1.0;

// The engine on the save directory; what opening the store said goes to the engine's log.
std::unique_ptr<engine::Engine> StartEngine(const Options& options, const std::string& saveDir, int width, int height,
                                            std::ostream& err) {
  engine::EngineOptions eo;
  eo.seed = options.seed;
  eo.timeFrames = options.stats;
  eo.screenWidth = width;
  eo.screenHeight = height;
  if (!KeepsPlayersSave(options)) {
    eo.store = NewMemoryStore();  // a demo's money and purchases are not the player's
    auto engine = std::make_unique<engine::Engine>(std::move(eo));
    NoteSaveLeftAlone(options, *engine);
    return engine;
  }
  std::string error;
  SaveStorage storage = OpenSaveStorage(saveDir, error);
  if (!storage.store) {
    err << "boilerworks: " << error << "\n";
    return nullptr;
  }
  eo.store = storage.store;
  auto engine = std::make_unique<engine::Engine>(std::move(eo));
  HandOverMessages(storage, *engine);
  engine->Service<engine::Analytics>().SetSink(std::move(storage.analytics));
  return engine;
}

// The font the build cut into assets/ beside the executable.
std::string FontPath() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path() / "assets" / "fonts" / BOILERWORKS_FONT_NAME).string();
}

void UseSoundDevice(engine::Engine& engine) {
  std::string why;
  if (auto device = engine::OpenAlDevice::Open(why, GameSounds())) {
    engine.Service<engine::AudioOutput>().SetDevice(std::move(device));
  } else {
    engine::Log::Info("Sound: " + why + "; playing silently");
  }
}

// Frames are paced to the game's target rate, else to the display's refresh rate, so
// that a display without vertical sync does not spin.
Clock::duration FramePeriod(const engine::Engine& engine, const engine::GlfwWindow& window) {
  int rate = engine.targetFrameRate();
  if (rate <= 0) rate = window.refreshRate();
  if (rate <= 0) rate = kFallbackRate;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

// "Window: 405 x 720 pixels (fitted to a work area of 1366 x 768), EGL, OpenGL ES 3.2 ...".
std::string WindowLine(const engine::Engine& engine, const engine::GlfwWindow& window) {
  const auto size = [](int width, int height) { return std::to_string(width) + " x " + std::to_string(height); };
  std::string line = "Window: " + size(engine.options().screenWidth, engine.options().screenHeight) + " pixels";
  if (const auto& area = window.fittedTo()) {
    line += " (fitted to a work area of " + size(area->width, area->height) + ")";
  }
  return line + ", " + window.contextDescription();
}

// Plays the time away in slices, the window's events between them; says how far it is in
// the title once it takes long enough to be noticed.
void CatchUpInWindow(TimeAway& away, engine::GlfwWindow& window) {
  const Clock::time_point start = Clock::now();
  bool titled = false;
  while (!away.PlaySlice(kCatchUpSliceMs) && !window.ShouldClose()) {
    window.PollEvents();
    if (std::chrono::duration<double>(Clock::now() - start).count() < kQuietCatchUp) continue;
    window.SetTitle(std::string(kTitle) + ": catching up " + std::to_string(std::lround(away.progress() * 100)) + " %");
    titled = true;
  }
  if (titled) window.SetTitle(kTitle);
}

bool Finished(const Options& options, engine::Engine& engine, long long frames, double startTime) {
  if (options.frames) return frames >= *options.frames;
  if (options.seconds) return engine.frameTime().unscaledTime - startTime >= *options.seconds;
  return false;
}

}  // namespace

int RunWindow(const Options& options, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto tuning = scene::LoadTuningFrom(options.tuning.value_or(scene::TuningDirectory()), error);
  if (!tuning) {
    err << "boilerworks: the tuning files cannot be used:\n" << error << "\n";
    return kExitBadInput;
  }
  const std::string saveDir = options.saveDir ? *options.saveDir : engine::DefaultSaveDirectory();
  if (saveDir.empty() && KeepsPlayersSave(options)) {
    err << "boilerworks: no home directory to keep saves in; give one with --save-dir DIR\n";
    return kExitBadInput;
  }

  auto window = options.screenGiven
                    ? engine::GlfwWindow::Open(options.screenWidth, options.screenHeight, kTitle, error)
                    : engine::GlfwWindow::OpenFitted(kTitle, error);
  if (!window) {
    err << "boilerworks: " << error << "\n"
        << "boilerworks: the game needs a desktop with OpenGL ES 3.0; without one, --headless runs it\n"
           "(for example --headless --seconds 600 --autoplay)\n";
    return kExitNoWindow;
  }
  auto renderer = engine::GlesRenderer::Create(FontPath(), error);
  if (!renderer) {
    err << "boilerworks: cannot draw: " << error << "\n";
    return kExitNoWindow;
  }
  auto engine = StartEngine(options, saveDir, window->framebufferWidth(), window->framebufferHeight(), err);
  if (!engine) return kExitBadInput;
  engine::Log::Info(WindowLine(*engine, *window));
  UseSoundDevice(*engine);
  engine::GlfwInputSource glfwInput(window->handle());
  HeldInput input(glfwInput);
  engine->Service<engine::Input>().AddSource(&input);
  engine->SetRenderer(renderer.get());
  LoadChosenScene(*engine, options, tuning);
  // Time away belongs to the player's game; the kit's demo keeps no save.
  std::optional<TimeAway> away;
  if (options.scene == "boiler") away.emplace(*engine, *tuning, input, renderer.get());
  if (away && (KeepsPlayersSave(options) || options.away)) {
    away->Return(options.away);
    CatchUpInWindow(*away, *window);
  }
  // A run of a set length counts from here, after the time away.
  const double startTime = engine->frameTime().unscaledTime;

  std::vector<std::uint8_t> frame;
  int frameWidth = 0, frameHeight = 0;
  long long frames = 0;
  FrameStats stats;
  if (options.stats && options.frames) stats.Reserve(*options.frames);
  Clock::time_point last = Clock::now();
  double dt = 1.0 / kFallbackRate;
  // A run of a set length (--frames, --seconds) is a tool's and plays on; a player's run
  // pauses while the window is iconified or unfocused. Every change is in the store the
  // moment it is made, so there is nothing more to save on the way out.
  const bool pausable = !options.frames && !options.seconds;
  bool paused = false;
  while (!window->ShouldClose() && !Finished(options, *engine, frames, startTime)) {
    const Clock::time_point start = Clock::now();
    window->PollEvents();
    if (pausable && window->away()) {
      window->WaitEvents(kAwayPoll);
      paused = true;
      continue;
    }
    if (paused && away) away->Return();  // the time away is played, not stepped over
    if (paused || (away && away->catchingUp())) {
      if (away) CatchUpInWindow(*away, *window);
      paused = false;
      dt = 1.0 / kFallbackRate;  // back by one nominal frame
      last = Clock::now();
      continue;
    }
    engine::FitScreenToWindow(*window, *engine);  // the player may have resized it
    engine->Step(dt);
    if (away) away->Played();
    ++frames;
    if (options.stats) stats.Add(engine->lastFrameTimings(), renderer->drawCalls());
    if (options.screenshot) frame = renderer->ReadFrame(frameWidth, frameHeight);
    window->SwapBuffers();
    std::this_thread::sleep_until(start + FramePeriod(*engine, *window));
    const Clock::time_point now = Clock::now();
    dt = std::min(kMaxFrameTime, std::chrono::duration<double>(now - last).count());
    last = now;
  }

  // A catch-up cut short by the window's closing writes what it played, before the last flush.
  away.reset();
  if (options.stats) out << stats.Line() << std::endl;
  int code = kExitDone;
  if (options.screenshot && !engine::WritePng(*options.screenshot, frameWidth, frameHeight, frame, error)) {
    err << "boilerworks: " << error << "\n";
    code = kExitBadInput;
  }
  if (!engine->Service<engine::SaveStore>().store().Flush()) {
    err << "boilerworks: the save store could not write every change; " << saveDir
        << " keeps the last game that was written whole\n";
    if (code == kExitDone) code = kExitUnsaved;
  }
  // The scene goes before the renderer and the context it draws with.
  engine.reset();
  renderer.reset();
  return code;
}

}  // namespace app

extern "C" int boilerworks_run_window(const app::Options& options, std::ostream& out, std::ostream& err) {
  return app::RunWindow(options, out, err);
}
