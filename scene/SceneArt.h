#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// The looks and sounds of the boiler scene, made in code once per process.
namespace scene {

struct SceneArt {
  std::vector<std::shared_ptr<engine::Material>> crackMaterials;
  // The dark cores of the cracks, one a crack level from 1 to 5 (CrackLook), darker each.
  std::vector<std::shared_ptr<engine::Material>> crackCoreMaterials;
  // The glowing rim round a crack, as a fresh crack shows it and as one about to close
  // (CrackLook blends each crack's own copy between the two by its hit points).
  std::shared_ptr<engine::Material> crackRimOpen;
  std::shared_ptr<engine::Material> crackRimClosing;
  std::shared_ptr<engine::Material> crackVerticalMaterial;
  std::shared_ptr<engine::Material> weldHotMaterial;
  std::shared_ptr<engine::Material> weldCoolMaterial;
  std::shared_ptr<engine::Material> boilerMaterial;
  std::shared_ptr<engine::Material> waterMaterial;
  // One colour a merge level, 1 to 5.
  std::vector<std::shared_ptr<engine::Material>> welderMaterials;
  // The tank's wall, and the water whose blend shape 0 raises it from the floor to the brim;
  // shapes 1 and 2 are a swell over its surface, which WaterSurface turns round.
  std::shared_ptr<engine::Mesh> boilerMesh;
  std::shared_ptr<engine::Mesh> waterMesh;
  // The world's models (see WorldMeshes): the routes' rails and their brackets, a welder's
  // case and torch, a few shapes of crack (each its split, the rim behind it and the core
  // in front), a weld bead.
  std::shared_ptr<engine::Mesh> railMesh;
  std::shared_ptr<engine::Mesh> railBracketsMesh;
  std::shared_ptr<engine::Mesh> welderCaseMesh;
  std::shared_ptr<engine::Mesh> welderTorchMesh;
  struct CrackShape {
    std::shared_ptr<engine::Mesh> split;
    std::shared_ptr<engine::Mesh> rim;
    std::shared_ptr<engine::Mesh> core;
  };
  std::vector<CrackShape> crackShapes;
  std::shared_ptr<engine::Mesh> weldBeadMesh;
  std::shared_ptr<engine::Material> railMaterial;
  std::shared_ptr<engine::Material> torchMaterial;
  // The boiler room round the tank (Backdrop): each of its models with its material.
  struct Prop {
    std::string name;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
  };
  std::vector<Prop> room;
  // One clip per sound, named after the sound.
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
};

std::shared_ptr<const SceneArt> MakeSceneArt();

}  // namespace scene
