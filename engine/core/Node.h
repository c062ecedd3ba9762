#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PoseWatcher.h"
#include "engine/math/Math.h"

namespace engine {

class Component;
class Scene;

namespace detail {
// Hands a freshly attached component to the engine's scheduler (creation order, the
// per-frame hooks it overrides, the lifecycle hooks).
void ComponentAdded(Component& component, int executionOrder, bool hasUpdate, bool hasLateUpdate);
}  // namespace detail

// A scene node: name, tag, layer, active flag, parent and ordered children, local pose,
// world pose derived on demand, and components. A node owns its children and components.
class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return *tag_; }
  void SetTag(const std::string& tag);
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // Active flags: the node's own flag, and whether it and every parent are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Hierarchy. A root node of a scene has no parent.
  Node* parent() const;
  Scene* scene() const;
  std::size_t childCount() const { return children_.size(); }
  Node& child(std::size_t index) const { return *children_[index]; }
  Node& CreateChild(std::string name);
  // Room for this many children, so that nodes moved in and out (pooled ones) do not make
  // the list grow in play.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  // The first child with that name, or a path of names separated by '/'.
  Node* Find(const std::string& path) const;
  // Moves this node under another parent (null: a root of the same scene). With
  // worldPositionStays the world pose is kept, otherwise the local pose is.
  void SetParent(Node* newParent, bool worldPositionStays = true);
  std::size_t siblingIndex() const;
  // Keeps this node's root when another scene is loaded.
  void DontDestroyOnLoad();

  // Local pose.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const;
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& degrees);

  // World pose.
  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees);
  Vector3 forward() const;
  Vector3 up() const;
  Vector3 right() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Counts every change of this node's world pose, for caches that follow nodes.
  std::uint64_t poseVersion() const;
  // Watchers hear when the world pose may have changed (see PoseWatcher). A watcher must
  // stop watching before it goes; a node forgets its watchers when it goes.
  void Watch(PoseWatcher& watcher);
  void Unwatch(PoseWatcher& watcher);
  // Changes whenever any node's layer changes.
  static std::uint64_t latestLayerStamp();

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  std::size_t componentCount() const { return components_.size(); }
  Component& component(std::size_t index) const { return *components_[index]; }

 // Defined where it is used; public only so that its store can be named there.
  struct KeptInverse;

 private:
  friend class Scene;
  friend class Engine;
  friend class ComponentScheduler;
  friend void Destroy(Object*);

  void MarkPoseDirty();
  void MarkPoseDirtyBelow();
  void MarkWorldStale();
  void RefreshActiveInSubtree();
  std::unique_ptr<Node> DetachChild(Node& child);
  void AttachChild(std::unique_ptr<Node> child);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  // The heap's smallest block holds three pointers: the lists of children and components
  // take their first block with room for three, so that a node's usual one to three cost
  // one allocation, not one for each growth.
  static constexpr std::size_t kFirstListRoom = 3;

  // A scene has thousands of nodes (the pools' stocks): the fields are packed, and the
  // tags, few and shared, are kept once each (a node points at its tag's copy).
  std::string name_;
  const std::string* tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool isSceneRoot_ = false;
  mutable bool worldDirty_ = true;
  // Whether rotation_ holds rotation(): kept only while the world matrix is fresh and dropped
  // with it, so a change anywhere up the chain drops it too. The parent of a node placed in
  // world space (a welder's holder) is asked every frame.
  mutable bool rotationKept_ = false;
  // Whether the node's kept-inverse slot (Node.cpp), while it still names this node, has the
  // inverses of the fresh world matrix and of rotation(); dropped with them. Placing a node
  // in world space under a parent that stays put (a welder under its holder, every frame)
  // inverts the parent's pose once, not once a move.
  mutable bool inverseMatrixKept_ = false;
  mutable bool inverseRotationKept_ = false;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  mutable Matrix4 world_{1.0f};
  mutable Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  KeptInverse& keptInverse() const;
  void ForgetKeptInverse();
  Quaternion inverseRotation() const;
  std::uint64_t ownPoseVersion_ = 0;
  PoseWatcher* watchers_ = nullptr;
};

}  // namespace engine

// The templates below need the complete Component.
#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  owned->node_ = this;
  if (components_.capacity() == 0) components_.reserve(kFirstListRoom);
  components_.push_back(std::move(owned));
  detail::ComponentAdded(ref, T::kExecutionOrder, detail::HasUpdate<T>(), detail::HasLateUpdate<T>());
  return ref;
}

template <class T>
T* Node::GetComponent() const {
  for (const auto& c : components_) {
    if (!c->IsAlive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent()) {
    if (auto* t = n->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!IsAlive() || (!includeInactive && !activeSelf_)) return;
  for (const auto& c : components_) {
    if (!c->IsAlive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  CollectInChildren(out, includeInactive);
  return out;
}

}  // namespace engine
