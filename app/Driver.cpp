#include "app/Driver.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "app/Autoplay.h"
#include "app/ScriptExpect.h"
#include "app/StateDump.h"
#include "app/Storage.h"
#include "engine/core/SceneManager.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "engine/ui/Button.h"
#include "game/data/UpgradeTypes.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "scene/BoilerScene.h"

namespace app {

using Json = nlohmann::json;

Driver::Driver(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

Driver::~Driver() { EndSession(); }

int Driver::Run() {
  std::string error;
  tuning_ = scene::LoadSceneTuning(error);
  if (!tuning_) {
    err_ << "boilerworks: the tuning files cannot be used:\n" << error << "\n";
    return kExitBadInput;
  }
  if (!StartSession()) return kExitBadInput;

  int code = kExitDone;
  if (options_.script) {
    if (*options_.script == "-") {
      code = RunScript(std::cin);
    } else {
      std::ifstream file(*options_.script);
      if (!file) {
        err_ << "boilerworks: cannot read the script '" << *options_.script << "'\n";
        return kExitBadInput;
      }
      code = RunScript(file);
    }
  }
  if (code != kExitDone) return code;
  if (options_.autoplay) {
    Autoplay();
  } else if (options_.frames) {
    RunFrames(*options_.frames);
  }
  if (!options_.autoplay && options_.seconds && !RunSeconds(*options_.seconds)) {
    err_ << "boilerworks: game time does not pass (time scale 0); stopped\n";
  }
  if (options_.dump) Dump("");
  return kExitDone;
}

bool Driver::StartSession() {
  engine::EngineOptions eo;
  eo.fixedDeltaTime = options_.dt;
  eo.seed = options_.seed;
  eo.screenWidth = options_.screenWidth;
  eo.screenHeight = options_.screenHeight;
  eo.rng = std::move(carriedRng_);
  SaveStorage storage;
  if (options_.saveDir) {
    std::string error;
    storage = OpenSaveStorage(*options_.saveDir, error);
    if (!storage.store) {
      err_ << "boilerworks: " << error << "\n";
      return false;
    }
    eo.store = storage.store;
  } else {
    if (!memoryStore_) memoryStore_ = NewMemoryStore();
    eo.store = memoryStore_;
  }
  engine_ = std::make_unique<engine::Engine>(std::move(eo));
  HandOverMessages(storage, *engine_);
  if (storage.analytics) engine_->analytics().SetSink(std::move(storage.analytics));
  engine_->AddInputSource(&input_);
  finger_ = {};
  lastTouches_.clear();
  scene::RegisterBoilerScene(engine_->scenes(), tuning_);
  engine_->LoadSceneNow(scene::kBoilerSceneName);
  return true;
}

void Driver::EndSession() {
  if (!engine_) return;
  carriedRng_ = std::make_unique<engine::Rng>(engine_->rng());
  engine_.reset();
}

int Driver::RunScript(std::istream& in) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const int code = RunLine(number, line);
    if (code != kExitDone) return code;
  }
  return kExitDone;
}

int Driver::Fail(int lineNumber, const std::string& message, int code) {
  err_ << "script line " << lineNumber << ": " << message << "\n";
  return code;
}

int Driver::RunLine(int lineNumber, const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return kExitDone;
  Json command = Json::parse(line, nullptr, false);
  if (command.is_discarded()) return Fail(lineNumber, "not a valid JSON object");
  if (!command.is_object()) return Fail(lineNumber, "a command is a JSON object, like {\"frames\": 10}");
  if (command.size() != 1) {
    return Fail(lineNumber, "a command object holds exactly one member, this one holds " +
                                std::to_string(command.size()));
  }
  return RunCommand(lineNumber, command.begin().key(), command.begin().value());
}

