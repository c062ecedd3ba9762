#pragma once
#include <vector>

#include "engine/platform/gles/QuadBatch.h"
#include "engine/platform/gles/TextPainter.h"
#include "engine/platform/gles/TextureCache.h"

namespace engine {

class Node;
namespace ui {
class Canvas;
class Image;
class RichTextLabel;
}  // namespace ui

// Draws screen-space canvases over the scene, in hierarchy order (a parent before its
// children, siblings in order, a node's components in order): every active Image as its
// rectangle's four corners with its sprite tinted by its colour, every active label
// centred in its rectangle, shrunk to fit when it is wider or taller.
class UiPass {
 public:
  UiPass(QuadBatch& batch, TextureCache& textures, TextPainter& text)
      : batch_(batch), textures_(textures), text_(text) {}

  void Draw(const std::vector<const ui::Canvas*>& canvases, int screenWidth, int screenHeight);

 private:
  void DrawNode(const Node& node);
  void DrawImage(const ui::Image& image);
  void DrawLabel(const ui::RichTextLabel& label);

  QuadBatch& batch_;
  TextureCache& textures_;
  TextPainter& text_;
};

}  // namespace engine
