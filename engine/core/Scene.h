#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

// A loaded scene: a name and its root nodes (kept as the children of a hidden root).
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();

  const std::string& name() const { return name_; }
  Node& CreateRoot(std::string name);
  std::size_t rootCount() const { return root_->childCount(); }
  Node& root(std::size_t index) const { return root_->child(index); }
  // The hidden node that holds the roots; not part of any look-up.
  Node& hiddenRoot() const { return *root_; }

 private:
  std::string name_;
  std::unique_ptr<Node> root_;
};

// Builds a scene's nodes and components; the engine runs the hooks afterwards.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
