/*
 * Maps the quads of a laid-out block onto a plane in space, given by an origin and two axes, and
 * adds them to the batch. Paint runs Quads once for the shadow and once for the text. The caller
 * must already have called Begin on the batch and must flush it afterwards.
 */
#include "engine/platform/gles/TextPainter.h"

namespace engine {

void TextPainter::Paint(QuadBatch& batch, const TextBlock& block, const Vector3& origin, const Vector3& right,
                        const Vector3& up, const Vector4& color, const Vector4& shadow, Vector2 shadowOffset) {
  if (shadow.a > 0.0f) {
    const Vector3 moved = origin + right * shadowOffset.x + up * shadowOffset.y;
    // The shadow fades with the text: shadow alpha 0.45 at text alpha 0.5 gives 0.225. Inline
    // sprites cast none.
    Quads(batch, block, moved, right, up, Vector4(Vector3(shadow), shadow.a * color.a), false);
  }
  Quads(batch, block, origin, right, up, color, true);
}

void TextPainter::Quads(QuadBatch& batch, const TextBlock& block, const Vector3& origin, const Vector3& right,
                        const Vector3& up, const Vector4& color, bool spritesToo) {
  for (const TextQuad& q : block.quads) {
    if (q.sprite && !spritesToo) continue;
    // The corners are passed in the order QuadBatch::Add pairs with its texture coordinates.
    const Vector3 bl = origin + right * q.min.x + up * q.min.y;
    const Vector3 tl = origin + right * q.min.x + up * q.max.y;
    const Vector3 tr = origin + right * q.max.x + up * q.max.y;
    const Vector3 br = origin + right * q.max.x + up * q.min.y;
    if (q.sprite) {
      batch.Add(textures_.Get(q.sprite), false, {bl, tl, tr, br}, q.uvMin, q.uvMax, Vector4(1.0f, 1.0f, 1.0f, color.a));
    } else {
      batch.Add(fontTexture_, true, {bl, tl, tr, br}, q.uvMin, q.uvMax, color);
    }
  }
}

}  // namespace engine
