#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  Relayout();
}

void HorizontalLayoutGroup::SetPadding(float left, float right) {
  paddingLeft_ = left;
  paddingRight_ = right;
  Relayout();
}

bool HorizontalLayoutGroup::TakesRoom(const Node& child) {
  return child.activeSelf() && child.GetComponent<RectTransform>() != nullptr;
}

HorizontalLayoutGroup::Shown HorizontalLayoutGroup::ShownNow() const {
  Shown shown;
  const Node& self = node();
  for (std::size_t i = 0; i < self.childCount(); ++i) {
    if (!TakesRoom(self.child(i))) continue;
    if (i < 64) {
      shown.first |= std::uint64_t{1} << i;
    } else {
      ++shown.rest;
    }
  }
  shown.rest += std::uint64_t{self.childCount()} << 32;
  return shown;
}

Rect HorizontalLayoutGroup::OwnRect() const {
  const auto* own = GetComponent<RectTransform>();
  return own ? own->rect() : Rect{};
}

void HorizontalLayoutGroup::OnLateUpdate() {
  if (everLaidOut_ && ShownNow() == laidOut_ && OwnRect() == laidOutRect_) return;
  Relayout();
}

// Positions are in the group's local space, where the node's local position of a child
// holds its pivot: each child's pivot goes where its rectangle's left edge, plus the
// pivot's share of its width, falls in the row.
void HorizontalLayoutGroup::Relayout() {
  const auto* own = GetComponent<RectTransform>();
  if (!own) return;
  const Node& self = node();
  float rowWidth = 0.0f;
  int count = 0;
  for (std::size_t i = 0; i < self.childCount(); ++i) {
    const Node& child = self.child(i);
    if (!TakesRoom(child)) continue;
    rowWidth += child.GetComponent<RectTransform>()->rect().size.x;
    ++count;
  }
  if (count > 1) rowWidth += spacing_ * static_cast<float>(count - 1);

  const Rect area = own->rect();
  const float room = area.size.x - paddingLeft_ - paddingRight_;
  float left = area.min.x + paddingLeft_ + (room - rowWidth) * 0.5f;
  const float middle = area.center().y;
  for (std::size_t i = 0; i < self.childCount(); ++i) {
    Node& child = self.child(i);
    if (!TakesRoom(child)) continue;
    const auto& rect = *child.GetComponent<RectTransform>();
    const Rect r = rect.rect();
    // r.min is the rectangle's corner measured from the child's own pivot.
    const Vector3 at(left - r.min.x, middle - r.center().y, child.localPosition().z);
    child.SetLocalPosition(at);
    left += r.size.x + spacing_;
  }
  laidOut_ = ShownNow();
  laidOutRect_ = area;
  everLaidOut_ = true;
}

}  // namespace engine::ui
