#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Renderer.h"

namespace engine {

class Font;
class MeshPass;
class ParticlePass;
class QuadBatch;
class TextPainter;
class TextureCache;
class UiPass;
namespace ui {
class RichTextLabel;
}

// Draws a frame with OpenGL ES 3.0 on the current context, over a sky gradient: the 3D
// scene through the main camera (opaque, then translucent), the particle effects and
// trails, the texts placed in the world as billboards facing the camera, then the
// screen-space canvases in hierarchy order.
class GlesRenderer : public Renderer {
 public:
  // Null when a shader does not build or the font cannot be read; `error` says which.
  static std::unique_ptr<GlesRenderer> Create(const std::string& fontPath, std::string& error);
  ~GlesRenderer() override;

  void Draw() override;
  // The glDraw* calls of the last Draw, every pass's together.
  int drawCalls() const { return drawCalls_; }
  // The frame drawn last, read back before it is shown: RGBA rows from the top.
  std::vector<std::uint8_t> ReadFrame(int& width, int& height) const;

 private:
  GlesRenderer() = default;
  void DrawSky(int width, int height);
  void DrawWorldTexts(const std::vector<const ui::RichTextLabel*>& labels);

  std::unique_ptr<Font> font_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<QuadBatch> quads_;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<ParticlePass> particles_;
  std::unique_ptr<TextPainter> text_;
  std::unique_ptr<UiPass> ui_;
  unsigned fontTexture_ = 0;
  int width_ = 0, height_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
