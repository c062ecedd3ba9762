#include "engine/core/Node.h"

#include <algorithm>
#include <array>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

// Every tag given to a node, each kept once for the life of the process.
const std::string* KeptTag(const std::string& tag) {
  // Never deleted, and a set does not move its elements, so the returned pointer stays valid even
  // in destructors that run at exit. A tag already present gives its existing copy.
  static auto* const tags = new std::set<std::string, std::less<>>();
  return &*tags->insert(tag).first;
}

const std::string* Untagged() {
  static const std::string* const untagged = KeptTag("Untagged");
  return untagged;
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)), tag_(Untagged()) {}

void Node::SetTag(const std::string& tag) { tag_ = KeptTag(tag); }

Node::~Node() {
  // Children first, then components, so a component outlives the nodes below it.
  children_.clear();
  components_.clear();
  ForgetKeptInverse();
}

namespace {
// Counts layer changes of every node, for caches sorted by layer.
std::uint64_t g_layerStamp = 0;
}  // namespace

void Node::SetLayer(int layer) {
  // A layer of 40 becomes 31 and -1 becomes 0. The comparison uses the clamped value, so setting
  // 40 on a node at 31 leaves the stamp alone.
  const int clamped = std::clamp(layer, 0, 31);
  if (clamped == layer_) return;
  layer_ = clamped;
  ++g_layerStamp;
}

std::uint64_t Node::latestLayerStamp() { return g_layerStamp; }

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->activeSelf_) return false;
  }
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInSubtree();
}

void Node::RefreshActiveInSubtree() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  // Indices, because an enable or disable hook may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) engine->scheduler().Refresh(*components_[i]);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInSubtree();
}

Node* Node::parent() const { return (parent_ && !parent_->isSceneRoot_) ? parent_ : nullptr; }

Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->scene_;
}

Node& Node::CreateChild(std::string name) {
  auto child = std::make_unique<Node>(std::move(name));
  Node& ref = *child;
  if (!IsAlive()) child->MarkDead();  // made under a node that is being destroyed
  AttachChild(std::move(child));
  return ref;
}

Node* Node::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& c : children_) {
    if (!c->IsAlive() || c->name_ != head) continue;
    if (slash == std::string::npos) return c.get();
    // For the path a/b the head is a and the rest is b. When a matching child lacks the rest, the
    // loop goes on to the next sibling of the same name.
    if (Node* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// The caller takes ownership and must keep the result, or the subtree is destroyed. Null when the
// node is not a child of this one.
std::unique_ptr<Node> Node::DetachChild(Node& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void Node::AttachChild(std::unique_ptr<Node> child) {
  child->parent_ = this;
  // The world pose depends on the new parent, so it is stale even though the local pose is
  // unchanged.
  child->MarkPoseDirty();
  if (children_.capacity() == 0) children_.reserve(kFirstListRoom);
  children_.push_back(std::move(child));
}

std::size_t Node::siblingIndex() const {
  if (!parent_) return 0;
  const auto& list = parent_->children_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (!parent_) return;  // a scene's hidden root
  Node* target = newParent;
  if (!target) {
    target = parent_;
    while (target->parent_) target = target->parent_;
  }
  // The walk starts at the target itself, so this also refuses to make a node its own parent. Such
  // a move would close a loop that walks up parent_ could never leave.
  for (const Node* n = target; n; n = n->parent_) {
    if (n == this) {
      Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant '" + target->name_ + "'");
      return;
    }
  }
  if (target == parent_) return;
  if (!target->IsAlive()) {
    Log::Error("SetParent: '" + target->name_ + "' is destroyed; '" + name_ + "' stays where it is");
    return;
  }
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  std::unique_ptr<Node> self = parent_->DetachChild(*this);
  target->AttachChild(std::move(self));
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // parent_ is the new parent by now. A world scale of 6 under a parent scale of 2 gives a local
    // 3; a parent scale of 0 gives 0 instead of a division by zero.
    const Vector3 parentScale = parent_->lossyScale();
    SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                   parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f});
  }
  // The new ancestors may be inactive where the old ones were active, or the reverse.
  RefreshActiveInSubtree();
}

void Node::DontDestroyOnLoad() {
  Node* root = this;
  while (root->parent_ && !root->parent_->isSceneRoot_) root = root->parent_;
  if (!root->parent_) return;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  Node& persistentRoot = engine->scenes().persistentScene().hiddenRoot();
  if (root->parent_ == &persistentRoot) return;
  std::unique_ptr<Node> owned = root->parent_->DetachChild(*root);
  persistentRoot.AttachChild(std::move(owned));
}

Vector3 Node::localEulerAngles() const { return math::ToEuler(localRotation_); }

void Node::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkPoseDirty();
}

void Node::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkPoseDirty();
}

void Node::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkPoseDirty();
}

void Node::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::FromEuler(degrees)); }

