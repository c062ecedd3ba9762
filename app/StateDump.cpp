#include "app/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StateManager.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json Level() {
  LevelManager* levels = LevelManager::Instance();
  Json out;
  const auto& store = engine::Engine::Current().store();
  out["actual"] = store.GetInt(LevelManager::kLevelKey, 0);
  out["text"] = store.GetInt(LevelManager::kLevelTextKey, 1);
  int active = -1;
  if (levels) {
    for (std::size_t i = 0; i < levels->levels.size(); ++i) {
      const auto& level = levels->levels[i];
      if (level && level->node().activeInHierarchy()) {
        active = static_cast<int>(i);
        break;
      }
    }
  }
  out["active"] = active;
  return out;
}

Json Store() {
  Json out = Json::object();
  for (const auto& [key, value] : engine::Engine::Current().store().Entries()) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out[key] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      out[key] = engine::FloatForJson(*f);
    } else {
      out[key] = std::get<std::string>(value);
    }
  }
  return out;
}

Json Analytics() {
  Json out = Json::array();
  for (const auto& report : engine::Engine::Current().analytics().Reports()) {
    out.push_back({{"event", engine::AnalyticsEventName(report.event)}, {"level", report.level}});
  }
  return out;
}

Json LogLines() {
  Json out = Json::array();
  for (const auto& line : engine::Engine::Current().log().Lines()) {
    out.push_back({{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
  }
  return out;
}

Json Haptics() {
  const auto& h = engine::Engine::Current().haptics();
  return {{"Light", h.count(0)}, {"Medium", h.count(1)}, {"Heavy", h.count(2)}};
}

}  // namespace

Json BuildState(const std::string& label) {
  engine::Engine& e = engine::Engine::Current();
  StateManager* state = StateManager::Instance();
  Json out;
  out["label"] = label;
  out["frame"] = e.frameTime().frameCount;
  out["time"] = engine::FloatForJson(static_cast<float>(e.frameTime().time));
  out["state"] = GameStateName(state ? state->CurrentState() : GameState::None);
  out["level"] = Level();
  out["store"] = Store();
  out["analytics"] = Analytics();
  out["log"] = LogLines();
  out["sounds"] = e.audio().played();
  out["haptics"] = Haptics();
  return out;
}

}  // namespace app