namespace {

bool ReadPoint(const Json& v, engine::Vector2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

}  // namespace

int Driver::RunCommand(int line, const std::string& name, const Json& value) {
  if (name == "frames") {
    if (!value.is_number_integer() || value.get<long long>() < 0) return Fail(line, "frames needs a whole number, 0 or more");
    RunFrames(value.get<long long>());
  } else if (name == "advance") {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
      return Fail(line, "advance needs a number of seconds, 0 or more");
    }
    if (!RunSeconds(value.get<double>())) return Fail(line, "advance: game time does not pass (time scale 0)");
  } else if (name == "touch") {
    return Touches(line, value);
  } else if (name == "press" || name == "move" || name == "tap") {
    engine::Vector2 p;
    if (!ReadPoint(value, p)) return Fail(line, name + " needs a screen point [X, Y]");
    if (name == "move") {
      if (!finger_.down) return Fail(line, "move: no finger is down (press first)");
      FingerFrame(engine::TouchPhase::Moved, p);
    } else {
      if (finger_.down) return Fail(line, name + ": a finger is already down (release first)");
      FingerFrame(engine::TouchPhase::Began, p);
      if (name == "tap") FingerFrame(engine::TouchPhase::Ended, p);
    }
  } else if (name == "release") {
    if (value != true) return Fail(line, "release takes true");
    if (!finger_.down) return Fail(line, "release: no finger is down");
    FingerFrame(engine::TouchPhase::Ended, finger_.position);
  } else if (name == "swipe") {
    if (!value.is_number() || !std::isfinite(value.get<double>())) return Fail(line, "swipe needs a distance in pixels");
    if (finger_.down) return Fail(line, "swipe: a finger is already down (release first)");
    const engine::Vector2 centre{options_.screenWidth / 2.0f, options_.screenHeight / 2.0f};
    FingerFrame(engine::TouchPhase::Began, centre);
    FingerFrame(engine::TouchPhase::Moved, centre + engine::Vector2{value.get<float>(), 0.0f});
    FingerFrame(engine::TouchPhase::Ended, finger_.position);
  } else if (name == "tapCrack") {
    if (!value.is_number_integer() || value.get<long long>() < 0) return Fail(line, "tapCrack needs a crack index, 0 or more");
    const Crack* crack = LiveCrack(value.get<long long>());
    if (!crack) return Fail(line, "tapCrack: there is no live crack " + std::to_string(value.get<long long>()));
    if (finger_.down) return Fail(line, "tapCrack: a finger is already down (release first)");
    const engine::Vector2 at = CrackScreenPoint(*crack);
    FingerFrame(engine::TouchPhase::Began, at);
    FingerFrame(engine::TouchPhase::Ended, at);
  } else if (name == "click") {
    UpgradeTypes type;
    if (!value.is_string() || !ParseUpgradeTypes(value.get<std::string>(), type)) {
      return Fail(line, "click needs an upgrade type: AddWelder, Merge, AddRoute, Sell or Income");
    }
    return Click(line, type);
  } else if (name == "call") {
    return Call(line, value);
  } else if (name == "restart") {
    if (value != true) return Fail(line, "restart takes true");
    EndSession();
    if (!StartSession()) return kExitBadInput;
  } else if (name == "dump") {
    if (!value.is_string()) return Fail(line, "dump needs a label string");
    Dump(value.get<std::string>());
  } else if (name == "expect") {
    return Expect(line, value);
  } else {
    return Fail(line, "unknown command '" + name + "'");
  }
  return kExitDone;
}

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

int Driver::Touches(int line, const Json& value) {
  if (!value.is_array()) return Fail(line, "touch needs a list of touches");
  std::vector<engine::Touch> touches;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const Json& t = value[i];
    const std::string where = "touch " + std::to_string(i) + ": ";
    if (!t.is_object()) return Fail(line, where + "a touch is an object {\"x\", \"y\", \"phase\"}");
    for (const auto& [key, member] : t.items()) {
      if (key != "x" && key != "y" && key != "phase") return Fail(line, where + "unknown member '" + key + "'");
    }
    if (!t.contains("x") || !t["x"].is_number() || !t.contains("y") || !t["y"].is_number()) {
      return Fail(line, where + "x and y must be numbers");
    }
    engine::TouchPhase phase;
    if (!t.contains("phase") || !t["phase"].is_string() ||
        !engine::ParseTouchPhase(t["phase"].get<std::string>().c_str(), phase)) {
      return Fail(line, where + "phase must be Began, Moved, Stationary, Ended or Canceled");
    }
    engine::Touch touch;
    touch.fingerId = static_cast<int>(i);
    touch.position = {t["x"].get<float>(), t["y"].get<float>()};
    touch.phase = phase;
    touches.push_back(touch);
  }
  StepFrame(std::move(touches));
  return kExitDone;
}

