/*
 * Owns the passes of the renderer and runs them in a fixed order each frame: sky, opaque meshes,
 * blended meshes interleaved with particles, world texts, canvases. Create hands the passes one
 * shared quad batch, texture cache and font texture, so a GL context must be current from then
 * until destruction. Draw stores the frame's size and draw-call total; ReadFrame relies on that
 * size and so belongs after Draw.
 */
#include "engine/platform/gles/GlesRenderer.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/gles/Font.h"
#include "engine/platform/gles/Gl.h"
#include "engine/platform/gles/MeshPass.h"
#include "engine/platform/gles/ParticlePass.h"
#include "engine/platform/gles/QuadBatch.h"
#include "engine/platform/gles/SceneContents.h"
#include "engine/platform/gles/TextPainter.h"
#include "engine/platform/gles/TextureCache.h"
#include "engine/platform/gles/UiPass.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {
namespace {

const Vector4 kSkyTop{0.30f, 0.42f, 0.58f, 1.0f};
const Vector4 kSkyBottom{0.10f, 0.13f, 0.19f, 1.0f};
const Vector4 kWorldTextShadow{0.0f, 0.0f, 0.0f, 0.5f};

}  // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::Create(const std::string& fontPath, std::string& error) {
  std::unique_ptr<GlesRenderer> r(new GlesRenderer());
  r->font_ = Font::Load(fontPath, error);
  if (!r->font_) return nullptr;
  r->quads_ = std::make_unique<QuadBatch>();
  if (!r->quads_->valid()) {
    error = "the user-interface shader does not build: " + r->quads_->error();
    return nullptr;
  }
  r->meshes_ = std::make_unique<MeshPass>();
  if (!r->meshes_->valid()) {
    error = "the scene shader does not build: " + r->meshes_->error();
    return nullptr;
  }
  // ParticlePass keeps a reference to the quad batch. Members are destroyed in reverse order of
  // declaration, so quads_ must stay declared before particles_ in the header.
  r->particles_ = std::make_unique<ParticlePass>(*r->quads_);
  r->textures_ = std::make_unique<TextureCache>();
  const Font& font = *r->font_;
  r->fontTexture_ = TextureCache::Upload(font.atlasWidth(), font.atlasHeight(), font.atlas().data(), true);
  r->text_ = std::make_unique<TextPainter>(*r->font_, r->fontTexture_, *r->textures_);
  r->ui_ = std::make_unique<UiPass>(*r->quads_, *r->textures_, *r->text_);
  return r;
}

GlesRenderer::~GlesRenderer() {
  // Still 0 when Create gave up before the upload.
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
}

void GlesRenderer::Draw() {
  width_ = Screen::width();
  height_ = Screen::height();
  glViewport(0, 0, width_, height_);
  // glClear obeys the depth mask: if it were left off, the last frame's depth would survive and
  // hide new meshes.
  glDepthMask(GL_TRUE);
  glClearColor(kSkyBottom.r, kSkyBottom.g, kSkyBottom.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The particles, the texts and the canvases draw through the one quad batch.
  quads_->ResetDrawCalls();
  meshes_->ResetDrawCalls();
  textures_->Prune();
  DrawSky(width_, height_);

  const SceneContents contents = GatherScene(CurrentScenes());
  // Without a main camera the sky and the canvases are still drawn.
  if (const Camera* camera = Camera::main()) {
    meshes_->DrawOpaque(*camera, contents.meshes);
    // The see-through meshes and the particles far to near together, so that what lies
    // behind the tank's steel is drawn before it.
    particles_->Prepare(*camera, contents.effects, contents.trails);
    // With particles at 12, 8 and 3 and blended batches at 10 and 5, the order is 12, batch 10, 8,
    // batch 5; the call after the loop draws 3.
    for (float distance; meshes_->NextBlended(distance);) {
      particles_->DrawFartherThan(distance);
      meshes_->DrawNextBlended();
    }
    particles_->DrawFartherThan(-std::numeric_limits<float>::infinity());
    DrawWorldTexts(contents.worldTexts);
  }
  ui_->Draw(contents.canvases, width_, height_);
  drawCalls_ = quads_->drawCalls() + meshes_->drawCalls();
}

void GlesRenderer::DrawSky(int width, int height) {
  // With the depth test off nothing is written to depth either, so the sky never hides the scene.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  quads_->Begin(glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
  quads_->Add(textures_->white(), false, {Vector3(0, 0, 0), Vector3(0, h, 0), Vector3(w, h, 0), Vector3(w, 0, 0)},
              Vector2(0.0f), Vector2(1.0f), std::array<Vector4, 4>{kSkyBottom, kSkyTop, kSkyTop, kSkyBottom});
  quads_->Flush();
}

void GlesRenderer::DrawWorldTexts(const std::vector<const ui::RichTextLabel*>& labels) {
  const Camera* camera = Camera::main();
  if (labels.empty() || !camera) return;
  const Vector3 right = camera->node().right();
  const Vector3 up = camera->node().up();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  quads_->Begin(camera->projectionMatrix() * camera->worldToCameraMatrix());
  for (const ui::RichTextLabel* label : labels) {
    if (label->elements().empty() || label->color().a <= 0.0f) continue;
    // Only the vertical scale counts: font size 2 at y scale 0.5 is laid out at 1.
    const float size = label->fontSize() * label->node().lossyScale().y;
    if (size <= 0.0f) continue;
    const TextBlock block = LayOutText(label->elements(), label->sprites(), *font_, size);
    const float shadow = 0.05f * size;
    text_->Paint(*quads_, block, label->node().position(), right, up, label->color(), kWorldTextShadow,
                 Vector2(shadow, -shadow));
  }
  // Flushed while depth writes are still off, before the mask is restored for later passes.
  quads_->Flush();
  glDepthMask(GL_TRUE);
}

std::vector<std::uint8_t> GlesRenderer::ReadFrame(int& width, int& height) const {
  width = width_;
  height = height_;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  // Before the first Draw the size is 0 by 0, and the result is empty.
  if (pixels.empty()) return pixels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The picture is opaque whatever the blending left in the alpha channel.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // GL rows run from the bottom.
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  // Swaps rows in place from both ends: with height 5, rows 0 and 4, then 1 and 3; row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
  }
  return pixels;
}

}  // namespace engine
