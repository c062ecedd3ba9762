/*
 * Keeps a Bullet world in step with the node tree, at a fixed time step. FrameUpdate turns frame
 * time into calls of StepOnce, which brings static colliders, bodies and joints up to date in
 * Bullet, in that order, simulates, and writes the poses of awake dynamic bodies back to their
 * nodes. Moves, new shapes and changes of ownership are found by comparing pose versions, shape
 * keys and the body epoch with those of the last step. Bodies and joints register through Add and
 * Remove, but a constraint exists only while the bodies it ties are in the Bullet world.
 */
#include "engine/physics/dynamics/DynamicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/dynamics/detail/BodyState.h"
#include "engine/physics/dynamics/detail/BulletShapes.h"
#include "engine/physics/dynamics/Joint.h"
#include "engine/physics/dynamics/Rigidbody.h"

namespace engine {
namespace {

// Has all bits set. As every object is added with this mask, Bullet's group and mask test lets all
// pairs through, whatever their layers.
constexpr int kEveryGroup = -1;

// One bit per layer, so the layer must be 0 to 31: layer 3 gives 8. The shift is done unsigned
// because layer 31 lands on the sign bit of an int.
int GroupOf(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }

// The collider a body's shape is made from: the first active one on its node.
Collider* ShapeColliderOf(const Node& node) {
  // Component order decides: with several active colliders on the node, the later ones add nothing
  // to the body.
  for (std::size_t i = 0; i < node.componentCount(); ++i) {
    auto* collider = dynamic_cast<Collider*>(&node.component(i));
    if (collider && collider->IsAlive() && collider->isActiveAndEnabled()) return collider;
  }
  return nullptr;
}

// Whether an active body on the node or above it owns the node's colliders.
bool OwnedByBody(const Node& node) {
  // The walk starts at the node itself and passes over inactive bodies, so switching a body off
  // hands its colliders back to the static side.
  for (const Node* n = &node; n; n = n->parent()) {
    for (std::size_t i = 0; i < n->componentCount(); ++i) {
      auto* body = dynamic_cast<Rigidbody*>(&n->component(i));
      if (body && body->isActiveAndEnabled()) return true;
    }
  }
  return false;
}

// A root has depth 0 and its child 1; WriteBack sorts by this to write parents before children.
int DepthOf(const Node& node) {
  int depth = 0;
  for (const Node* n = node.parent(); n; n = n->parent()) ++depth;
  return depth;
}

}  // namespace

// A static collider as the Bullet world holds it, keyed by the collider's liveness block
// (held here, so that its address cannot come back as another collider's).
struct StaticColliderMirror {
  std::shared_ptr<Liveness> life;
  std::uint64_t seen = 0;     // the sweep that last found the collider active
  std::uint64_t version = 0;  // the node's pose version the mirror stands at
  // The bodyEpoch at which `owned` was worked out; a different one means that bodies came or went
  // and the answer may be stale.
  std::uint64_t ownerEpoch = 0;
  bool owned = false;         // a body owns the collider: nothing to mirror
  bool hasKey = false;        // `key` is what the mirror (or its lack of a shape) was made from
  int layer = 0;
  ShapeKey key;
  BulletShape shape;
  std::unique_ptr<btCollisionObject> object;  // none while not mirrored
};

// A joint's entry outlives its constraint: the constraint is dropped and made again as bodies
// leave and enter, while the entry stays until the joint is removed. `a` and `b` mean something
// only while there is a constraint.
struct JointConstraint {
  Joint* joint = nullptr;
  std::unique_ptr<btPoint2PointConstraint> constraint;
  const Rigidbody* a = nullptr;
  const Rigidbody* b = nullptr;
  bool warnedSelf = false;
};

// Member order matters. The Bullet world points to the configuration, dispatcher, broadphase and
// solver, so it is declared after them and destroyed before them. The joints and statics below it
// go earlier still, which is why ~DynamicsWorld takes their objects out of the world first.
struct DynamicsWorldState {
  explicit DynamicsWorldState(PhysicsWorld& physics) : colliders(physics) {}

