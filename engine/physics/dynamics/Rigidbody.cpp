/*
 * Holds a body's settings and turns calls on it into work for its Bullet body or for the dynamics
 * world. Settings are stored on the component first and passed on only if a Bullet body or a world
 * is there to take them. Impulses are gathered in pendingImpulse rather than applied here, and a
 * velocity set outside the world waits in pendingVelocity. Enabling registers the body with the
 * current world; disabling or destruction removes it.
 */
#include "engine/physics/dynamics/Rigidbody.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/dynamics/detail/BodyState.h"
#include "engine/physics/dynamics/DynamicsWorld.h"

namespace engine {
namespace {

// Closer than this to a point counts as at it.
constexpr float kAtPoint = 1e-5f;

// `value` put within [low, high]; a value outside (or not a number) is named in a warning.
float Within(const Rigidbody& body, const char* what, float value, float low, float high) {
  // A NaN fails this test and the one below, so it ends up as `low`; an infinity goes to its
  // nearer bound.
  if (value >= low && value <= high) return value;
  const float kept = value > high ? high : low;
  std::string text = "Rigidbody on '";
  text += body.node().name();
  text += "': a ";
  text += what;
  text += " of ";
  text += std::to_string(value);
  text += " is out of range; it is taken as ";
  text += std::to_string(kept);
  Log::Warning(text);
  return kept;
}

}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<RigidbodyState>()) {}

Rigidbody::~Rigidbody() {
  if (state_->world) state_->world->Remove(*this);
}

void Rigidbody::OnEnable() { DynamicsWorld::Current().Add(*this); }

void Rigidbody::OnDisable() {
  if (state_->world) state_->world->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
  // Negated so that NaN is refused too; the isfinite half refuses infinity.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    std::string text = "Rigidbody on '";
    text += node().name();
    text += "': a mass of ";
    text += std::to_string(mass);
    text += " is not above 0; it is taken as 1";
    Log::Warning(text);
    mass = 1.0f;
  }
  mass_ = mass;
  if (state_->world) state_->world->ApplyMass(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (kinematic) {
    // Dropped so that motion asked of the dynamic body does not surface if it is made dynamic
    // again later.
    state_->pendingImpulse = Vector3(0.0f);
    state_->pendingVelocity.reset();
  }
  if (state_->world) state_->world->Refit(*this, true);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (state_->world) state_->world->ApplyGravityFlag(*this);
}

Vector3 Rigidbody::velocity() const {
  if (state_->inBullet) return FromBullet(state_->body->getLinearVelocity());
  return state_->pendingVelocity.value_or(Vector3(0.0f));
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (kinematic_) return;
  if (state_->inBullet) {
    state_->body->setLinearVelocity(ToBullet(velocity));
    // Setting a velocity does not wake a sleeping Bullet body, so without this it would stay where
    // it is.
    state_->body->activate(true);
  } else {
    state_->pendingVelocity = velocity;
  }
}

void Rigidbody::SetDamping(float linear, float angular) {
  linearDamping_ = Within(*this, "linear damping", linear, 0.0f, 1.0f);
  angularDamping_ = Within(*this, "angular damping", angular, 0.0f, 1.0f);
  if (state_->body) state_->body->setDamping(linearDamping_, angularDamping_);
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
  constexpr float kAny = std::numeric_limits<float>::max();
  sleepLinear_ = Within(*this, "linear sleep threshold", linear, 0.0f, kAny);
  sleepAngular_ = Within(*this, "angular sleep threshold", angular, 0.0f, kAny);
  if (state_->body) state_->body->setSleepingThresholds(sleepLinear_, sleepAngular_);
}

bool Rigidbody::isSleeping() const {
  return state_->inBullet && !state_->kinematicInBullet && !state_->body->isActive();
}

void Rigidbody::AddImpulse(const Vector3& impulse) {
  if (kinematic_) return;
  state_->pendingImpulse += impulse;
}

void Rigidbody::AddExplosionImpulse(float strength, const Vector3& centre, float radius, float upwardsModifier) {
  if (kinematic_ || !(radius > 0.0f)) return;
  const Vector3 at =
      state_->inBullet ? FromBullet(state_->body->getWorldTransform().getOrigin()) : node().position();
  const float distance = glm::length(at - centre);
  // Range is measured from the true centre, so upwardsModifier changes only the direction. The
  // negated test also turns away a NaN distance.
  if (!(distance < radius)) return;
  const Vector3 from = at - (centre - math::kUp * upwardsModifier);
  const float length = glm::length(from);
  // At the centre, or at the lowered centre, there is no usable direction, and dividing by
  // `length` could blow up.
  const Vector3 direction = (distance < kAtPoint || !(length >= kAtPoint)) ? math::kUp : from / length;
  // With strength 10 and radius 4, a body 1 away gets 10 * (1 - 1/4) = 7.5.
  state_->pendingImpulse += direction * (strength * (1.0f - distance / radius));
}

bool Rigidbody::inWorld() const { return state_->inBullet; }

}  // namespace engine
