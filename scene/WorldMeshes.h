#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"

// The models of the boiler scene, made in code: each is one mesh with its own normals,
// shared by every renderer that shows it (and so drawn in one batch).
namespace scene {

// A route's rail: a ring around the boiler's axis at the route's radius, in the xz plane.
std::shared_ptr<engine::Mesh> RailMesh(float radius);
// The brackets that hold a rail off the wall: short bars from the wall out to the rail at
// even angles around it.
std::shared_ptr<engine::Mesh> RailBracketsMesh(float wallRadius, float railRadius);
// A welding machine of unit size riding a rail: its case and gas bottle (drawn in its
// level's colour) and its torch (dark steel, pointing along local -x, at the wall).
std::shared_ptr<engine::Mesh> WelderCaseMesh();
std::shared_ptr<engine::Mesh> WelderTorchMesh();
// How wide a split's strokes are drawn: `scale` times their own width plus `margin` all
// along, tips included. The same seed draws the same path at every stroke, so a wide stroke
// behind a split shows as a rim round it and a thin one in front as its core.
struct CrackStroke {
  float scale = 1.0f;
  float margin = 0.0f;
};
// A jagged split in the steel, flat in the xy plane facing -z, about a unit across: a main
// zigzag that is widest in the middle with a branch or two off it. The seed picks the shape.
std::shared_ptr<engine::Mesh> CrackSplitMesh(std::uint32_t seed, CrackStroke stroke = {});
// A weld bead: a low, flattened drop, 0.08 across and 0.03 deep, at its size on the wall.
std::shared_ptr<engine::Mesh> WeldBeadMesh();

}  // namespace scene