  PhysicsWorld& colliders;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<Rigidbody*> bodies;  // registered (active) bodies, in the order they came
  std::vector<JointConstraint> joints;  // registered (active) joints
  std::unordered_map<const Liveness*, StaticColliderMirror> statics;
  std::uint64_t sweep = 0;
  std::uint64_t bodyEpoch = 1;  // changes whenever a body comes or goes
  bool wake = false;            // a static collider changed: sleeping bodies look again

  struct Write {
    int depth;
    Node* node;
    Vector3 position;
    Quaternion rotation;
  };
  // Filled anew by WriteBack at each step; kept here so that its storage is reused.
  std::vector<Write> writes;
};

DynamicsWorld& DynamicsWorld::Current() { return Engine::Current().Service<DynamicsWorld>(); }

DynamicsWorld::DynamicsWorld(Engine& engine)
    : engine_(engine), state_(std::make_unique<DynamicsWorldState>(engine.Service<PhysicsWorld>())) {
  state_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

// Constraints go first because they refer to the bodies. The btRigidBody objects belong to the
// Rigidbody states and may outlive this world, so they are only taken out and unlinked; clearing
// the back pointers makes a later Remove on this world's joints and bodies unnecessary.
DynamicsWorld::~DynamicsWorld() {
  btDiscreteDynamicsWorld& world = state_->world;
  for (JointConstraint& entry : state_->joints) {
    if (entry.constraint) world.removeConstraint(entry.constraint.get());
    entry.joint->world_ = nullptr;
  }
  for (Rigidbody* body : state_->bodies) {
    RigidbodyState& s = *body->state_;
    if (s.inBullet) world.removeRigidBody(s.body.get());
    s.inBullet = false;
    s.world = nullptr;
  }
  for (auto& [life, mirror] : state_->statics) {
    if (mirror.object) world.removeCollisionObject(mirror.object.get());
  }
  engine_.RemoveFrameService(this);
}

Vector3 DynamicsWorld::gravity() const { return FromBullet(state_->world.getGravity()); }

void DynamicsWorld::SetGravity(const Vector3& gravity) {
  state_->world.setGravity(ToBullet(gravity));
  for (Rigidbody* body : state_->bodies) {
    if (body->state_->inBullet) body->state_->body->activate(true);
  }
}

// Time left over is carried to the next frame: with a step of 0.02, a frame of 0.05 runs two steps
// and leaves 0.01 pending. Negative frame times count as 0.
void DynamicsWorld::FrameUpdate() {
  const double fixed = engine_.options().fixedDeltaTime;
  // Written as a negation so that NaN is turned away as well as zero and negative steps.
  if (!(fixed > 0.0)) return;
  pending_ += std::max(0.0, static_cast<double>(engine_.frameTime().deltaTime));
  // Frame times come as floats: a frame of one step may fall a rounding short of it.
  const double slack = fixed * 1e-4;
  // The slack may leave pending_ a hair below zero after a step, which the next frame's time makes
  // up for.
  int steps = 0;
  while (pending_ + slack >= fixed && steps < kMaxStepsPerFrame) {
    StepOnce(static_cast<float>(fixed));
    pending_ -= fixed;
    ++steps;
  }
  if (pending_ + slack >= fixed) pending_ = 0.0;  // a frame too long: the rest is dropped
}

// The order of the syncs matters: SyncJoints needs the bodies to be in Bullet at their current
// poses, which SyncBodies sees to. WriteBack then records the pose versions it causes, so that the
// next step does not take them for moves from outside.
void DynamicsWorld::StepOnce(float seconds) {
  if (!(seconds > 0.0f)) return;
  SyncStatics();
  SyncBodies();
  SyncJoints();
  // No sub-steps: one step of exactly `seconds`.
  state_->world.stepSimulation(seconds, 0);
  WriteBack();
}

// Bodies

void DynamicsWorld::Add(Rigidbody& body) {
  RigidbodyState& s = *body.state_;
  if (s.world == this) return;
  s.world = this;
  state_->bodies.push_back(&body);
  // Makes SyncStatics look at ownership again, so that the colliders this body now owns lose their
  // static mirrors.
  ++state_->bodyEpoch;
  // Tried at once but silently: the body may still lack its collider here. If it is still left out
  // at the next step, SyncBodies gives the warning.
  Refit(body, false);
}

void DynamicsWorld::Remove(Rigidbody& body) {
  RigidbodyState& s = *body.state_;
  if (s.world != this) return;
  TakeOut(body);
  std::erase(state_->bodies, &body);
  ++state_->bodyEpoch;
  s.world = nullptr;
  s.leftOutBecause = nullptr;
}

// Joints are detached before the body goes, since their constraints refer to it. The btRigidBody
// and its shape are kept for a later entry.
void DynamicsWorld::TakeOut(Rigidbody& body) {
  RigidbodyState& s = *body.state_;
  if (!s.inBullet) return;
  DetachJoints(body);
  state_->world.removeRigidBody(s.body.get());
  s.inBullet = false;
}

// Reasons are compared by pointer, so callers must pass the same static string each time. A body
// thus warns once per reason, and again only after it has entered the world, been removed or been
// left out for another reason.
void DynamicsWorld::LeaveOut(Rigidbody& body, const char* reason, bool mayWarn) {
  TakeOut(body);
  RigidbodyState& s = *body.state_;
  if (!mayWarn || s.leftOutBecause == reason) return;
  s.leftOutBecause = reason;
  std::string text = "Rigidbody on '";
  text += body.node().name();
  text += "' is left out of the dynamics world: ";
  text += reason;
  Log::Warning(text);
}

// Compares what the body should be in Bullet with what was last put there, and returns early when
// nothing differs, as it runs for each body at each step. Otherwise the body is taken out, changed
// and added again, because Bullet sorts objects by group and kind when they are added.
void DynamicsWorld::Refit(Rigidbody& body, bool mayWarn) {
  static const char* const kNoCollider = "there is no active collider on its node";
  static const char* const kMeshMoves = "a mesh collider can only be kinematic";
  static const char* const kNoShape = "its collider has no shape (no triangle of any area)";
  RigidbodyState& s = *body.state_;
  Node& node = body.node();
  Collider* collider = ShapeColliderOf(node);
  if (!collider) return LeaveOut(body, kNoCollider, mayWarn);
  ShapeKey key = KeyOf(*collider, WorldAxisScale(node));
  if (key.kind == ShapeKey::Kind::Mesh && !body.kinematic_) return LeaveOut(body, kMeshMoves, mayWarn);
  const bool reshape = !s.body || !SameShape(key, s.key);
  BulletShape shape;
  // The new shape is made before the body is touched, so a failure here leaves the old shape and
  // key as they were.
  if (reshape) {
    shape = MakeShape(key);
    if (!shape.shape) return LeaveOut(body, kNoShape, mayWarn);
  }
  const bool kinematic = body.kinematic_;
  const bool trigger = collider->isTrigger();
  const int layer = node.layer();
  const bool entering = !s.inBullet;
  const bool switched = !entering && s.kinematicInBullet != kinematic;
  if (!entering && !reshape && !switched && trigger == s.triggerInBullet && layer == s.layerInBullet) return;

  btDiscreteDynamicsWorld& world = state_->world;
  // A joint's pivots are taken again after a switch (and only one with a dynamic body
  // holds); other changes keep the joints as they are, the body leaving for an instant.
  if (switched) DetachJoints(body);
  if (!entering) world.removeRigidBody(s.body.get());
  s.inBullet = false;
  if (reshape) {
    // The body must point at the new shape before the assignment below releases the old one.
    if (s.body) s.body->setCollisionShape(shape.shape.get());
    s.shape = std::move(shape);
    s.key = std::move(key);
  }
  if (!s.body) {
    // There is no motion state: poses go in through setWorldTransform and come out in WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, s.shape.shape.get());
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setDamping(body.linearDamping_, body.angularDamping_);
    s.body->setSleepingThresholds(body.sleepLinear_, body.sleepAngular_);
  }
  btRigidBody& rb = *s.body;
  // The static flag is cleared too, because Bullet sets it on a body whose mass is zero, as a
  // kinematic one's is.
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                         btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb.setCollisionFlags(flags);
  // Every entry starts from the node's pose: the node is where the body was written to, or
  // where the game put it since.
  const btTransform frame = ShapeFrame(node, s.shape.offset);
  rb.setWorldTransform(frame);
  // With both transforms equal, Bullet sees no movement between them and derives no velocity from
  // the jump.
  rb.setInterpolationWorldTransform(frame);
  // A body that only changed its shape, layer or trigger flag keeps its velocity; one that enters
  // or switches kind starts at rest or with the velocity asked for beforehand. A kinematic body
  // drops that request.
  if (entering || switched) {
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    rb.setLinearVelocity(zero);
    rb.setAngularVelocity(zero);
    rb.setInterpolationLinearVelocity(zero);
    rb.setInterpolationAngularVelocity(zero);
    rb.clearForces();
    if (s.pendingVelocity && !kinematic) rb.setLinearVelocity(ToBullet(*s.pendingVelocity));
    s.pendingVelocity.reset();
  }
  s.kinematicInBullet = kinematic;
  s.triggerInBullet = trigger;
  s.layerInBullet = layer;
  // Needs kinematicInBullet and the new shape to be set already, since both decide the mass and
  // inertia.
  ApplyMass(body);
  if (kinematic) {
    // A kinematic body is moved by its node, so it must not fall asleep and miss a move.
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0.0f);
  }
  world.addRigidBody(&rb, GroupOf(layer), kEveryGroup);
  s.inBullet = true;
  // Comes after addRigidBody, which may give the body the world's gravity itself.
  ApplyGravityFlag(body);
  s.seenVersion = node.poseVersion();
  s.leftOutBecause = nullptr;
}

// Goes by the kind the body has in Bullet, not by the flag on the Rigidbody, which takes effect at
// the next Refit. Inertia depends on the shape as well as the mass, so a reshape ends up here too.
// Before there is a btRigidBody there is nothing to do: Refit reads the mass when it makes one.
void DynamicsWorld::ApplyMass(Rigidbody& body) {
  RigidbodyState& s = *body.state_;
  if (!s.body) return;
  btRigidBody& rb = *s.body;
  if (s.kinematicInBullet) {
    rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
  } else {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    s.shape.shape->calculateLocalInertia(body.mass_, inertia);
    rb.setMassProps(body.mass_, inertia);
    if (s.inBullet) rb.activate(true);
  }
  rb.updateInertiaTensor();
}

void DynamicsWorld::ApplyGravityFlag(Rigidbody& body) {
  RigidbodyState& s = *body.state_;
  if (!s.body) return;
  btRigidBody& rb = *s.body;
  if (body.useGravity_) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(state_->world.getGravity());
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }
  if (s.inBullet && !s.kinematicInBullet) rb.activate(true);
}

