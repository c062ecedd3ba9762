/*
 * Sets up a scene around one hidden node that points back to it and parents every root.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Node>("<scene root>")) {
  root_->isSceneRoot_ = true;
  root_->scene_ = this;
}

Scene::~Scene() = default;

Node& Scene::CreateRoot(std::string name) { return root_->CreateChild(std::move(name)); }

}  // namespace engine
