#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Shows a mesh with a material. The component's enabled flag is the renderer's: a
// disabled renderer is not drawn.
//
// Materials are shared until a renderer asks for its own: sharedMaterial() is the material
// in use, which SetSharedMaterial (or SetMaterial with a shared material) assigns as it is.
// material() gives this renderer's own instance, copied from the material in use on first
// access (named "<name> (Instance)"), so that changing it changes no other renderer and no
// asset; once made, the instance is the material in use until another is assigned.
class MeshRenderer : public Component {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  virtual void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  // Makes a copy of the given material this renderer's own instance.
  void SetMaterial(const Material& material);
  Material& material();
  bool hasMaterialInstance() const { return ownsInstance_; }
  // Makes now the instance that the next material() would make, and keeps it aside while
  // the shared material stays in use: a pooled object calls this as it is parked, so that
  // giving it its own look in play takes no allocation. Nothing is drawn or named
  // differently, and nothing is made when this renderer already owns an instance or keeps
  // one aside.
  void PrepareInstance();

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  std::shared_ptr<Material> spare_;  // a former instance, reused by the next material()
  bool ownsInstance_ = false;
};

}  // namespace engine