int Driver::Call(int line, const Json& value) {
  if (!value.is_string()) return Fail(line, "call needs the name of an entry point");
  const std::string entry = value.get<std::string>();
  GameManager* game = GameManager::Instance();
  LevelManager* levels = LevelManager::Instance();
  if (entry == "WinGame" || entry == "LoseGame") {
    if (!game) return Fail(line, "call " + entry + ": there is no game manager in the scene");
    entry == "WinGame" ? game->WinGame() : game->LoseGame();
  } else if (entry == "ResetLevel" || entry == "LoadNextLevel" || entry == "LoadPreviousLevel") {
    if (!levels) return Fail(line, "call " + entry + ": there is no level manager in the scene");
    if (entry == "ResetLevel") levels->ResetLevel();
    if (entry == "LoadNextLevel") levels->LoadNextLevel();
    if (entry == "LoadPreviousLevel") levels->LoadPreviousLevel();
  } else if (entry == "AddMoney" || entry == "AddMoney100M") {
    MoneyManager* money = MoneyManager::Instance();
    if (!money) return Fail(line, "call " + entry + ": there is no money manager in the scene");
    entry == "AddMoney" ? money->AddMoney() : money->AddMoney100M();
  } else {
    return Fail(line, "call: unknown entry point '" + entry +
                          "' (WinGame, LoseGame, ResetLevel, LoadNextLevel, LoadPreviousLevel, AddMoney, AddMoney100M)");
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
  Autoplayer player;
  const double start = engine_->frameTime().time;
  const long long startFrame = engine_->frameTime().frameCount;
  const double slack = options_.dt * 1e-6;
  bool stalled = false;
  auto done = [&] {
    if (options_.frames) return engine_->frameTime().frameCount - startFrame >= *options_.frames;
    stalled = engine_->frameTime().frameCount > startFrame && engine_->frameTime().deltaTime <= 0.0f;
    return stalled || engine_->frameTime().time - start >= *options_.seconds - slack;
  };
  int minute = 0;
  auto report = [&] {
    while (engine_->frameTime().time - start >= 60.0 * (minute + 1) - slack) {
      ++minute;
      nlohmann::ordered_json line{{"minute", minute}};
      line.update(player.Report());
      out_ << line.dump() << std::endl;  // whole lines, even where standard error joins them
    }
  };
  long long frame = 0;
  while (!done()) {
    if (frame++ % Autoplayer::kDecisionFrames == 0) {
      const Autoplayer::Decision decision = player.Decide();
      for (UpgradeTypes type : decision.clicks) PressUpgrade(type);
      if (decision.tap) {
        FingerFrame(engine::TouchPhase::Began, *decision.tap);
        report();
        if (done()) break;
        FingerFrame(engine::TouchPhase::Ended, *decision.tap);
        report();
        continue;
      }
    }
    StepFrame();
    report();
  }
  if (finger_.down) FingerFrame(engine::TouchPhase::Ended, finger_.position);
  if (stalled) err_ << "boilerworks: game time does not pass (time scale 0); stopped\n";
  out_ << player.Summary().dump() << std::endl;
}

int Driver::Expect(int line, const Json& value) {
  if (!value.is_object() || value.empty()) return Fail(line, "expect needs an object of PATH: VALUE members");
  const Json state = BuildState("");
  for (const auto& [path, wanted] : value.items()) {
    std::string mismatch;
    if (!ExpectMatches(state, path, wanted, mismatch)) return Fail(line, "expect " + mismatch, kExitExpectFailed);
  }
  return kExitDone;
}

void Driver::StepFrame(std::vector<engine::Touch> touches) {
  for (auto& t : touches) {
    t.deltaPosition = {0.0f, 0.0f};
    for (const auto& last : lastTouches_) {
      if (last.fingerId == t.fingerId && t.phase != engine::TouchPhase::Began) t.deltaPosition = t.position - last.position;
    }
  }
  lastTouches_ = touches;
  input_.QueueTouches(std::move(touches));
  engine_->Step();
}

void Driver::StepFrame() {
  if (finger_.down) {
    StepFrame({engine::Touch{0, finger_.position, {0.0f, 0.0f}, engine::TouchPhase::Stationary}});
  } else {
    StepFrame({});
  }
}

void Driver::FingerFrame(engine::TouchPhase phase, engine::Vector2 position) {
  finger_.position = position;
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
  while (engine_->frameTime().time - start < seconds - slack) {
    StepFrame();
    if (engine_->frameTime().deltaTime <= 0.0f) return false;
  }
  return true;
}

void Driver::Dump(const std::string& label) {
  out_ << BuildState(label).dump() << std::endl;
}

}  // namespace app
