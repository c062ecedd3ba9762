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
// opens wider and longer, and the dark core along the middle of it blackens.
struct CrackLevelLook {
  float length;
  float width;
};
inline constexpr int kCrackLookLevels = 5;
CrackLevelLook CrackLookOf(int level);

// How much of a crack's look its hit points keep open, from 1 (untouched) down to 0 (about
// to die): the split narrows across and shortens a little, and its rim cools.
struct CrackClosing {
  float length;
  float width;
  float rimHeat;  // 1 the open rim's glow, 0 the closing one's
};
CrackClosing CrackClosingOf(float health);

// On a crack's node: shows the crack's level on its looks whenever the crack comes into
// play (a crack takes its level as it is spawned, just before it is shown), shows its hit
// points falling as the split closing and its rim cooling, and wipes the vertical split's
// core and rim in with the split as a vertical crack opens upward. Reads the crack only.
class CrackLook : public engine::Component {
 public:
  engine::Ref<Crack> crack;
  // The horizontal and the vertical split, each with the glowing rim behind it and the dark
  // core in front of it on children.
  std::array<engine::Ref<engine::Node>, 2> splits;
  std::array<engine::Ref<engine::MeshRenderer>, 2> cores;
  std::array<engine::Ref<engine::MeshRenderer>, 2> rims;
  // One core material a level.
  std::array<std::shared_ptr<engine::Material>, kCrackLookLevels> coreMaterials;
  // The rim of a fresh crack and of one about to close; each rim blends its own copy.
  std::shared_ptr<const engine::Material> rimOpen;
  std::shared_ptr<const engine::Material> rimClosing;

  // The size of a split at level 1, in the look's units.
  static constexpr float kLength = 1.15f;
  static constexpr float kWidth = 0.9f;
  // The wipe that shows a split (a unit mesh) whole: a vertical crack's, once it has opened.
  static constexpr float kWipedWhole = -0.55f;
  // How fast the look follows the hit points: the gap to them shrinks by this rate a second
  // (exponentially), so that a tap's quarter shows as a quick close, not a jump.
  static constexpr float kFollowRate = 12.0f;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  float Health() const;
  void Show(float health);
  void FollowWipe();

  CrackLevelLook level_{1.0f, 1.0f};
  // The hit points as the look shows them, following the crack's own.
  float shownHealth_ = 1.0f;
  // A vertical crack still opening: only then do the core and rim follow its split's wipe.
  bool opening_ = false;
};

}  // namespace scene
