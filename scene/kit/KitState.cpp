/*
 * Takes a snapshot of the running kit scene as ordered JSON, finding its objects anew by type on
 * each call and keeping nothing between calls. The kit director's presence decides whether there
 * is a snapshot at all. After that each part stands alone: a missing object turns its own entry to
 * null (the money actions to 0) and the other entries are still written. Small helpers turn
 * numbers, vectors and screen points into JSON, and both ragdoll handlers go through one template.
 */
#include "scene/kit/KitState.h"

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"
#include "engine/physics/dynamics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/economy/samples/money/PlayerSample.h"
#include "game/kit/helpers/GroundChecker.h"
#include "game/kit/helpers/RotatingObjectModule.h"
#include "game/kit/helpers/RotationLockerModule.h"
#include "game/kit/helpers/TargetFollower.h"
#include "game/kit/move/PathFollower.h"
#include "game/kit/move/PathFollowerMove.h"
#include "game/kit/ragdoll/CharacterRagdollHandler.h"
#include "game/kit/ragdoll/ObjectRagdollHandler.h"
#include "scene/kit/KitDirector.h"

namespace scene {
namespace {

using Json = nlohmann::ordered_json;

Json Number(float v) { return engine::FloatForJson(v); }
Json Vec(const engine::Vector3& v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

// Gives null without a main camera; the projected point's z is dropped.
Json ScreenPoint(const engine::Vector3& world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Vector3 p = camera->WorldToScreenPoint(world);
  return Json::array({Number(p.x), Number(p.y)});
}

const char* StateName(RagdollStates state) { return state == RagdollStates::Opened ? "Opened" : "Closed"; }

Json Bodies(const std::vector<engine::Ref<engine::Rigidbody>>& bodies) {
  Json out = Json::array();
  for (const auto& body : bodies) {
    // An empty reference is skipped, so the array can be shorter than the handler's list and its
    // indices need not match; tell bodies apart by name.
    if (!body) continue;
    Json entry;
    entry["name"] = body->node().name();
    entry["position"] = Vec(body->node().position());
    entry["sleeping"] = body->isSleeping();
    out.push_back(std::move(entry));
  }
  return out;
}

Json Runner() {
  const auto* follower = engine::SceneManager::FindObjectOfType<PathFollower>();
  const auto* move = engine::SceneManager::FindObjectOfType<PathFollowerMove>();
  if (!follower || !move) return nullptr;
  const auto* ground = follower->GetComponent<GroundChecker>();
  Json out;
  out["position"] = Vec(follower->node().position());
  out["rotation"] = Vec(follower->node().eulerAngles());
  // The lane is the local x of the node carrying the move component, so it is relative to that
  // node's parent and not a world position.
  out["lane"] = Number(move->node().localPosition().x);
  out["distance"] = Number(follower->distance());
  out["onPath"] = follower->currentPath() != nullptr;
  // A runner without a ground checker reads as not grounded.
  out["grounded"] = ground && ground->IsGrounded();
  out["screen"] = ScreenPoint(follower->node().position());
  return out;
}

// Works for any handler type with `ragdollState` and `rigRbs`. A null centre only makes the screen
// point null; state and bodies are still reported.
template <class Handler>
Json Rig(const Handler* handler, const engine::Node* centre) {
  if (!handler) return nullptr;
  Json out;
  out["state"] = StateName(handler->ragdollState);
  out["screen"] = centre ? ScreenPoint(centre->position()) : Json(nullptr);
  out["bodies"] = Bodies(handler->rigRbs);
  return out;
}

Json Post() {
  const auto* post = engine::SceneManager::FindObjectOfType<RotatingObjectModule>();
  const auto* flag = engine::SceneManager::FindObjectOfType<RotationLockerModule>();
  Json out;
  out["turn"] = post ? Number(post->node().eulerAngles().y) : Json(nullptr);
  out["flagTurn"] = flag ? Number(flag->node().eulerAngles().y) : Json(nullptr);
  return out;
}

}  // namespace

Json KitState() {
  if (!engine::SceneManager::FindObjectOfType<kit::KitDirector>()) return nullptr;
  Json out;
  out["runner"] = Runner();
  const auto* character = engine::SceneManager::FindObjectOfType<CharacterRagdollHandler>();
  // The pelvis is read before Rig can test the handler, so the null check has to stand here too.
  out["character"] = Rig(character, character ? character->pelvisTransform.get() : nullptr);
  const auto* crates = engine::SceneManager::FindObjectOfType<ObjectRagdollHandler>();
  // The crates' screen point is taken from the first body in the list; an empty list or an empty
  // first reference leaves it null.
  const engine::Node* middleCrate = crates && !crates->rigRbs.empty() && crates->rigRbs.front()
                                        ? &crates->rigRbs.front()->node()
                                        : nullptr;
  out["crates"] = Rig(crates, middleCrate);
  out["post"] = Post();
  const auto* follower = engine::SceneManager::FindObjectOfType<TargetFollower>();
  out["camera"] = follower ? Vec(follower->node().position()) : Json(nullptr);
  const auto* sample = engine::SceneManager::FindObjectOfType<MoneySystem::PlayerSample>();
  out["moneyActions"] = sample ? sample->actions() : 0;
  return out;
}

}  // namespace scene