void DynamicsWorld::SyncBodies() {
  for (Rigidbody* body : state_->bodies) {
    Refit(*body, true);
    RigidbodyState& s = *body->state_;
    // A body left out keeps its pending impulse until it gets in.
    if (!s.inBullet) continue;
    btRigidBody& rb = *s.body;
    const std::uint64_t version = body->node().poseVersion();
    // WriteBack records the versions of its own writes, so a difference here means that something
    // else moved the node, or a node above it. A dynamic body is then placed there and keeps its
    // velocity.
    if (version != s.seenVersion) {
      s.seenVersion = version;
      const btTransform frame = ShapeFrame(body->node(), s.shape.offset);
      rb.setWorldTransform(frame);
      // A kinematic body keeps its last pose as the one it moved from, so Bullet gives it
      // the velocity of the move and it pushes what is in its way.
      if (!s.kinematicInBullet) {
        rb.setInterpolationWorldTransform(frame);
        rb.activate(true);
      }
    }
    // Divided by the mass, the impulse adds to the velocity: 6 on a mass of 2 adds 3. For a
    // kinematic body it is dropped below.
    if (!s.kinematicInBullet && s.pendingImpulse != Vector3(0.0f)) {
      rb.applyCentralImpulse(ToBullet(s.pendingImpulse));
      rb.activate(true);
    }
    s.pendingImpulse = Vector3(0.0f);
  }
}

