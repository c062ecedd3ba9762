#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class DynamicsWorld;
struct RigidbodyState;

// A body moved by the dynamics world (Bullet), for the template kit. Its shape is the
// collider on the same node (box, sphere, capsule or cylinder; a mesh collider only as a
// kinematic body); a body without a collider is left out of the world with a warning.
// A dynamic body's pose is written back to its node each fixed step; a kinematic one
// follows its node (it pushes dynamic bodies but nothing pushes it). The collider's
// trigger flag makes the body pass through others (it still follows its node when
// kinematic). Forces and impulses on a kinematic body are ignored.
//
// The shape comes from the first active collider on the node, centred where the collider
// says (the body's centre of mass is the shape's centre); the body leaves the world while
// it has none and comes back when one appears, starting from its node's pose. A body that
// enters the world, or is switched between kinematic and dynamic, starts at its node's pose
// at rest; a velocity set while it is out of the world is what it enters with.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // above 0; a mass of 0 or less is taken as 1 with a warning
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);

  // A kinematic body's velocity is that of its node's last move, as the world saw it.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);

  // The fractions of its speed and of its spin a body loses each second, 0 to 1 (default
  // 0: nothing but contacts and joints slows it). A value outside is put on the nearer
  // bound with a warning.
  float linearDamping() const { return linearDamping_; }
  float angularDamping() const { return angularDamping_; }
  void SetDamping(float linear, float angular);
  // The speed (units a second) and spin (radians a second) below which a body counts as at
  // rest; a body at rest for two seconds, with every body it touches or is jointed to, falls
  // asleep (default 0.8 and 1). Negative values are taken as 0 with a warning.
  float sleepLinearThreshold() const { return sleepLinear_; }
  float sleepAngularThreshold() const { return sleepAngular_; }
  void SetSleepThresholds(float linear, float angular);
  // True while the world holds the body dynamic and asleep. A kinematic body, moved by its
  // node rather than by the world, never sleeps.
  bool isSleeping() const;

  // A change of momentum at the centre of mass, applied at the next fixed step (several
  // add up); dropped when the body is made kinematic before that step.
  void AddImpulse(const Vector3& impulse);
  // A burst from `centre`: an impulse of `strength` falling off linearly to 0 at `radius`,
  // along the direction from the centre (lifted by `upwardsModifier`: the centre is taken
  // that far below its place, as the usual explosion rule does) to the body; none beyond
  // the radius. A body at the centre is pushed straight up. Distances are measured now,
  // from the body's centre of mass (its node's position while it is out of the world); the
  // impulse lands at the next fixed step as AddImpulse's does. A radius of 0 or less
  // reaches nothing.
  void AddExplosionImpulse(float strength, const Vector3& centre, float radius, float upwardsModifier);

  // True while the world holds the body (active, with a usable collider).
  bool inWorld() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class DynamicsWorld;
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.0f;
  float sleepLinear_ = 0.8f;
  float sleepAngular_ = 1.0f;
  std::unique_ptr<RigidbodyState> state_;
};

}  // namespace engine
