/*
 * Draws the canvases over the frame in screen pixels, with depth testing off so that later quads
 * cover earlier ones. Draw sets the GL state and the matrix, DrawNode walks each canvas's tree,
 * and DrawImage and DrawLabel queue quads in the shared batch. Those quads reach GL when the batch
 * flushes, so the state must hold until the final Flush.
 */
#include "engine/platform/gles/UiPass.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/platform/gles/Gl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {
namespace {

// A soft drop shadow under every text, a twentieth of its size down and right.
const Vector4 kTextShadow{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float kShadowOffset = 0.05f;

}  // namespace

void UiPass::Draw(const std::vector<const ui::Canvas*>& canvases, int screenWidth, int screenHeight) {
  // User-interface world space is screen pixels with y up.
  const Matrix4 matrix = glm::ortho(0.0f, static_cast<float>(screenWidth), 0.0f, static_cast<float>(screenHeight),
                                    -10000.0f, 10000.0f);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's alpha builds up as coverage: 0.5 over an opaque
  // target stays 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_.Begin(matrix);
  for (const ui::Canvas* canvas : canvases) DrawNode(canvas->node());
  batch_.Flush();
  // Depth writes come back on because glClear obeys the mask; depth testing stays off and blending
  // on for whatever runs next.
  glDepthMask(GL_TRUE);
}

// A node's own components go before its children, so children appear on top of their parent. An
// inactive node hides its whole subtree.
void UiPass::DrawNode(const Node& node) {
  if (!node.IsAlive() || !node.activeSelf()) return;
  for (std::size_t i = 0; i < node.componentCount(); ++i) {
    const Component& c = node.component(i);
    if (!c.IsAlive() || !c.isActiveAndEnabled()) continue;
    if (const auto* image = dynamic_cast<const ui::Image*>(&c)) DrawImage(*image);
    if (const auto* label = dynamic_cast<const ui::RichTextLabel*>(&c)) DrawLabel(*label);
  }
  for (std::size_t i = 0; i < node.childCount(); ++i) DrawNode(node.child(i));
}

void UiPass::DrawImage(const ui::Image& image) {
  const auto* rect = image.node().GetComponent<ui::RectTransform>();
  if (!rect || image.color().a <= 0.0f) return;
  const auto corners = rect->GetWorldCorners();
  batch_.Add(textures_.Get(image.sprite()), false, {corners[0], corners[1], corners[2], corners[3]}, Vector2(0.0f),
             Vector2(1.0f), image.color());
}

void UiPass::DrawLabel(const ui::RichTextLabel& label) {
  if (label.elements().empty() || label.color().a <= 0.0f) return;
  const auto* rect = label.node().GetComponent<ui::RectTransform>();
  Vector3 centre = label.node().position();
  Vector3 right(1.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
  // Without a rectangle the label uses its node's position and scale, with the screen's axes, and
  // has no room to fit into.
  float scale = label.node().lossyScale().y;
  Vector2 room(0.0f);
  if (rect) {
    const auto c = rect->GetWorldCorners();
    const Vector3 across = c[3] - c[0], along = c[1] - c[0];
    room = {glm::length(across), glm::length(along)};
    // Returning here also keeps the divisions below from dividing by zero.
    if (room.x <= 0.0f || room.y <= 0.0f) return;
    centre = (c[0] + c[2]) * 0.5f;
    right = across / room.x;
    up = along / room.y;
    const float localHeight = rect->rect().size.y;
    // On-screen height over local height gives the scale: a rectangle 100 high locally and 200 on
    // screen turns font size 24 into 48.
    if (localHeight > 0.0f) scale = room.y / localHeight;
  }
  const float size = label.fontSize() * scale;
  if (size <= 0.0f) return;
  TextBlock block = LayOutText(label.elements(), label.sprites(), text_.font(), size);
  if (rect && block.size.x > 0.0f && block.size.y > 0.0f) {
    // The tighter direction decides, and text is only shrunk: a 200 by 40 block in a 100 by 40
    // room gets 0.5, while one that already fits keeps its size.
    const float fit = std::min(room.x / block.size.x, room.y / block.size.y);
    if (fit < 1.0f) block.Scale(fit);
  }
  // The y offset is negated below because y points up: size 40 puts the shadow 2 right and 2 down.
  const float shadow = kShadowOffset * size;
  text_.Paint(batch_, block, centre, right, up, label.color(), kTextShadow, Vector2(shadow, -shadow));
}

}  // namespace engine
