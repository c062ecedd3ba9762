/*
 * Collects textured quads on the CPU as four vertices each and sends them to GL in one indexed
 * draw per run of equal texture and coverage flag. Add queues the corners and calls Flush when the
 * texture or flag changes or the queue is full; Begin also flushes before it changes the matrix.
 * The constructor builds the program, vertex array and a fixed index buffer, so it needs a current
 * GL context. A caller ends with Flush, because the destructor only deletes GL objects and draws
 * nothing.
 */
#include "engine/platform/gles/QuadBatch.h"

#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/gles/Gl.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 300 es
uniform mat4 uMatrix;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// A coverage texture carries its value in red, which becomes the alpha of a white texel so that
// the tint supplies the colour: red 0.5 under tint (1, 0, 0, 0.8) comes out as (1, 0, 0, 0.4).
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform bool uCoverage;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uCoverage) t = vec4(1.0, 1.0, 1.0, t.r);
  oColor = t * vColor;
}
)";

}  // namespace

QuadBatch::QuadBatch() : program_(kVertex, kFragment) {
  // With an invalid program the buffer names stay 0, which the glDelete calls in the destructor
  // ignore.
  if (!program_.valid()) return;
  matrixLocation_ = program_.uniform("uMatrix");
  coverageLocation_ = program_.uniform("uCoverage");
  glUseProgram(program_.id());
  // A sampler uniform keeps its value in the program, so setting it once is enough; unit 0 matches
  // the GL_TEXTURE0 that Flush activates.
  glUniform1i(program_.uniform("uTexture"), 0);

  std::vector<std::uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (std::size_t q = 0; q < kMaxQuads; ++q) {
    // Quad q owns vertices 4q to 4q + 3, cut into two triangles along one diagonal: quad 1 gives
    // 4, 5, 6 and 4, 6, 7. The largest index is 4096 * 4 - 1 = 16383, so a larger kMaxQuads must
    // still keep indices within 16 bits.
    const auto b = static_cast<std::uint16_t>(q * 4);
    indices.insert(indices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                                   static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glGenBuffers(1, &ibo_);
  // The vertex array records this binding, so it must be bound first; Flush then gets the indices
  // just by binding the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  vertices_.reserve(kMaxQuads * 4);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(const Matrix4& matrix) {
  // Quads still queued belong to the previous matrix and must be drawn before the uniform changes.
  Flush();
  glUseProgram(program_.id());
  glUniformMatrix4fv(matrixLocation_, 1, GL_FALSE, glm::value_ptr(matrix));
}

void QuadBatch::Add(unsigned texture, bool coverage, const std::array<Vector3, 4>& corners, Vector2 uvMin,
                    Vector2 uvMax, const Vector4& color) {
  Add(texture, coverage, corners, uvMin, uvMax, std::array<Vector4, 4>{color, color, color, color});
}

void QuadBatch::Add(unsigned texture, bool coverage, const std::array<Vector3, 4>& corners, Vector2 uvMin,
                    Vector2 uvMax, const std::array<Vector4, 4>& colors) {
  // The check comes before the push, so the queue holds at most 16384 vertices, the size of the
  // vertex buffer.
  if (texture != texture_ || coverage != coverage_ || vertices_.size() >= kMaxQuads * 4) {
    Flush();
    texture_ = texture;
    coverage_ = coverage;
  }
  // In corner order: the bottom corners take uvMax.y, because v runs down the picture from uvMin.
  const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, uvMin, {uvMax.x, uvMin.y}, uvMax};
  for (int i = 0; i < 4; ++i) {
    const Vector3& p = corners[static_cast<std::size_t>(i)];
    const Vector4& c = colors[static_cast<std::size_t>(i)];
    vertices_.push_back({p.x, p.y, p.z, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a});
  }
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  // Other code may have bound another program since Begin, and glUniform1i writes to the current
  // one.
  glUseProgram(program_.id());
  glUniform1i(coverageLocation_, coverage_ ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  // Six indices for every four vertices: 8 queued vertices draw 12 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace engine
