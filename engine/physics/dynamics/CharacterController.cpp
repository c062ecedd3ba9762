#include "engine/physics/dynamics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

namespace engine {
namespace {

constexpr int kSlideSweeps = 4;
// Motions and progress below this are nothing.
constexpr float kTiny = 1e-6f;
// A contact normal with less than this across the up axis is a floor or a ceiling: to the
// slide it is no wall at all when already touched, and a dead stop when run into.
constexpr float kFlatWall = 0.05f;
// The side spheres are at most this many radii apart along the axis.
constexpr float kSphereSpacing = 0.5f;
constexpr int kMaxSpheres = 17;
// Rounding allowed on the height of a step.
constexpr float kStepTolerance = 1e-4f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void CharacterController::SetHeight(float height) { height_ = height > 0.0f ? height : 0.0f; }

void CharacterController::SetRadius(float radius) { radius_ = radius > 0.0f ? radius : 0.0f; }

Vector3 CharacterController::Move(const Vector3& motion) {
  if (!Finite(motion)) return Vector3(0.0f);
  Node& self = node();
  const Vector3 start = self.position();
  BuildCapsule();
  GatherObstacles(motion);

  Vector3 offset(0.0f);
  const float vertical = glm::dot(motion, up_);
  const Vector3 across = motion - up_ * vertical;
  const float acrossLength = glm::length(across);
  float descent = std::max(-vertical, 0.0f);
  if (vertical > 0.0f) offset += up_ * Rise(offset, vertical);

  bool settled = false;
  Landing landing;
  if (acrossLength > kTiny) {
    const Vector3 heading = across / acrossLength;
    const Vector3 plain = Slide(offset, across);
    const float plainProgress = glm::dot(plain - offset, heading);
    if (stepOffset_ > 0.0f && plainProgress < acrossLength - kTiny) {
      const float lift = Rise(offset, stepOffset_);
      if (lift > kTiny) {
        const Vector3 stepped = Slide(offset + up_ * lift, across);
        if (glm::dot(stepped - offset, heading) > plainProgress + kTiny) {
          const Landing down = Settle(stepped, lift + descent);
          // Feet of the capsule before the step: the step counts from there.
          const Vector3 feet = bottom_.front() + offset - up_ * sweepRadius_;
          if (!down.hit || glm::dot(down.point - feet, up_) <= stepOffset_ + kStepTolerance) {
            offset = stepped;
            landing = down;
            settled = true;
          }
        }
      }
    }
    if (!settled) offset = plain;
  }
  if (!settled) landing = Settle(offset, descent);
  offset -= up_ * landing.travel;
  grounded_ = landing.hit;

  self.SetPosition(start + offset);
  return offset;
}

void CharacterController::BuildCapsule() {
  const Node& self = node();
  up_ = self.up();
  const float upLength = glm::length(up_);
  up_ = upLength > kTiny ? up_ / upLength : math::kUp;
  sweepRadius_ = radius_;
  const float half = std::max(std::max(height_, 2.0f * radius_) * 0.5f - radius_, 0.0f);
  const Vector3 middle = self.TransformPoint(center_);
  const Vector3 low = middle - up_ * half;
  int count = 1;
  if (half > 0.0f) {
    const float spacing = kSphereSpacing * radius_;
    count = spacing > 0.0f ? static_cast<int>(std::ceil(2.0f * half / spacing)) + 1 : kMaxSpheres;
    count = std::clamp(count, 2, kMaxSpheres);
  }
  centres_.clear();
  for (int i = 0; i < count; ++i) {
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    centres_.push_back(low + up_ * (2.0f * half * t));
  }
  bottom_.assign(1, centres_.front());
  top_.assign(1, centres_.back());
}

// Every collider that could be reached in this move: active, solid, on the mask, not the
// controller's own, and with bounds overlapping the capsule's box grown by the longest way
// the move can take (the motion, a step up and back down, and the skin pushes).
void CharacterController::GatherObstacles(const Vector3& motion) {
  obstacles_.clear();
  const float reach = glm::length(motion) + 2.0f * stepOffset_ + sweepRadius_ + 16.0f * kSkinWidth;
  Vector3 boxMin = glm::min(centres_.front(), centres_.back()) - Vector3(reach);
  Vector3 boxMax = glm::max(centres_.front(), centres_.back()) + Vector3(reach);
  SceneManager& scenes = CurrentScenes();
  if (const Scene* active = scenes.activeScene()) CollectFrom(active->hiddenRoot(), boxMin, boxMax);
  CollectFrom(scenes.persistentScene().hiddenRoot(), boxMin, boxMax);
}

void CharacterController::CollectFrom(const Node& at, const Vector3& boxMin, const Vector3& boxMax) {
  if (&at == &node() || !at.IsAlive() || !at.activeSelf()) return;
  const bool onMask = (mask_ & LayerMask::Of(at.layer())) != 0u;
  for (std::size_t i = 0; onMask && i < at.componentCount(); ++i) {
    auto* collider = dynamic_cast<Collider*>(&at.component(i));
    if (!collider || !collider->IsAlive() || !collider->isActiveAndEnabled() || collider->isTrigger()) continue;
    const Aabb& bounds = collider->worldBounds();
    if (glm::any(glm::lessThan(bounds.max, boxMin)) || glm::any(glm::greaterThan(bounds.min, boxMax))) continue;
    obstacles_.push_back(collider);
  }
  for (std::size_t i = 0; i < at.childCount(); ++i) CollectFrom(at.child(i), boxMin, boxMax);
}

bool CharacterController::Sweep(const std::vector<Vector3>& centres, const Vector3& offset, const Vector3& dir,
                                float maxDistance, Pass pass, Contact& contact) const {
  bool found = false;
  for (Collider* collider : obstacles_) {
    for (const Vector3& centre : centres) {
      const Vector3 origin = centre + offset;
      ShapeHit hit;
      if (!collider->SphereCast(origin, sweepRadius_, dir, maxDistance, hit)) continue;
      if (found && hit.distance >= contact.distance) continue;
      Vector3 normal = hit.normal;
      const bool touching = hit.distance <= 0.0f;
      // The axis inside the collider: no direction out of it to go by.
      if (touching && glm::length(hit.point - origin) < kTiny) continue;
      if (pass == Pass::Across) {
        normal -= up_ * glm::dot(normal, up_);
        const float length = glm::length(normal);
        if (length < kFlatWall) {
          if (touching) continue;
          normal = -dir;
        } else {
          normal /= length;
        }
      }
      // Already touching and not moving into it: a convex shape then never comes closer.
      if (touching && glm::dot(normal, dir) >= -kTiny) continue;
      contact.distance = std::max(hit.distance, 0.0f);
      contact.point = hit.point;
      contact.normal = normal;
      found = true;
    }
  }
  return found;
}

Vector3 CharacterController::Slide(Vector3 offset, const Vector3& motion) const {
  Vector3 remaining = motion;
  Vector3 lastWall(0.0f);
  bool hadWall = false;
  for (int sweep = 0; sweep < kSlideSweeps; ++sweep) {
    const float length = glm::length(remaining);
    if (length <= kTiny) break;
    const Vector3 dir = remaining / length;
    Contact contact;
    if (!Sweep(centres_, offset, dir, length, Pass::Across, contact)) {
      offset += remaining;
      break;
    }
    // Stop short of the contact by what keeps the skin clear of the wall across it; moving
    // back along the way it came (not out along the normal), so as not to push toward
    // another wall it is already against.
    const float facing = -glm::dot(dir, contact.normal);
    const float back = facing > kTiny ? kSkinWidth / facing : contact.distance;
    const float travel = std::max(contact.distance - back, 0.0f);
    offset += dir * travel;
    // Already closer than the skin (placed so, or by rounding): out to it along the normal.
    if (contact.distance < back) offset += contact.normal * ((back - contact.distance) * facing);
    remaining = dir * (length - travel);
    remaining -= contact.normal * glm::dot(remaining, contact.normal);
    // Back into the wall met before: two upright walls meet in an upright crease, so nothing
    // is left to go across; stop rather than sweep to and fro between them.
    if (hadWall && glm::dot(remaining, lastWall) < 0.0f) break;
    lastWall = contact.normal;
    hadWall = true;
  }
  return offset;
}

float CharacterController::Rise(const Vector3& offset, float distance) const {
  Contact contact;
  if (!Sweep(top_, offset, up_, distance, Pass::Vertical, contact)) return distance;
  return std::clamp(contact.distance - kSkinWidth, 0.0f, distance);
}

CharacterController::Landing CharacterController::Settle(const Vector3& offset, float distance) const {
  Landing landing;
  Contact contact;
  // Reaching two skins further finds the ground the capsule rests on at the skin's gap.
  if (!Sweep(bottom_, offset, -up_, distance + 2.0f * kSkinWidth, Pass::Vertical, contact)) {
    landing.travel = distance;
    return landing;
  }
  landing.hit = true;
  landing.point = contact.point;
  landing.travel = std::clamp(contact.distance - kSkinWidth, 0.0f, distance);
  return landing;
}

}  // namespace engine
