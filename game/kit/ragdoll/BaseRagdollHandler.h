#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/kit/ragdoll/RagdollStates.h"

namespace engine {
class Collider;
class Rigidbody;
}

// Base of the ragdoll handlers: a rig of parts, each a body with the collider on its node,
// that is either animated (closed) or left to the physics (opened).
//
// The parts are the bodies on the handler's rig root or below it, in hierarchy order,
// inactive nodes included (a pooled rig is set up while it waits). A body without a
// collider on its node is no part: it is left out of both lists with a warning, so that
// rigRbs[i] and rigColliders[i] always stand on the same node. A part destroyed since is
// skipped.
//
// The parts go on the layer their mask names: a mask holds exactly one layer. A mask with
// several takes the lowest of them, and one with none leaves the parts' layers as they are;
// either is logged once per handler and mask, naming the handler's node and the mask.
class BaseRagdollHandler : public engine::Component {
 public:
  // Hands the parts to the physics; with force, pushes them as the handler's kind does.
  // Nothing when already open.
  virtual void OpenRagdoll(engine::Vector3 targetPosition, bool withForce) = 0;
  // Gives the parts back to the animation.
  virtual void CloseRagdoll() = 0;
  // Makes the parts kinematic triggers on the closed layer, leaving the state and the
  // animator as they are.
  virtual void DisableRigidbodies() = 0;

 protected:
  // One mask and whether its fault has been logged.
  struct MaskCheck {
    const char* name;
    bool warned = false;
  };

  // The layer of a mask, or none for a mask without one (see above).
  std::optional<int> LayerOf(std::uint32_t mask, MaskCheck& check);
  // The parts on `root` or below, into the two lists (emptied first).
  void CollectParts(const engine::Node& root, std::vector<engine::Ref<engine::Rigidbody>>& bodies,
                    std::vector<engine::Ref<engine::Collider>>& colliders) const;
  // Closed parts (physical false) are kinematic triggers, open ones dynamic solids; each goes
  // on the layer when there is one and takes the tag when one is given.
  static void SetParts(const std::vector<engine::Ref<engine::Rigidbody>>& bodies,
                       const std::vector<engine::Ref<engine::Collider>>& colliders, bool physical,
                       std::optional<int> layer, const std::string* tag);
  // "CharacterRagdollHandler on 'Hero'", for log lines.
  std::string Describe() const;

  virtual const char* KindName() const = 0;
};
