#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  // An instance nobody else holds is kept for the next material(): a pooled object that gets
  // its look back on every reuse then makes its instance only once.
  if (ownsInstance_ && material_.use_count() == 1) spare_ = std::move(material_);
  material_ = std::move(material);
  ownsInstance_ = false;
}

void MeshRenderer::SetMaterial(const Material& material) {
  material_ = std::make_shared<Material>(material);
  ownsInstance_ = true;
}

Material& MeshRenderer::material() {
  if (!ownsInstance_) {
    std::shared_ptr<Material> instance = std::move(spare_);
    if (instance && instance.use_count() == 1) {
      *instance = material_ ? *material_ : Material();  // reuses the spare's storage
    } else {
      instance = std::make_shared<Material>(material_ ? *material_ : Material());
    }
    instance->AppendToName(" (Instance)");
    material_ = std::move(instance);
    ownsInstance_ = true;
  }
  return *material_;
}

}  // namespace engine
