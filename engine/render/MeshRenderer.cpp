#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsInstance_ = false;
}

void MeshRenderer::SetMaterial(const Material& material) {
  material_ = std::make_shared<Material>(material);
  ownsInstance_ = true;
}

Material& MeshRenderer::material() {
  if (!ownsInstance_) {
    auto instance = std::make_shared<Material>(material_ ? *material_ : Material());
    instance->SetName(instance->name() + " (Instance)");
    material_ = std::move(instance);
    ownsInstance_ = true;
  }
  return *material_;
}

}  // namespace engine
