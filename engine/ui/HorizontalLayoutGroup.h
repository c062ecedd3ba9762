#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform;

// Lays the active children of its node out in a row, as a toolbar does: left to right in
// hierarchy order, each child keeping its own width and height, `spacing` between
// neighbours, the row centred between the left and right padding and every child centred
// on the group's height. Only the children's positions change (their anchors, sizes,
// rotations and scales stay), so a child may be squashed by a tween while it is laid out.
// Children without a RectTransform, and inactive ones, take no room.
//
// A child that shows or hides closes or opens the row: the group notes which children are
// active after every frame's updates (its late update) and lays the row out again when that
// changed, or when the group's own rectangle changed (its size or its pivot). Relayout lays it out at once;
// call it after changing a child's width.
class HorizontalLayoutGroup : public Component {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  float paddingLeft() const { return paddingLeft_; }
  float paddingRight() const { return paddingRight_; }
  void SetPadding(float left, float right);

  void Relayout();

 protected:
  void OnEnable() override { Relayout(); }
  void OnLateUpdate() override;

 private:
  // Which children are active, folded into one number: the first 64 children by bit, the
  // count of the rest in the high bits of a second word.
  struct Shown {
    std::uint64_t first = 0;
    std::uint64_t rest = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown ShownNow() const;
  Rect OwnRect() const;
  static bool TakesRoom(const Node& child);

  float spacing_ = 0.0f;
  float paddingLeft_ = 0.0f;
  float paddingRight_ = 0.0f;
  Shown laidOut_{};
  Rect laidOutRect_{};
  bool everLaidOut_ = false;
};

}  // namespace engine::ui
