#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class Crack;

namespace scene {

// How a crack of each level looks, 1 to 5 (higher levels look as the fifth): its split
// opens wider and longer, and the dark core along the middle of it widens and blackens.
struct CrackLevelLook {
  float length;
  float width;
  float coreWidth;
};
inline constexpr int kCrackLookLevels = 5;
CrackLevelLook CrackLookOf(int level);

// On a crack's node: shows the crack's level on its looks whenever the crack comes into
// play (a crack takes its level as it is spawned, just before it is shown), and wipes the
// vertical split's core in with the split as a vertical crack opens upward.
class CrackLook : public engine::Component {
 public:
  engine::Ref<Crack> crack;
  // The horizontal and the vertical split, each with its dark core on a child.
  std::array<engine::Ref<engine::Node>, 2> splits;
  std::array<engine::Ref<engine::MeshRenderer>, 2> cores;
  // One core material a level.
  std::array<std::shared_ptr<engine::Material>, kCrackLookLevels> coreMaterials;

  // The size of a split at level 1, in the look's units.
  static constexpr float kLength = 0.9f;
  static constexpr float kWidth = 0.7f;
  // The wipe that shows a split (a unit mesh) whole: a vertical crack's, once it has opened.
  static constexpr float kWipedWhole = -0.55f;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  // A vertical crack still opening: only then does the core follow its split's wipe.
  bool opening_ = false;
};

}  // namespace scene
