#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {
// The name an instance made ready has room for: every material name of the scenes, and
// " (Instance)" after it.
constexpr std::size_t kInstanceNameRoom = 64;
}  // namespace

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

void MeshRenderer::PrepareInstance() {
  if (ownsInstance_ || (spare_ && spare_.use_count() == 1)) return;
  // A copy named as the instance will be, so that material() later copies into storage
  // that already fits.
  spare_ = std::make_shared<Material>(material_ ? *material_ : Material());
  spare_->AppendToName(" (Instance)");
  // A pooled object may be given a look with a longer name than the one it was parked with.
  spare_->ReserveName(kInstanceNameRoom);
}

Material& MeshRenderer::material() {
  if (!ownsInstance_) {
    std::shared_ptr<Material> instance = std::move(spare_);
    if (instance && instance.use_count() == 1) {
      // Copied straight in, without a temporary, so that the spare's name and floats keep
      // their storage.
      if (material_) {
        *instance = *material_;
      } else {
        *instance = Material();
      }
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
