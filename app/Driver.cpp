/*
 * Runs a headless game from the loading of its tuning to an exit code. Run starts a session, which
 * is one engine with its scene, and Play then takes it through time away, a script, autoplay or
 * plain frames, and a last dump, in that order. Apart from time away, frames go through StepFrame,
 * which queues the touches before it steps the engine and so keeps finger, touch history and
 * timings in line with the game. A restart replaces the engine, while the random state, the
 * in-memory store and the frame measurements live on in the driver.
 */
#include "app/Driver.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>

#include "app/Autoplay.h"
#include "app/CatchUp.h"
#include "app/LineReader.h"
#include "app/SceneChoice.h"
#include "app/ScriptExpect.h"
#include "app/StateDump.h"
#include "app/Storage.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Analytics.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "game/data/UpgradeTypes.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "scene/BoilerScene.h"

namespace app {

using Json = nlohmann::ordered_json;

Driver::Driver(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

// The engine reads touches from input_, which is declared after engine_ and so destroyed before
// it. Ending the session here takes the engine down while input_ still exists. After LeaveForExit
// there is no engine left and nothing happens.
Driver::~Driver() { EndSession(); }

int Driver::Run() {
  std::string error;
  tuning_ = scene::LoadTuningFrom(options_.tuning.value_or(scene::TuningDirectory()), error);
  if (!tuning_) {
    err_ << "boilerworks: the tuning files cannot be used:\n" << error << "\n";
    return kExitBadInput;
  }
  // The file opens before the run starts, so that a wrong path leaves the save as it was.
  std::ifstream file;
  const bool fromFile = options_.script && *options_.script != "-";
  if (fromFile && !OpenScript(*options_.script, file)) return kExitBadInput;
  if (!StartSession()) return kExitBadInput;
  if (options_.stats && options_.frames) stats_.Reserve(*options_.frames);
  // One sample more than the rounded count, since the last step may run just past the time asked
  // for: 10 s at 0.02 s reserves 501.
  if (options_.stats && options_.seconds) stats_.Reserve(std::llround(*options_.seconds / options_.dt) + 1);
  int code = Play(file, fromFile);
  // Also when a script stops early: the frames it ran were measured.
  if (options_.stats) out_ << stats_.Line() << std::endl;
  // SavedEverything stands first so that the last flush and its message also happen after a failed
  // script; the code of that failure is then kept.
  if (!SavedEverything() && code == kExitDone) code = kExitUnsaved;
  return code;
}

// Whether every change of the run reached the save: the store tries once more now.
bool Driver::SavedEverything() {
  if (engine_ && !engine_->Service<engine::SaveStore>().store().Flush()) lostChanges_ = true;
  // Also set by an earlier EndSession, so a loss before a restart is still reported when the
  // present store writes without trouble.
  if (lostChanges_) {
    err_ << "boilerworks: the save store could not write every change; " << options_.saveDir.value_or("the save directory")
         << " keeps the last game that was written whole\n";
  }
  return !lostChanges_;
}

int Driver::Play(std::ifstream& file, bool fromFile) {
  if (options_.away) PlayTimeAway(*options_.away);
  int code = kExitDone;
  if (options_.script) code = fromFile ? RunScript(file, *options_.script) : RunScript(std::cin, "-");
  // A script that fails ends the run here, without autoplay, further frames or the final dump.
  if (code != kExitDone) return code;
  if (options_.autoplay) {
    Autoplay();
  } else if (options_.frames) {
    RunFrames(*options_.frames);
  }
  // Autoplay takes the seconds as its own limit, so they are not played again after it. A stall
  // here gives a message and leaves the exit code at done, whereas a script's advance fails on it.
  if (!options_.autoplay && options_.seconds && !RunSeconds(*options_.seconds)) {
    err_ << "boilerworks: game time does not pass (time scale 0); stopped\n";
  }
  if (options_.dump) Dump("");
  return kExitDone;
}

// Headless runs keep no wall clock (their games are the same on every run), so time away
// is only ever the one asked for; the stamp is left as it is.
void Driver::PlayTimeAway(double asked) {
  const double seconds = AwayToPlay(asked, *tuning_);
  if (seconds <= 0.0) {
    err_ << "boilerworks: --away " << asked << " plays nothing (under " << kLeastAwaySeconds
         << " s, or the boiler tuning's awayMostSeconds is 0)\n";
    return;
  }
  CatchUp catchUp(*engine_, seconds, std::nullopt);
  // CatchUp stops at its own number of frames, so the largest count means all of them in one call.
  // They step the engine directly and are not in the frame measurements.
  catchUp.Play(std::numeric_limits<long long>::max());
}

bool Driver::StartSession() {
  engine::EngineOptions eo;
  eo.fixedDeltaTime = options_.dt;
  eo.seed = options_.seed;
  eo.timeFrames = options_.stats;
  eo.screenWidth = options_.screenWidth;
  eo.screenHeight = options_.screenHeight;
  // Null in the first session. After a restart it is the copy EndSession took, so the new engine
  // is handed the random state the old one ended with.
  eo.rng = std::move(carriedRng_);
  SaveStorage storage;
  if (options_.saveDir && KeepsPlayersSave(options_)) {
    std::string error;
    storage = OpenSaveStorage(*options_.saveDir, error);
    if (!storage.store) {
      err_ << "boilerworks: " << error << "\n";
      return false;
    }
    eo.store = storage.store;
  } else {
    // Made once and kept by the driver, so that a restart finds what the session before it stored.
    if (!memoryStore_) memoryStore_ = NewMemoryStore();
    eo.store = memoryStore_;
  }
  engine_ = std::make_unique<engine::Engine>(std::move(eo));
  // The order of the sounds is kept for the state dumps that list it (the run's, a script's);
  // a run that prints none keeps only the counts, so that hours of play do not collect every
  // sound made.
  engine_->Service<engine::AudioOutput>().device().KeepPlayLog(options_.dump || options_.script.has_value());
  HandOverMessages(storage, *engine_);
  NoteSaveLeftAlone(options_, *engine_);
  if (storage.analytics) engine_->Service<engine::Analytics>().SetSink(std::move(storage.analytics));
  engine_->Service<engine::Input>().AddSource(&input_);
  // The new engine has seen no touch yet. A finger held before a restart is forgotten, and a
  // release without a new press then fails.
  finger_ = {};
  lastTouches_.clear();
  // Loaded last, so that store, sound log, analytics and input are in place when the scene's
  // objects come to life.
  LoadChosenScene(*engine_, options_, tuning_);
  return true;
}

void Driver::LeaveForExit() {
  // Gives up ownership, so the destructor's EndSession finds no engine and does not tear the scene
  // down.
  if (engine_) engine::Engine::LeaveForExit(engine_.release());
}

void Driver::EndSession() {
  if (!engine_) return;
  // Flush and the copy of the random state both need the live engine, so they come before the
  // reset. A failed write is remembered in lostChanges_, because the store's own state may go with
  // the session.
  if (!engine_->Service<engine::SaveStore>().store().Flush()) lostChanges_ = true;
  carriedRng_ = std::make_unique<engine::Rng>(engine_->rng());
  engine_.reset();
}

// A folder opens as a stream that reads as nothing, which would pass for an empty script.
bool Driver::OpenScript(const std::string& path, std::ifstream& file) {
  std::error_code ignored;
  // With an error code the check does not throw: a path that cannot be examined counts as no
  // folder, and the opening below decides.
  const bool folder = std::filesystem::is_directory(path, ignored);
  if (!folder) file.open(path);
  if (folder || !file) {
    err_ << "boilerworks: cannot read the script '" << path << "'" << (folder ? ": it is a folder" : "") << "\n";
    return false;
  }
  return true;
}

int Driver::RunScript(std::istream& in, const std::string& name) {
  std::string line;
  int number = 0;
  for (LineRead read; (read = ReadLine(in, line)) != LineRead::End;) {
    ++number;
    if (read == LineRead::TooLong) {
      return Fail(number, "the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes; it is not read");
    }
    const int code = RunLine(number, line);
    if (code != kExitDone) return code;
  }
  // The loop also ends when reading fails; this tells a broken stream from the true end of the
  // script.
  if (in.bad()) {
    err_ << "boilerworks: cannot read the script '" << name << "' after line " << number << "\n";
    return kExitBadInput;
  }
  return kExitDone;
}

int Driver::Fail(int lineNumber, const std::string& message, int code) {
  err_ << "script line " << lineNumber << ": " << message << "\n";
  return code;
}

int Driver::RunLine(int lineNumber, const std::string& text) {
  const ScriptBounds bounds{options_.dt, options_.screenWidth, options_.screenHeight};
  ScriptLine command;
  std::string error;
  // The whole line is checked before it runs, so a malformed one plays no frame.
  if (!ReadScriptLine(text, bounds, command, error)) return Fail(lineNumber, error);
  return RunCommand(lineNumber, command);
}

int Driver::RunCommand(int line, const ScriptLine& command) {
  using Kind = ScriptLine::Kind;
  switch (command.kind) {
    case Kind::Skip: break;
    case Kind::Frames: RunFrames(command.count); break;
    case Kind::Advance:
      if (!RunSeconds(command.seconds)) return Fail(line, "advance: game time does not pass (time scale 0)");
      break;
    // The line gives all the touches of this frame and leaves finger_ as it is.
    case Kind::Touch: StepFrame(command.touches); break;
    case Kind::Press:
    case Kind::Move:
    case Kind::Tap:
    case Kind::Release: return FingerCommand(line, command);
    case Kind::Swipe: return Swipe(line, command.distance);
    case Kind::TapCrack: return TapCrack(line, command.count);
    case Kind::Click: return Click(line, command.upgrade);
    case Kind::Call: return Call(line, command.entry, command.text);
    case Kind::Restart:
      EndSession();
      // Without a new session engine_ stays null, and the script has to stop before another
      // command uses it.
      if (!StartSession()) return kExitBadInput;
      break;
    case Kind::Dump: Dump(command.text); break;
    case Kind::Expect: return Expect(line, command.expect);
  }
  return kExitDone;
}

// Press, move and release take one frame each and a tap takes two. Press and tap need the finger
// up, move and release need it down; a breach fails the line before a frame is stepped.
int Driver::FingerCommand(int line, const ScriptLine& command) {
  using Kind = ScriptLine::Kind;
  if (command.kind == Kind::Release) {
    if (!finger_.down) return Fail(line, "release: no finger is down");
    FingerFrame(engine::TouchPhase::Ended, finger_.position);
  } else if (command.kind == Kind::Move) {
    if (!finger_.down) return Fail(line, "move: no finger is down (press first)");
    FingerFrame(engine::TouchPhase::Moved, command.point);
  } else {
    if (finger_.down) return Fail(line, command.name + ": a finger is already down (release first)");
    FingerFrame(engine::TouchPhase::Began, command.point);
    if (command.kind == Kind::Tap) FingerFrame(engine::TouchPhase::Ended, command.point);
  }
  return kExitDone;
}

// Three frames, sideways from the centre: on a 1080 by 1920 screen a distance of 200 begins at
// (540, 960), moves to (740, 960) and ends there. A negative distance goes towards smaller x.
int Driver::Swipe(int line, float distance) {
  if (finger_.down) return Fail(line, "swipe: a finger is already down (release first)");
  const engine::Vector2 centre{options_.screenWidth / 2.0f, options_.screenHeight / 2.0f};
  FingerFrame(engine::TouchPhase::Began, centre);
  FingerFrame(engine::TouchPhase::Moved, centre + engine::Vector2{distance, 0.0f});
  FingerFrame(engine::TouchPhase::Ended, finger_.position);
  return kExitDone;
}

int Driver::TapCrack(int line, long long index) {
  const Crack* crack = LiveCrack(index);
  if (!crack) return Fail(line, "tapCrack: there is no live crack " + std::to_string(index));
  if (finger_.down) return Fail(line, "tapCrack: a finger is already down (release first)");
  // Taken once, before the first frame, because that frame may remove the crack; the release
  // reuses the point and not the pointer.
  const engine::Vector2 at = CrackScreenPoint(*crack);
  FingerFrame(engine::TouchPhase::Began, at);
  FingerFrame(engine::TouchPhase::Ended, at);
  return kExitDone;
}

// Counts from 0 over the entries that are not null: in a list of A, null, B, index 1 is B. A
// negative index or one past the last live crack gives null.
const Crack* Driver::LiveCrack(long long index) const {
  auto* boiler = engine::SceneManager::FindObjectOfType<BoilerSystemController>();
  if (!boiler) return nullptr;
  long long i = 0;
  for (const auto& ref : boiler->GetActiveCracks()) {
    if (!ref) continue;
    if (i++ == index) return ref.get();
  }
  return nullptr;
}

// The managers are looked up at each call, since a restart or a level change can replace them. The
// call itself steps no frame.
int Driver::Call(int line, EntryPoint entry, const std::string& name) {
  GameManager* game = GameManager::Instance();
  LevelManager* levels = LevelManager::Instance();
  switch (entry) {
    case EntryPoint::WinGame:
    case EntryPoint::LoseGame:
      if (!game) return Fail(line, "call " + name + ": there is no game manager in the scene");
      entry == EntryPoint::WinGame ? game->WinGame() : game->LoseGame();
      break;
    case EntryPoint::ResetLevel:
    case EntryPoint::LoadNextLevel:
    case EntryPoint::LoadPreviousLevel:
      if (!levels) return Fail(line, "call " + name + ": there is no level manager in the scene");
      if (entry == EntryPoint::ResetLevel) levels->ResetLevel();
      if (entry == EntryPoint::LoadNextLevel) levels->LoadNextLevel();
      if (entry == EntryPoint::LoadPreviousLevel) levels->LoadPreviousLevel();
      break;
    case EntryPoint::AddMoney:
    case EntryPoint::AddMoney100M: {
      MoneyManager* money = MoneyManager::Instance();
      if (!money) return Fail(line, "call " + name + ": there is no money manager in the scene");
      entry == EntryPoint::AddMoney ? money->AddMoney() : money->AddMoney100M();
      break;
    }
  }
  return kExitDone;
}

// The press goes through the button's binding, as a finger's does; a button that is not
// on screen cannot be pressed, which is not an error of the script.
int Driver::Click(int line, UpgradeTypes type) {
  const std::string name = UpgradeTypesName(type);
  switch (PressUpgrade(type)) {
    case Press::Missing: return Fail(line, "click: there is no " + name + " upgrade button in the scene");
    case Press::Hidden: err_ << "script line " << line << ": click: the " << name << " button is not on screen\n"; break;
    case Press::Pressed: break;
  }
  return kExitDone;
}

// A missing manager, upgrade or button component all come out as Missing. Click turns that into a
// script error, while Autoplay ignores the result.
Driver::Press Driver::PressUpgrade(UpgradeTypes type) {
  UpgradeManager* manager = UpgradeManager::Instance();
  Upgrade* upgrade = manager ? manager->GetUpgrade(type) : nullptr;
  auto* button = upgrade ? upgrade->node().GetComponent<engine::ui::Button>() : nullptr;
  if (!button) return Press::Missing;
  return button->Press() ? Press::Pressed : Press::Hidden;
}

// The built-in player decides every few frames; a tap takes two frames, like a finger's.
// A line per game minute, then the summary.
void Driver::Autoplay() {
  // Its counting starts here, so money and cracks from time away or from a script before it are
  // not in its figures.
  Autoplayer player;
  const double start = engine_->frameTime().time;
  const long long startFrame = engine_->frameTime().frameCount;
  const double slack = options_.dt * 1e-6;
  bool stalled = false;
  // A frame limit wins over seconds and needs no check for a stall, since the frame count grows
  // even when game time stands still. Without one, options_.seconds is read directly and must be
  // set.
  auto done = [&] {
    if (options_.frames) return engine_->frameTime().frameCount - startFrame >= *options_.frames;
    // At least one frame must have run since the start, because the deltaTime before that says
    // nothing about this run.
    stalled = engine_->frameTime().frameCount > startFrame && engine_->frameTime().deltaTime <= 0.0f;
    return stalled || engine_->frameTime().time - start >= *options_.seconds - slack;
  };
  int minute = 0;
  auto report = [&] {
    // A loop and not a single test, so that a step that crosses several minutes still prints a
    // line for each.
    while (engine_->frameTime().time - start >= 60.0 * (minute + 1) - slack) {
      ++minute;
      nlohmann::ordered_json line{{"minute", minute}};
      line.update(player.Report());
      out_ << line.dump() << std::endl;  // whole lines, even where standard error joins them
    }
  };
  long long frame = 0;
  while (!done()) {
    // This counts passes of the loop, and a pass with a tap steps two frames: after a tap the next
    // decision comes 7 engine frames later, otherwise 6.
    if (frame++ % Autoplayer::kDecisionFrames == 0) {
      const Autoplayer::Decision decision = player.Decide();
      for (UpgradeTypes type : decision.clicks) PressUpgrade(type);
      if (decision.tap) {
        FingerFrame(engine::TouchPhase::Began, *decision.tap);
        report();
        // The limit can fall between the two frames of a tap; the finger is then still down and is
        // lifted after the loop.
        if (done()) break;
        FingerFrame(engine::TouchPhase::Ended, *decision.tap);
        report();
        continue;
      }
    }
    StepFrame();
    report();
  }
  // Steps one frame beyond the limit so that the game is not left with a finger held.
  if (finger_.down) FingerFrame(engine::TouchPhase::Ended, finger_.position);
  if (stalled) err_ << "boilerworks: game time does not pass (time scale 0); stopped\n";
  out_ << player.Summary().dump() << std::endl;
}

int Driver::Expect(int line, const Json& value) {
  // Built once, so that all the paths of the line are compared with the same moment. The first
  // mismatch ends the script with its own exit code, apart from that of bad input.
  const Json state = BuildState("");
  for (const auto& [path, wanted] : value.items()) {
    std::string mismatch;
    if (!ExpectMatches(state, path, wanted, mismatch)) return Fail(line, "expect " + mismatch, kExitExpectFailed);
  }
  return kExitDone;
}

void Driver::StepFrame(std::vector<engine::Touch> touches) {
  for (auto& t : touches) {
    // The delta is worked out here, whatever the caller filled in: finger 0 at (540, 960) and then
    // at (740, 960) gives (200, 0). A touch that has just begun, or that was not in the last
    // frame, keeps 0.
    t.deltaPosition = {0.0f, 0.0f};
    for (const auto& last : lastTouches_) {
      if (last.fingerId == t.fingerId && t.phase != engine::TouchPhase::Began) t.deltaPosition = t.position - last.position;
    }
  }
  // Copied before the move below empties the list. A frame without touches clears the history as
  // well.
  lastTouches_ = touches;
  input_.QueueTouches(std::move(touches));
  engine_->Step();
  if (options_.stats) stats_.Add(engine_->lastFrameTimings(), 0);  // headless: nothing is drawn
}

void Driver::StepFrame() {
  if (finger_.down) {
    // A held finger has to be sent again with each frame, or the game would see a frame without
    // it.
    StepFrame({engine::Touch{0, finger_.position, {0.0f, 0.0f}, engine::TouchPhase::Stationary}});
  } else {
    StepFrame({});
  }
}

void Driver::FingerFrame(engine::TouchPhase phase, engine::Vector2 position) {
  finger_.position = position;
  // Any other phase, such as Ended, lifts the finger; its last position stays stored.
  finger_.down = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved ||
                 phase == engine::TouchPhase::Stationary;
  StepFrame({engine::Touch{0, position, {0.0f, 0.0f}, phase}});
}

void Driver::RunFrames(long long frames) {
  for (long long i = 0; i < frames; ++i) StepFrame();
}

bool Driver::RunSeconds(double seconds) {
  const double start = engine_->frameTime().time;
  // A step's share of rounding is forgiven so that 1 s at 1/60 s is exactly 60 frames.
  const double slack = options_.dt * 1e-6;
  // Steps until the time is reached, so a part of a step becomes a whole one: 0.05 s at 0.02 s
  // takes 3 frames. Zero seconds take none.
  while (engine_->frameTime().time - start < seconds - slack) {
    StepFrame();
    // Checked after each step, since the loop would not end once game time stands still.
    if (engine_->frameTime().deltaTime <= 0.0f) return false;
  }
  return true;
}

void Driver::Dump(const std::string& label) {
  // One line for each dump, flushed at once so that a reader of the output gets it while the run
  // goes on.
  out_ << BuildState(label).dump() << std::endl;
}

}  // namespace app
