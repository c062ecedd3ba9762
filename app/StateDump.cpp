/*
 * Gathers one JSON snapshot of the running game. BuildState asks a small builder for each part and
 * adds the results in a fixed order, which the ordered JSON type keeps in the output. The builders
 * look up the live scene objects on each call and give null, an empty list or neutral values where
 * an object is missing, so a snapshot can be taken in a scene without a boiler. Fractional numbers
 * pass through FloatForJson, and text from the store and the log through SafeText.
 */
#include "app/StateDump.h"

#include "app/SceneChoice.h"
#include "app/ScreenState.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Analytics.h"
#include "engine/core/Engine.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveStore.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "game/boiler/Weld.h"
#include "game/flow/AwayPanel.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StateManager.h"
#include "game/input/InputSystemController.h"
#include "game/pools/WeldPoolManager.h"
#include "game/weld/Route.h"
#include "game/weld/WeldSystemController.h"
#include "game/weld/Welder.h"
#include "scene/kit/KitEntries.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json Level() {
  LevelManager* levels = LevelManager::Instance();
  Json out;
  const auto& store = engine::SaveStore::Current();
  // Both numbers come from the store and not from the scene; a key not yet stored reads as 0 here
  // and as 1 for the text number below.
  out["actual"] = store.GetInt(LevelManager::kLevelKey, 0);
  out["text"] = store.GetInt(LevelManager::kLevelTextKey, 1);
  // Stays -1 when there is no level manager or no level is active. If several are active, the
  // first in the list is reported.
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

// Text from outside (the store, the log lines that quote it) as valid UTF-8: bytes that are
// not are replaced, so that a damaged save cannot stop the state from being written.
std::string SafeText(const std::string& text) {
  // A round trip: dump writes the text as a JSON string with the replacement character for invalid
  // bytes, and parse with get unwraps it again. Valid text comes back unchanged.
  return Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
}

Json Store() {
  Json out = Json::object();
  for (const auto& [key, value] : engine::SaveStore::Current().Entries()) {
    // The stored type decides the JSON type, so an integer stays an integer. The last branch takes
    // whatever is left for a string, and std::get throws if it is not, so a further stored type
    // would need its own branch.
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out[SafeText(key)] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      out[SafeText(key)] = engine::FloatForJson(*f);
    } else {
      out[SafeText(key)] = SafeText(std::get<std::string>(value));
    }
  }
  return out;
}

Json Analytics() {
  Json out = Json::array();
  for (const auto& report : engine::Analytics::Current().Reports()) {
    out.push_back({{"event", engine::AnalyticsEventName(report.event)}, {"level", report.level}});
  }
  return out;
}

Json LogLines() {
  Json out = Json::array();
  for (const auto& line : engine::Engine::Current().log().Lines()) {
    out.push_back({{"level", engine::LogLevelName(line.level)}, {"text", SafeText(line.text)}});
  }
  return out;
}

Json Haptics() {
  const auto& h = engine::Haptics::Current();
  // The names are tied to the counter indices by hand here, so a change in that numbering has to
  // be repeated in this line.
  return {{"Light", h.count(0)}, {"Medium", h.count(1)}, {"Heavy", h.count(2)}};
}

Json Vec(const engine::Vector3& v) {
  return Json::array({engine::FloatForJson(v.x), engine::FloatForJson(v.y), engine::FloatForJson(v.z)});
}

Json Boiler() {
  auto* boiler = engine::SceneManager::FindObjectOfType<BoilerSystemController>();
  // Null marks a scene without a boiler, while Cracks answers the same case with an empty list.
  if (!boiler) return nullptr;
  auto* input = engine::SceneManager::FindObjectOfType<InputSystemController>();
  // The angle is read from the node the input controller turns, not from the boiler itself, and is
  // 0 when either the controller or that node is missing.
  const float rotationY = input && input->boilerRotateParent ? input->boilerRotateParent->eulerAngles().y : 0.0f;
  Json out;
  out["state"] = BoilerSystemController::WaterFillStatesName(boiler->GetWaterFillState());
  out["fillValue"] = engine::FloatForJson(boiler->GetCurrentWaterFillValue());
  out["fillPercent"] = engine::FloatForJson(boiler->GetCurrentWaterFillPercent());
  out["multiplier"] = engine::FloatForJson(boiler->GetCurrentWaterSpeedDecreaserMultiplier());
  out["spawnRate"] = engine::FloatForJson(boiler->GetCurrentCrackSpawnRate());
  out["spawnTimer"] = engine::FloatForJson(boiler->GetCurrentCrackSpawnTimer());
  out["rotationY"] = engine::FloatForJson(rotationY);
  // The weight and the water scale below each fall back to 0 when their part of the boiler is not
  // set.
  out["blendWeight"] = engine::FloatForJson(
      boiler->boilerFillSmRenderer ? boiler->boilerFillSmRenderer->GetBlendShapeWeight(0) : 0.0f);
  out["waterScaleY"] =
      engine::FloatForJson(boiler->boilerColliderTransform ? boiler->boilerColliderTransform->localScale().y : 0.0f);
  return out;
}

Json Cracks() {
  Json out = Json::array();
  auto* boiler = engine::SceneManager::FindObjectOfType<BoilerSystemController>();
  if (!boiler) return out;
  for (const auto& ref : boiler->GetActiveCracks()) {
    const Crack* crack = ref.get();
    // Empty references are skipped, so a place in this list counts the cracks that exist and may
    // be lower than the place in GetActiveCracks.
    if (!crack) continue;
    const engine::Vector3 at = CrackPosition(*crack);
    // The point on screen is worked out from the same position as the one reported in the scene.
    const engine::Vector2 screen = CrackScreenPoint(*crack);
    out.push_back({{"hp", engine::FloatForJson(crack->CurrHp())},
                   {"spawnHp", engine::FloatForJson(crack->GetSpawnHp())},
                   {"level", crack->GetCrackLevel()},
                   {"vertical", crack->isVertical},
                   {"leaking", crack->IsWaterFlowingActive()},
                   {"position", Vec(at)},
                   {"screen", Json::array({engine::FloatForJson(screen.x), engine::FloatForJson(screen.y)})}});
  }
  return out;
}

