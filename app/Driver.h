#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/ScriptLine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/TuningLoader.h"
#include "game/data/UpgradeTypes.h"

class Crack;

namespace engine {
class Engine;
}

namespace app {

// Exit codes of the driver.
inline constexpr int kExitDone = 0;
inline constexpr int kExitExpectFailed = 1;
inline constexpr int kExitBadInput = 2;
// The run ended with changes that the save store could not write (a full or failing disk).
inline constexpr int kExitUnsaved = 5;

// Runs the game headless: the scene on a fixed step, driven by frames, seconds or a script,
// with the state object printed on request. Writes dumps to `out` and messages to `err`.
class Driver {
 public:
  Driver(Options options, std::ostream& out, std::ostream& err);
  ~Driver();

  int Run();
  // For the end of the process, after Run: closes the save and leaves the scene to the exit
  // (engine::Engine::LeaveForExit) rather than tearing it down.
  void LeaveForExit();

 private:
  int Play(std::ifstream& file, bool fromFile);
  struct Finger {
    bool down = false;
    engine::Vector2 position{0.0f};
  };

  void PlayTimeAway(double asked);
  bool StartSession();
  void EndSession();
  bool SavedEverything();
  bool OpenScript(const std::string& path, std::ifstream& file);
  int RunScript(std::istream& in, const std::string& name);
  int RunLine(int lineNumber, const std::string& text);
  int RunCommand(int line, const ScriptLine& command);
  int Fail(int lineNumber, const std::string& message, int code = kExitBadInput);

  void StepFrame(std::vector<engine::Touch> touches);
  void StepFrame();
  void FingerFrame(engine::TouchPhase phase, engine::Vector2 position);
  void RunFrames(long long frames);
  bool RunSeconds(double seconds);
  void Dump(const std::string& label);

  int FingerCommand(int line, const ScriptLine& command);
  int Swipe(int line, float distance);
  int TapCrack(int line, long long index);
  const Crack* LiveCrack(long long index) const;
  int Call(int line, EntryPoint entry, const std::string& name);
  int Click(int line, UpgradeTypes type);
  enum class Press { Pressed, Hidden, Missing };
  // Presses the upgrade button of the type through its binding.
  Press PressUpgrade(UpgradeTypes type);
  void Autoplay();
  int Expect(int line, const nlohmann::ordered_json& value);

  Options options_;
  std::ostream& out_;
  std::ostream& err_;
  std::shared_ptr<const TuningSet> tuning_;
  std::shared_ptr<engine::KeyValueStore> memoryStore_;
  std::unique_ptr<engine::Rng> carriedRng_;
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInputSource input_;
  Finger finger_;
  std::vector<engine::Touch> lastTouches_;
  // Every frame the process steps, across restarts (with --stats).
  FrameStats stats_;
  // A session ended (a restart) with changes its store could not write.
  bool lostChanges_ = false;
};

}  // namespace app
