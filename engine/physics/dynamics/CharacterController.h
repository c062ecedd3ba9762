#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;

// An upright capsule (height along the node's world up, radius across) that moves by
// Move() and collides with the scene's non-trigger colliders, sliding along what it runs
// into and stepping up edges lower than stepOffset; no gravity of its own (callers add it
// to the motion). Not a body: other bodies are not pushed by it. Works on the engine's own
// collision queries, so it needs no dynamics world.
//
// How a move goes, with "up" the node's world up:
//  1. the upward share of the motion is swept first (stopping under a ceiling);
//  2. the rest across is swept as a slide: up to four sweeps, each stopping at the first
//     contact and going on with what is left along the contact's wall plane. In this pass
//     every contact counts as an upright wall, so sliding never lifts the capsule;
//  3. when that slide was blocked, the same slide is tried again stepOffset higher; it is
//     taken when it gets further and the capsule, set down again, stands on something no
//     higher than stepOffset above its feet (or on nothing). Slopes are climbed the same
//     way: whatever rises by less than stepOffset over one move;
//  4. the downward share (and a taken step's lift) is swept last; the capsule stops on what
//     it lands on and is grounded when that sweep, reaching a hair further, finds something.
// The capsule keeps kSkinWidth clear of what it touches. Colliders of the controller's own
// node and of the nodes below it are ignored, and so is a collider that the capsule's axis
// already lies inside (it can walk out of it; nothing resolves that overlap).
//
// Limits: the sides of the capsule are swept as spheres spaced a quarter of the diameter
// apart along its axis, so a sharp edge pointing at the side may sink up to about 3% of the
// radius in before it stops the capsule. A mesh collider the capsule already touches hides
// its other triangles from that sweep (the mesh reports the touch first), which the skin
// normally prevents. Height and radius are in world units (the node's scale does not change
// them); the center is carried through the node's pose. Each move walks the loaded scenes
// for the colliders near its path (the physics world's queries cannot leave the controller's
// own colliders out), so its cost grows with the number of nodes: fine for the kit's few
// characters, not for hundreds of them.
class CharacterController : public Component {
 public:
  // The gap kept between the capsule and what it touches, in world units.
  static constexpr float kSkinWidth = 0.01f;

  float height() const { return height_; }
  // Taken as at least twice the radius when the capsule is built; a negative value is 0.
  void SetHeight(float height);
  float radius() const { return radius_; }
  // A negative value is 0.
  void SetRadius(float radius);
  const Vector3& center() const { return center_; }  // in the node's local space
  void SetCenter(const Vector3& center) { center_ = center; }
  // Layers the controller collides with (all by default).
  void SetCollisionMask(std::uint32_t mask) { mask_ = mask; }

  // Moves the node by `motion` (world units), stopping at and sliding along colliders.
  // Returns how far it moved. A motion that is not finite moves nothing.
  Vector3 Move(const Vector3& motion);
  // Whether the last Move() ended on ground (something under the capsule it could not
  // move into).
  bool isGrounded() const { return grounded_; }

 private:
  enum class Pass { Across, Vertical };
  struct Contact {
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // for the slide: flattened into the plane across up
  };
  struct Landing {
    float travel = 0.0f;
    bool hit = false;
    Vector3 point{0.0f};
  };

  void BuildCapsule();
  void GatherObstacles(const Vector3& motion);
  void CollectFrom(const Node& node, const Vector3& boxMin, const Vector3& boxMax);
  // The nearest contact of the spheres at `centres` (moved by offset) swept along `dir`.
  bool Sweep(const std::vector<Vector3>& centres, const Vector3& offset, const Vector3& dir, float maxDistance,
             Pass pass, Contact& contact) const;
  Vector3 Slide(Vector3 offset, const Vector3& motion) const;
  float Rise(const Vector3& offset, float distance) const;
  Landing Settle(const Vector3& offset, float distance) const;

  float height_ = 2.0f;
  float radius_ = 0.5f;
  Vector3 center_{0.0f, 1.0f, 0.0f};
  float stepOffset_ = 0.3f;
  std::uint32_t mask_ = 0xffffffffu;
  bool grounded_ = false;

  // The capsule of the move in progress: the world up, the sphere centres along the axis
  // (bottom first) and the colliders near its path.
  Vector3 up_{0.0f, 1.0f, 0.0f};
  float sweepRadius_ = 0.5f;
  std::vector<Vector3> centres_;
  std::vector<Vector3> bottom_;
  std::vector<Vector3> top_;
  std::vector<Collider*> obstacles_;
};

}  // namespace engine