void DynamicsWorld::WriteBack() {
  auto& writes = state_->writes;
  writes.clear();
  for (Rigidbody* body : state_->bodies) {
    RigidbodyState& s = *body->state_;
    // Sleeping bodies have not moved, and kinematic ones follow their nodes, so neither is
    // written.
    if (!s.inBullet || s.kinematicInBullet || !s.body->isActive()) continue;
    const btTransform& t = s.body->getWorldTransform();
    const Quaternion rotation = FromBullet(t.getRotation());
    // Bullet's origin is the shape's centre, so the offset, turned by the body's rotation, is
    // taken off to get the node's position: unrotated, with offset (0, 1, 0), an origin at height
    // 1.5 puts the node at 0.5.
    writes.push_back({DepthOf(body->node()), &body->node(), FromBullet(t.getOrigin()) - rotation * s.shape.offset,
                      rotation});
  }
  // Parents first: writing a parent moves its children, which are then written themselves.
  std::stable_sort(writes.begin(), writes.end(), [](const auto& x, const auto& y) { return x.depth < y.depth; });
  for (const auto& w : writes) {
    w.node->SetPosition(w.position);
    w.node->SetRotation(w.rotation);
  }
  // Kinematic bodies are left out on purpose: one carried along by a dynamic parent must be seen
  // as moved at the next step.
  for (Rigidbody* body : state_->bodies) {
    RigidbodyState& s = *body->state_;
    if (s.inBullet && !s.kinematicInBullet) s.seenVersion = body->node().poseVersion();
  }
}

