#pragma once
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {

// Tweens of user-interface and render properties. Each targets the object it changes and
// dies with it.

inline TweenHandle TweenAnchoredPosition(ui::RectTransform& rect, const Vector2& end, float duration) {
  return Tweens::ToMember(rect, &ui::RectTransform::anchoredPosition, &ui::RectTransform::SetAnchoredPosition, end,
                          duration);
}

inline TweenHandle TweenAlpha(ui::RichTextLabel& label, float end, float duration) {
  return Tweens::ToMember(label, &ui::RichTextLabel::alpha, &ui::RichTextLabel::SetAlpha, end, duration);
}

// A float of the renderer's own material instance, such as "_WipeReveal". The property
// name must outlive the tween (a string literal does).
inline TweenHandle TweenMaterialFloat(MeshRenderer& renderer, const char* property, float end, float duration) {
  return Tweens::ToMember(
      renderer, [property](MeshRenderer& r) { return r.material().GetFloat(property); },
      [property](MeshRenderer& r, float value) { r.material().SetFloat(property, value); }, end, duration);
}

inline TweenHandle TweenBlendShapeWeight(SkinnedMeshRenderer& mesh, int index, float end, float duration) {
  return Tweens::ToMember(
      mesh, [index](const SkinnedMeshRenderer& m) { return m.GetBlendShapeWeight(index); },
      [index](SkinnedMeshRenderer& m, float value) { m.SetBlendShapeWeight(index, value); }, end, duration);
}

}  // namespace engine
