/*
 * Shared working parts of the ragdoll handlers. CollectParts builds two parallel lists of bodies
 * and colliders once, and SetParts then switches the whole rig between animated and physical by
 * walking them, using the layer that LayerOf reads from a mask. The lists and the MaskCheck flags
 * belong to the derived handler, which passes them in on each call.
 */
#include "game/kit/ragdoll/BaseRagdollHandler.h"

#include <bit>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/dynamics/Rigidbody.h"

namespace {

std::string Hex(std::uint32_t mask) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", mask);
  return text;
}

}  // namespace

std::string BaseRagdollHandler::Describe() const {
  std::string text = KindName();
  text += " on '";
  text += node().name();
  text += "'";
  return text;
}

// Counts the set bits to tell a usable mask from a faulty one. 0x20 has one bit and gives layer 5;
// 0x28 has bits 3 and 5, so it warns and gives 3.
std::optional<int> BaseRagdollHandler::LayerOf(std::uint32_t mask, MaskCheck& check) {
  const int count = std::popcount(mask);
  if (count == 1) return std::countr_zero(mask);
  if (!check.warned) {
    check.warned = true;
    std::string text = Describe();
    text += ": ";
    text += check.name;
    text += " ";
    text += Hex(mask);
    if (count == 0) {
      text += " holds no layer; the parts keep the layers they are on";
    } else {
      text += " holds several layers; the parts go on the lowest of them, ";
      text += std::to_string(std::countr_zero(mask));
    }
    engine::Log::Warning(text);
  }
  // An empty mask must leave before the bit scan, which would give 32 for it, not a layer.
  if (count == 0) return std::nullopt;
  return std::countr_zero(mask);
}

void BaseRagdollHandler::CollectParts(const engine::Node& root, std::vector<engine::Ref<engine::Rigidbody>>& bodies,
                                      std::vector<engine::Ref<engine::Collider>>& colliders) const {
  bodies.clear();
  colliders.clear();
  // The argument true brings in inactive nodes as well.
  for (engine::Rigidbody* body : root.GetComponentsInChildren<engine::Rigidbody>(true)) {
    engine::Collider* collider = body->node().GetComponent<engine::Collider>();
    if (!collider) {
      std::string text = Describe();
      text += ": the body on '";
      text += body->node().name();
      text += "' has no collider on its node; it is no part of the ragdoll";
      engine::Log::Warning(text);
      continue;
    }
    // Both lists grow together, and only past the collider check, which is what keeps their
    // indices matched.
    bodies.emplace_back(body);
    colliders.emplace_back(collider);
  }
}

void BaseRagdollHandler::SetParts(const std::vector<engine::Ref<engine::Rigidbody>>& bodies,
                                  const std::vector<engine::Ref<engine::Collider>>& colliders, bool physical,
                                  std::optional<int> layer, const std::string* tag) {
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    engine::Rigidbody* body = bodies[i].get();
    engine::Collider* collider = i < colliders.size() ? colliders[i].get() : nullptr;
    // A reference is null once its part is destroyed; skipping the pair leaves the other indices
    // unmoved.
    if (!body || !collider) continue;
    body->SetIsKinematic(!physical);
    collider->SetIsTrigger(!physical);
    if (layer) body->node().SetLayer(*layer);
    // A null tag leaves the parts' tags alone, as a missing layer does their layers.
    if (tag) body->node().SetTag(*tag);
  }
}