namespace {
// One counter for every node, so that a stamp is never reused: a node's pose version is
// the newest stamp on its parent chain and grows with every change, reparenting included.
std::uint64_t g_poseStamp = 0;
}  // namespace

void Node::MarkPoseDirty() {
  // Stamped even when the matrix is already stale, so poseVersion() grows with each call although
  // MarkPoseDirtyBelow then returns early.
  ownPoseVersion_ = ++g_poseStamp;
  MarkPoseDirtyBelow();
}

// A node whose world matrix is stale has every node below it stale too (working out a
// child's matrix works out its parent's), and its watchers have heard already.
void Node::MarkPoseDirtyBelow() {
  if (worldDirty_) return;
  MarkWorldStale();
  for (auto& c : children_) c->MarkPoseDirtyBelow();
}

void Node::MarkWorldStale() {
  worldDirty_ = true;
  rotationKept_ = false;
  inverseMatrixKept_ = false;
  inverseRotationKept_ = false;
  for (PoseWatcher* w = watchers_; w; w = w->nextWatcher_) w->WorldPoseStale();
}

void Node::Watch(PoseWatcher& watcher) {
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
}

void Node::Unwatch(PoseWatcher& watcher) {
  for (PoseWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
    if (*link == &watcher) {
      *link = watcher.nextWatcher_;
      watcher.nextWatcher_ = nullptr;
      return;
    }
  }
}


// An own stamp of 5 under a parent at 9 and a grandparent at 2 gives 9. Ancestors' changes are
// found by this walk, so they need not be stamped on the nodes below.
std::uint64_t Node::poseVersion() const {
  std::uint64_t v = 0;
  for (const Node* n = this; n; n = n->parent_) v = std::max(v, n->ownPoseVersion_);
  return v;
}

const Matrix4& Node::localToWorldMatrix() const {
  if (worldDirty_) {
    // Scale applies first, then rotation, then translation. With a local x of 1 under an unrotated
    // parent at x 10 with scale 2, the world x is 10 + 2 * 1 = 12.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

// The inverse poses of the nodes asked for them, in a table of slots chosen by the node's
// address: a node pays nothing for the inverses it is never asked for, asking allocates
// nothing, and a node finds its slot again while no other node has taken it.
struct Node::KeptInverse {
  const Node* owner = nullptr;
  Matrix4 worldToLocal{1.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

namespace {
constexpr unsigned kKeptInverseBits = 9;
std::array<Node::KeptInverse, std::size_t{1} << kKeptInverseBits> g_keptInverses;

std::size_t KeptInverseSlot(const Node* node) {
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
  return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - kKeptInverseBits));
}
}  // namespace

// A node made later at the same address must not take this one's inverses for its own.
void Node::ForgetKeptInverse() {
  KeptInverse& mine = g_keptInverses[KeptInverseSlot(this)];
  if (mine.owner == this) mine.owner = nullptr;
}

Node::KeptInverse& Node::keptInverse() const {
  KeptInverse& slot = g_keptInverses[KeptInverseSlot(this)];
  if (slot.owner == this) return slot;
  slot.owner = this;
  inverseMatrixKept_ = false;
  inverseRotationKept_ = false;
  return slot;
}

Matrix4 Node::worldToLocalMatrix() const {
  const Matrix4& world = localToWorldMatrix();
  KeptInverse& kept = keptInverse();
  if (!inverseMatrixKept_) {
    kept.worldToLocal = glm::inverse(world);
    inverseMatrixKept_ = true;
  }
  return kept.worldToLocal;
}

Quaternion Node::inverseRotation() const {
  const Quaternion q = rotation();
  KeptInverse& kept = keptInverse();
  if (!inverseRotationKept_) {
    kept.rotation = glm::inverse(q);
    inverseRotationKept_ = rotationKept_;
  }
  return kept.rotation;
}

Vector3 Node::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Node::rotation() const {
  if (rotationKept_) return rotation_;
  Quaternion q = localRotation_;
  for (const Node* n = parent_; n; n = n->parent_) q = n->localRotation_ * q;
  rotation_ = q;
  rotationKept_ = !worldDirty_;
  return q;
}

Vector3 Node::eulerAngles() const { return math::ToEuler(rotation()); }

// Multiplies axis by axis and ignores the rotations in between, so it is approximate when a
// rotated node sits under an uneven scale.
Vector3 Node::lossyScale() const {
  Vector3 s = localScale_;
  for (const Node* n = parent_; n; n = n->parent_) s *= n->localScale_;
  return s;
}

void Node::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Node::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? parent_->inverseRotation() * q : q);
}

void Node::SetEulerAngles(const Vector3& degrees) { SetRotation(math::FromEuler(degrees)); }

Vector3 Node::forward() const { return rotation() * math::kForward; }
Vector3 Node::up() const { return rotation() * math::kUp; }
Vector3 Node::right() const { return rotation() * math::kRight; }

Vector3 Node::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Node::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

}  // namespace engine