Json Welds() {
  int placed = 0, cooling = 0, pooled = 0;
  // Without a pool manager all three counts stay 0 and no weld is looked for.
  if (WeldPoolManager* pool = WeldPoolManager::Instance()) {
    pooled = static_cast<int>(pool->stock().size());
    for (const Weld* weld : engine::SceneManager::FindObjectsOfType<Weld>(true)) {
      if (!weld->node().activeInHierarchy()) continue;
      ++placed;
      // Cooling welds are counted within the placed ones: three active welds with one cooling give
      // placed 3 and cooling 1.
      if (weld->IsCoolingActive()) ++cooling;
    }
  }
  return {{"placed", placed}, {"cooling", cooling}, {"pooled", pooled}};
}

// Takes the controller from BuildState, which looks it up once for this list and for Welders. A
// null pointer gives an empty list.
Json Routes(const WeldSystemController* weld) {
  Json out = Json::array();
  if (!weld) return out;
  for (const auto& ref : weld->GetActiveRoutes()) {
    const Route* route = ref.get();
    if (!route) continue;
    out.push_back({{"name", route->node().name()},
                   {"height", engine::FloatForJson(route->node().localPosition().y)},
                   {"welders", static_cast<int>(route->GetActiveWelders().size())}});
  }
  return out;
}

Json Welders(const WeldSystemController* weld) {
  Json out = Json::array();
  if (!weld) return out;
  const auto& routes = weld->GetActiveRoutes();
  for (const auto& ref : weld->GetActiveWelders()) {
    const Welder* welder = ref.get();
    if (!welder) continue;
    // The route is reported as its place in GetActiveRoutes, and -1 remains when the welder's
    // route is not among them. A welder bound to the second active route gets 1.
    int routeIndex = -1;
    for (std::size_t i = 0; i < routes.size(); ++i) {
      if (routes[i].get() == welder->GetBoundRoute()) routeIndex = static_cast<int>(i);
    }
    out.push_back({{"level", welder->GetMergeLevel()},
                   {"route", routeIndex},
                   {"pathIndex", welder->GetBoundPathIndex()},
                   {"distance", engine::FloatForJson(welder->GetCurrentDistanceTravelled())},
                   {"speedMultiplier", engine::FloatForJson(welder->currRotateSpeedMultiplier)},
                   {"welding", welder->IsWeldingActive()}});
  }
  return out;
}

// The last time away played this run, and whether its panel shows.
Json Away() {
  const auto* panel = engine::SceneManager::FindObjectOfType<AwayPanel>();
  // Without a panel a default summary stands in, so the members are the same in both cases.
  const AwayPlay::Summary last = panel ? panel->last() : AwayPlay::Summary{};
  return {{"seconds", engine::FloatForJson(static_cast<float>(last.seconds))},
          {"cracks", last.cracks},
          {"money", engine::FloatForJson(last.money)},
          {"panel", panel && panel->shown()}};
}

}  // namespace

// The weld holder's position goes before the crack node's own, which serves only when there is no
// holder.
engine::Vector3 CrackPosition(const Crack& crack) {
  const engine::Node* holder = crack.GetWeldHolder();
  return holder ? holder->position() : crack.node().position();
}

engine::Vector2 CrackScreenPoint(const Crack& crack) {
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera the point is (0, 0), which by itself cannot be told from a real point at
  // that place.
  if (!camera) return {0.0f, 0.0f};
  const engine::Vector3 p = camera->WorldToScreenPoint(CrackPosition(crack));
  return {p.x, p.y};
}


// Needs a current engine with an audio output service, since both are used without a test; the
// scene's managers may be missing.
Json BuildState(const std::string& label) {
  engine::Engine& e = engine::Engine::Current();
  StateManager* state = StateManager::Instance();
  Json out;
  out["label"] = label;
  out["frame"] = e.frameTime().frameCount;
  out["time"] = engine::FloatForJson(static_cast<float>(e.frameTime().time));
  // A missing state manager is reported under the name of GameState::None.
  out["state"] = GameStateName(state ? state->CurrentState() : GameState::None);
  out["level"] = Level();
  out["store"] = Store();
  out["analytics"] = Analytics();
  out["log"] = LogLines();
  out["money"] = MoneyState();
  out["boiler"] = Boiler();
  out["cracks"] = Cracks();
  out["welds"] = Welds();
  // Looked up once so that the routes and the welders, whose route numbers refer to the active
  // routes, come from the same controller.
  const auto* weld = engine::SceneManager::FindObjectOfType<WeldSystemController>();
  out["routes"] = Routes(weld);
  out["welders"] = Welders(weld);
  out["upgrades"] = UpgradesState();
  out["ui"] = UiState();
  out["indicators"] = IndicatorsState();
  out["sounds"] = e.Service<engine::AudioOutput>().device().played();
  out["haptics"] = Haptics();
  out["away"] = Away();
  if (const scene::KitEntries* kit = Kit()) {
    // The member appears only when a kit was handed over and its state is not null, so a reader
    // must not count on the key. The null test comes before the move, which gives the value away.
    if (Json state = kit->state(); !state.is_null()) out["kit"] = std::move(state);
  }
  return out;
}

}  // namespace app
