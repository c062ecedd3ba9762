#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class DynamicsWorld;
class Rigidbody;

// Ties the body on its node to `connectedBody` at an anchor point, so that the two swing
// about it but do not part (a ball-and-socket joint, as between a ragdoll's limbs). The
// anchor is in this node's local space; a joint without a connected body ties the body to
// its place in the world. Takes effect while both bodies are in the world and one of them
// is dynamic (a joint between kinematic bodies has nothing to move). The pivot is fixed in
// each body where the anchor stands at the step the joint takes effect, and again after
// either body enters the world or is switched between kinematic and dynamic, or after the
// joint's settings change. A joint whose connected body was destroyed does nothing (it
// does not fall back to the world). The two bodies of a joint never collide.
class Joint : public Component {
 public:
  ~Joint() override;

  void SetConnectedBody(Rigidbody* body);
  Rigidbody* connectedBody() const { return connected_.get(); }
  void SetAnchor(const Vector3& localAnchor);
  const Vector3& anchor() const { return anchor_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class DynamicsWorld;
  Ref<Rigidbody> connected_;
  Vector3 anchor_{0.0f};
  DynamicsWorld* world_ = nullptr;
};

}  // namespace engine
