#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/gles/ShaderProgram.h"

namespace engine {

// Textured, tinted quads drawn in the order added, batched while the texture stays the
// same. A texture is either RGBA or a one-channel coverage (font atlas) tinted by the
// colour. Alpha blends; depth is tested as the caller set it up.
class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  bool valid() const { return program_.valid(); }
  const std::string& error() const { return program_.error(); }

  // Starts a run of quads through this matrix (to clip space).
  void Begin(const Matrix4& matrix);
  // Corners bottom-left, top-left, top-right, bottom-right; uvMin is the picture's top
  // left, uvMax its bottom right. One colour for all corners, or one each.
  void Add(unsigned texture, bool coverage, const std::array<Vector3, 4>& corners, Vector2 uvMin, Vector2 uvMax,
           const Vector4& color);
  void Add(unsigned texture, bool coverage, const std::array<Vector3, 4>& corners, Vector2 uvMin, Vector2 uvMax,
           const std::array<Vector4, 4>& colors);
  // Draws what is queued.
  void Flush();
  // The draw calls made since the last reset.
  int drawCalls() const { return drawCalls_; }
  void ResetDrawCalls() { drawCalls_ = 0; }

 private:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a;
  };
  static constexpr std::size_t kMaxQuads = 4096;

  ShaderProgram program_;
  int matrixLocation_ = -1;
  int coverageLocation_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<Vertex> vertices_;
  unsigned texture_ = 0;
  bool coverage_ = false;
  int drawCalls_ = 0;
};

}  // namespace engine