// Static colliders

void DynamicsWorld::DropMirror(StaticColliderMirror& mirror) {
  // Cleared even without an object, so that a collider that was owned or a trigger is built afresh
  // once it counts as static again.
  mirror.hasKey = false;
  if (!mirror.object) return;
  // The world lets go of the object before it is destroyed, and the object goes before the shape
  // it points to.
  state_->world.removeCollisionObject(mirror.object.get());
  mirror.object.reset();
  mirror.shape = BulletShape{};
  // Bodies asleep on this collider would otherwise hang in the air where it was.
  state_->wake = true;
}

// Marks and sweeps: each collider found now gets this sweep's number, and mirrors left with an
// older one are dropped at the end. Shape keys are made anew at each step, which is how a changed
// collider is noticed without telling this class.
void DynamicsWorld::SyncStatics() {
  DynamicsWorldState& st = *state_;
  const std::uint64_t sweep = ++st.sweep;
  for (std::size_t i = 0; i < st.colliders.colliderCount(); ++i) {
    Collider& collider = st.colliders.collider(i);
    const auto [it, fresh] = st.statics.try_emplace(collider.LifeBlock().get());
    StaticColliderMirror& m = it->second;
    if (fresh) m.life = collider.LifeBlock();
    m.seen = sweep;
    const Node& node = collider.node();
    const std::uint64_t version = node.poseVersion();
    const bool moved = fresh || version != m.version;
    m.version = version;
    // A reparenting moves the node, so ownership is looked at again after any move.
    if (moved || m.ownerEpoch != st.bodyEpoch) {
      // This walks up the whole chain of parents, hence the test that skips it when nothing
      // relevant changed.
      m.owned = OwnedByBody(node);
      m.ownerEpoch = st.bodyEpoch;
    }
    if (m.owned || collider.isTrigger()) {
      DropMirror(m);
      continue;
    }
    ShapeKey key = KeyOf(collider, (moved || !m.hasKey) ? WorldAxisScale(node) : m.key.scale);
    if (!m.hasKey || !SameShape(key, m.key)) {
      DropMirror(m);
      m.shape = MakeShape(key);
      m.key = std::move(key);
      m.hasKey = true;
      // The key stays recorded although there is no shape, so a collider without one is not built
      // again at each step, only when its key changes.
      if (!m.shape.shape) continue;
      m.object = std::make_unique<btCollisionObject>();
      m.object->setCollisionShape(m.shape.shape.get());
      m.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      m.object->setWorldTransform(ShapeFrame(node, m.shape.offset));
      m.layer = node.layer();
      st.world.addCollisionObject(m.object.get(), GroupOf(m.layer), kEveryGroup);
      st.wake = true;
      continue;
    }
    if (!m.object) continue;
    if (moved) {
      m.object->setWorldTransform(ShapeFrame(node, m.shape.offset));
      st.world.updateSingleAabb(m.object.get());
      st.wake = true;
    }
    if (node.layer() != m.layer) {
      m.layer = node.layer();
      // Written in place, without adding the object again: with every mask letting all groups
      // through, no pair starts or stops colliding because of it.
      m.object->getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(m.layer);
    }
  }
  for (auto it = st.statics.begin(); it != st.statics.end();) {
    if (it->second.seen == sweep) {
      ++it;
      continue;
    }
    // Must come before the erase, which would destroy the object while the world still held it.
    DropMirror(it->second);
    it = st.statics.erase(it);
  }
  if (!st.wake) return;
  st.wake = false;
  for (Rigidbody* body : st.bodies) {
    const RigidbodyState& s = *body->state_;
    if (s.inBullet && !s.kinematicInBullet) s.body->activate(true);
  }
}

// Joints

void DynamicsWorld::Add(Joint& joint) {
  // Only registers the joint; SyncJoints makes the constraint once the bodies are in the world, so
  // joints and bodies may be added in either order.
  if (joint.world_ == this) return;
  joint.world_ = this;
  JointConstraint entry;
  entry.joint = &joint;
  state_->joints.push_back(std::move(entry));
}

void DynamicsWorld::Remove(Joint& joint) {
  if (joint.world_ != this) return;
  auto& joints = state_->joints;
  const auto it = std::find_if(joints.begin(), joints.end(), [&](const JointConstraint& e) { return e.joint == &joint; });
  if (it != joints.end()) {
    if (it->constraint) state_->world.removeConstraint(it->constraint.get());
    joints.erase(it);
  }
  joint.world_ = nullptr;
}

// Drops the constraint but keeps the entry, so the next SyncJoints builds it again from the
// joint's new values.
void DynamicsWorld::JointChanged(Joint& joint) {
  for (JointConstraint& e : state_->joints) {
    if (e.joint != &joint || !e.constraint) continue;
    state_->world.removeConstraint(e.constraint.get());
    e.constraint.reset();
  }
}

// The entries stay registered, so the joints come back with fresh pivots when the body is in the
// world again.
void DynamicsWorld::DetachJoints(const Rigidbody& body) {
  for (JointConstraint& e : state_->joints) {
    if (!e.constraint || (e.a != &body && e.b != &body)) continue;
    state_->world.removeConstraint(e.constraint.get());
    e.constraint.reset();
    e.a = e.b = nullptr;
  }
}

// Makes the missing constraints only; a joint whose bodies are not ready is passed over and tried
// again at the next step.
void DynamicsWorld::SyncJoints() {
  const auto holds = [this](const Rigidbody* body) {
    return body && body->state_->world == this && body->state_->inBullet;
  };
  for (JointConstraint& e : state_->joints) {
    if (e.constraint) continue;
    Joint& joint = *e.joint;
    Rigidbody* a = joint.node().GetComponent<Rigidbody>();
    if (!holds(a)) continue;
    Rigidbody* b = nullptr;
    // A joint with a connection set waits until that body is in this world; only one with none set
    // is pinned to a fixed point in space.
    if (joint.connected_.Unchecked()) {
      b = joint.connected_.get();
      if (!holds(b)) continue;
      if (b == a) {
        if (!e.warnedSelf) {
          std::string text = "Joint on '";
          text += joint.node().name();
          text += "' is connected to its own body; it does nothing";
          Log::Warning(text);
          e.warnedSelf = true;
        }
        continue;
      }
    }
    // Two kinematic bodies, or one pinned to the world, leave nothing for the solver to move.
    if (a->state_->kinematicInBullet && (!b || b->state_->kinematicInBullet)) continue;
    btRigidBody& bodyA = *a->state_->body;
    // Both pivots are the same world point seen from each body, so the joint starts without a
    // pull. With unrotated bodies at heights 2 and 5 and the anchor at 3, they lie 1 above the
    // first and 2 below the second.
    const btVector3 anchor = ToBullet(joint.node().TransformPoint(joint.anchor_));
    const btVector3 pivotA = bodyA.getWorldTransform().inverse() * anchor;
    if (b) {
      btRigidBody& bodyB = *b->state_->body;
      const btVector3 pivotB = bodyB.getWorldTransform().inverse() * anchor;
      e.constraint = std::make_unique<btPoint2PointConstraint>(bodyA, bodyB, pivotA, pivotB);
    } else {
      e.constraint = std::make_unique<btPoint2PointConstraint>(bodyA, pivotA);
    }
    // The `true` turns off collisions between the two linked bodies, which often overlap near the
    // anchor.
    state_->world.addConstraint(e.constraint.get(), true);
    // Remembered so that DetachJoints can find the constraint from either body.
    e.a = a;
    e.b = b;
  }
}

}  // namespace engine
