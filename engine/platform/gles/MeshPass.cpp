/*
 * Draws the scene's meshes with instancing, lit by one fixed light. DrawOpaque starts a frame: it
 * gathers the visible renderers, lets meshbatch::Plan group them, uploads one instance buffer for
 * all the batches and draws the opaque ones. It leaves nextBatch_ at the first blended batch, from
 * which NextBlended and DrawNextBlended step on, so that the caller can draw other things in
 * between. Those two rely on the batches, camera and buffers of the latest DrawOpaque, which
 * therefore has to come first.
 */
#include "engine/platform/gles/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Node.h"
#include "engine/platform/gles/Gl.h"
#include "engine/platform/gles/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// The wipe is measured along the mesh's own x, so vAlong takes the position before the model
// matrix is applied. The colours and the wipe are flat because they are the same over a whole
// instance. The normal is left unnormalised here, as the fragment shader does that after
// interpolation.
const char* kVertex = R"(#version 300 es
uniform mat4 uViewProjection;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aEmission;
layout(location = 12) in float aWipe;
out vec3 vNormal;
out float vAlong;
flat out float vWipe;
out vec3 vWorld;
out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  vEmission = aEmission;
  vAlong = aPosition.x;
  vWipe = aWipe;
  gl_Position = uViewProjection * world;
}
)";

// A normal that points away from the eye is turned round, because culling is off and back faces
// are lit as well. The ambient light goes from a ground tint to a sky tint by the normal's height:
// n.y of -1 gives the first colour, 1 the second and 0 an even mix. Alpha comes from the material
// alone, so markings do not make a translucent mesh more solid.
const char* kFragment = R"(#version 300 es
precision highp float;
uniform vec3 uToLight;
uniform vec3 uEye;
uniform sampler2D uMarkings;
uniform float uTextured;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vEmission;
in float vAlong;
flat in float vWipe;
out vec4 oColor;
void main() {
  // A wipe shows the mesh from its -x end up to -wipe along its own x: a wipe of 0.55 hides
  // a unit mesh, one of -0.55 shows it all.
  if (vAlong > -vWipe) discard;
  // Textured meshes wear the markings over the material colour, by the markings' alpha.
  vec4 paint = texture(uMarkings, vUv);
  vec3 base = mix(vColor.rgb, paint.rgb, paint.a * uTextured);
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uEye - vWorld);
  if (dot(n, toEye) < 0.0) n = -n;
  float diffuse = max(dot(n, uToLight), 0.0);
  float specular = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), 24.0) * 0.2;
  vec3 ambient = mix(vec3(0.22, 0.20, 0.20), vec3(0.42, 0.46, 0.55), n.y * 0.5 + 0.5);
  vec3 lit = base * (ambient + 0.8 * diffuse) + vec3(specular) + vEmission;
  oColor = vec4(lit, vColor.a);
}
)";

// The instance attributes' locations, as in the vertex shader: a mat4 takes four, a mat3 three.
constexpr GLuint kModelAttribute = 3, kNormalMatrixAttribute = 7, kColorAttribute = 10, kEmissionAttribute = 11,
                 kWipeAttribute = 12;
// A half-open range, locations 3 to 12, so a loop over it enables each column of the two matrices
// as well.
constexpr GLuint kFirstInstanceAttribute = kModelAttribute, kInstanceAttributesEnd = kWipeAttribute + 1;
// The wipe of a material without kWipeRevealFloat: nothing hidden.
constexpr float kNoWipe = -1e30f;

// The light comes from above, left and in front of the scene (from the camera's side).
const Vector3 kToLight = glm::normalize(Vector3(-0.45f, 0.65f, -0.6f));
// Worn by renderers without a material; its alpha of 1 puts them among the opaque ones.
const Material kDefaultMaterial("Default", Vector4(0.8f, 0.8f, 0.8f, 1.0f));

// Sums the face normals at each vertex. The cross product is not normalised first, so its length,
// twice the triangle's area, lets large faces weigh more than small ones. Triangles with an index
// out of range are skipped, and a vertex with no usable face, or whose faces cancel out, gets a
// normal pointing up instead of a division by zero.
std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles) {
  std::vector<Vector3> normals(vertices.size(), Vector3(0.0f));
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    const float length = glm::length(n);
    n = length > 1e-8f ? n / length : Vector3(0.0f, 1.0f, 0.0f);
  }
  return normals;
}

// The markings' picture: one repeat of the road's texture, u across (columns), v along
// (rows), seamless along v.
constexpr int kMarkingsWidth = 64, kMarkingsHeight = 256;

// Appends a sphere of diameter 1 as 13 rows of 21 vertices. The last vertex of a row repeats the
// first one's place, so the quads need no wrap-around: with r = 1 and s = 2, a is 23 and b is 44,
// giving triangles 23, 44, 24 and 24, 44, 45.
void MakeSphere(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& triangles) {
  constexpr int kRings = 12, kSegments = 20;
  for (int r = 0; r <= kRings; ++r) {
    const float polar = math::kPi * static_cast<float>(r) / kRings;
    for (int s = 0; s <= kSegments; ++s) {
      const float azimuth = 2.0f * math::kPi * static_cast<float>(s) / kSegments;
      vertices.push_back(0.5f * Vector3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                        std::sin(polar) * std::sin(azimuth)));
    }
  }
  for (int r = 0; r < kRings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const auto a = static_cast<std::uint32_t>(r * (kSegments + 1) + s);
      const auto b = a + static_cast<std::uint32_t>(kSegments + 1);
      triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
}

// The stand-in's pose: a decal-like node (longer along z than across) is flattened.
Matrix4 StandInModel(const Node& node) {
  const Vector3 scale = node.lossyScale();
  const float across = std::min(std::fabs(scale.x), std::fabs(scale.y));
  const float depth = std::fabs(scale.z);
  // With a scale of (1, 1, 4), across is 1 and depth is 4, so z is squashed by 0.25 and ends up as
  // long as the mesh is wide. A node no longer than it is wide keeps its shape.
  const float squash = depth > across && depth > 0.0f ? across / depth : 1.0f;
  return node.localToWorldMatrix() * glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, squash));
}

// Looks at all sixteen elements, so it also catches a bad translation, which the determinant of
// the 3x3 part does not show.
bool Finite(const Matrix4& m) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (!std::isfinite(m[c][r])) return false;
    }
  }
  return true;
}

}  // namespace

MeshPass::MeshPass() : program_(kVertex, kFragment) {
  // With a shader that failed to build no buffers or textures are made; the caller is expected to
  // check valid() before drawing.
  if (!program_.valid()) return;
  viewProjection_ = program_.uniform("uViewProjection");
  toLight_ = program_.uniform("uToLight");
  eye_ = program_.uniform("uEye");
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> triangles;
  markingsUniform_ = program_.uniform("uMarkings");
  textured_ = program_.uniform("uTextured");
  MakeSphere(vertices, triangles);
  glGenBuffers(1, &instanceBuffer_);
  Upload(sphere_, vertices, triangles, nullptr, nullptr);
  const std::vector<std::uint8_t> markings = TextureCache::LaneMarkings(kMarkingsWidth, kMarkingsHeight);
  markings_ = TextureCache::Upload(kMarkingsWidth, kMarkingsHeight, markings.data(), false);
  glBindTexture(GL_TEXTURE_2D, markings_);
  // v runs along the road and may go past 1, so the picture has to repeat in that direction.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
}

MeshPass::~MeshPass() {
  // GL ignores the name 0 when deleting, so a geometry that was never uploaded can go through here
  // too.
  auto release = [](Geometry& g) {
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    glDeleteVertexArrays(1, &g.vao);
  };
  release(sphere_);
  for (auto& [key, cached] : meshes_) release(cached.geometry);
  for (Geometry& g : streamed_) release(g);
  glDeleteBuffers(1, &instanceBuffer_);
  if (markings_) glDeleteTextures(1, &markings_);
}

// Fills a geometry's buffers, creating them on first use. Later calls keep the same buffer names
// and replace just their contents, so the attribute layout recorded in the vertex array stays
// valid and need not be set again.
void MeshPass::Upload(Geometry& g, const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles,
                      const std::vector<Vector3>* normals, const std::vector<Vector2>* uv) {
  // Each vertex: position, normal, texture coordinate (zero for a mesh without them).
  struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
  };
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // The index buffer binding belongs to the vertex array, so the array must be bound first;
    // binding it later brings the indices along.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // The instance attributes advance once an instance; DrawBatch points them at its part
    // of the instance buffer.
    for (GLuint location = kFirstInstanceAttribute; location < kInstanceAttributesEnd; ++location) {
      glEnableVertexAttribArray(location);
      glVertexAttribDivisor(location, 1);
    }
  }
  // Normals are used only when there is one for each vertex; otherwise they are worked out from
  // the triangles. Texture coordinates follow the same rule, and without them the markings are
  // switched off.
  const bool given = normals && normals->size() == vertices.size();
  const std::vector<Vector3> worked = given ? std::vector<Vector3>() : SmoothNormals(vertices, triangles);
  const std::vector<Vector3>& shading = given ? *normals : worked;
  const bool textured = uv && uv->size() == vertices.size();
  std::vector<Vertex> interleaved;
  interleaved.reserve(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    interleaved.push_back({vertices[i], shading[i], textured ? (*uv)[i] : Vector2(0.0f)});
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(triangles.size());
  // Drops the triangles that point past the vertices, since drawing them would read outside the
  // buffer, and an incomplete triple at the end.
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    if (triangles[t] >= vertices.size() || triangles[t + 1] >= vertices.size() || triangles[t + 2] >= vertices.size()) {
      continue;
    }
    indices.insert(indices.end(), {triangles[t], triangles[t + 1], triangles[t + 2]});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(Vertex)), interleaved.data(),
               GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_DYNAMIC_DRAW);
  // Unbound so that a later index buffer binding elsewhere cannot change this vertex array.
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(indices.size());
  g.textured = textured;
}

// Finds or uploads what a renderer shows: the sphere when it has no mesh, a streamed geometry when
// it is skinned, else the cached one of its mesh. Renderers sharing an unskinned mesh get the same
// pointer, which is what lets Plan join them into one draw call.
const MeshPass::Geometry* MeshPass::GeometryOf(const MeshRenderer& renderer) {
  const std::shared_ptr<Mesh>& mesh = renderer.mesh();
  if (!mesh) return &sphere_;
  if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
    // Each skinned renderer takes a slot of its own, since its blended vertices differ from those
    // of others with the same mesh. DrawOpaque resets the count, so the slots' buffers are used
    // again on the next call.
    if (streamedUsed_ == streamed_.size()) streamed_.emplace_back();
    Geometry& g = streamed_[streamedUsed_++];
    Upload(g, skinned->BlendedVertices(), mesh->triangles(), mesh->hasNormals() ? &mesh->normals() : nullptr,
           mesh->hasUV() ? &mesh->uv() : nullptr);
    return &g;
  }
  // A mesh given new vertices, triangles, normals or texture coordinates is uploaded again.
  Cached& cached = meshes_[mesh.get()];
  // The weak pointer is compared as well as the data, because a new mesh can be allocated at the
  // address of one that is gone and would otherwise find the old one's entry.
  if (cached.mesh.lock() != mesh || cached.vertexData != mesh->vertices().data() ||
      cached.vertexCount != mesh->vertices().size() || cached.indexCount != mesh->triangles().size() ||
      cached.normalData != mesh->normals().data() || cached.normalCount != mesh->normals().size() ||
      cached.uvData != mesh->uv().data() || cached.uvCount != mesh->uv().size()) {
    cached.mesh = mesh;
    cached.vertexData = mesh->vertices().data();
    cached.vertexCount = mesh->vertices().size();
    cached.indexCount = mesh->triangles().size();
    cached.normalData = mesh->normals().data();
    cached.normalCount = mesh->normals().size();
    cached.uvData = mesh->uv().data();
    cached.uvCount = mesh->uv().size();
    Upload(cached.geometry, mesh->vertices(), mesh->triangles(), mesh->hasNormals() ? &mesh->normals() : nullptr,
           mesh->hasUV() ? &mesh->uv() : nullptr);
  }
  return &cached.geometry;
}

// The cache holds its meshes weakly, so a mesh can die while its buffers remain; they are released
// here. This runs before Gather, so no pointer collected for the current frame refers to an erased
// entry.
void MeshPass::Prune() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.mesh.expired()) {
      glDeleteBuffers(1, &it->second.geometry.vbo);
      glDeleteBuffers(1, &it->second.geometry.ibo);
      glDeleteVertexArrays(1, &it->second.geometry.vao);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshPass::Gather(const std::vector<const MeshRenderer*>& renderers, const Vector3& eye) {
  items_.clear();
  entries_.clear();
  for (const MeshRenderer* renderer : renderers) {
    const Material* material = renderer->sharedMaterial() ? renderer->sharedMaterial().get() : &kDefaultMaterial;
    // Tested before GeometryOf, so a fully transparent skinned mesh costs no blending or upload.
    if (material->color().a <= 0.0f) continue;
    const Node& node = renderer->node();
    const Geometry* geometry = GeometryOf(*renderer);
    if (geometry->indexCount == 0) continue;
    const Item item{geometry, renderer->mesh() ? node.localToWorldMatrix() : StandInModel(node), material};
    // A node scaled to nothing shows nothing (and has no normal matrix), and neither does
    // one placed nowhere (a pose that is not a number).
    if (!(std::fabs(glm::determinant(glm::mat3(item.model))) >= 1e-12f) || !Finite(item.model)) continue;
    const bool blended = material->color().a < 1.0f;
    // Measured from the eye to the node's origin, not to the nearest surface. Opaque entries keep
    // 0, as Plan does not sort them by distance.
    const float distance = blended ? glm::length(Vector3(item.model[3]) - eye) : 0.0f;
    // The two lists grow together: an index in order_ stands for the same renderer in both.
    items_.push_back(item);
    entries_.push_back({geometry, blended, distance});
  }
}

// Writes the instances in drawing order, so that a batch's range in order_ is also its range in
// the buffer. An instance is 16 + 9 + 4 + 3 + 1 = 33 floats, or 132 bytes, and any padding would
// shift what the shader reads.
void MeshPass::UploadInstances() {
  static_assert(sizeof(Instance) == 33 * sizeof(float), "the shader reads an instance as packed floats");
  instances_.clear();
  for (const std::size_t index : order_) {
    const Item& item = items_[index];
    // The inverse transpose keeps normals at right angles to a surface under uneven scaling: a
    // scale of (2, 1, 1) multiplies them by (0.5, 1, 1). Gather has already dropped the matrices
    // that cannot be inverted.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const Material& material = *item.material;
    const float wipe = material.HasFloat(kWipeRevealFloat) ? material.GetFloat(kWipeRevealFloat) : kNoWipe;
    instances_.push_back({item.model, normalMatrix, material.color(), Vector3(material.emission()), wipe});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
}

// GLES 3.0 has no draw call that starts at a given instance, so the instance attributes are
// pointed at the batch's first one instead. For first = 3 the base is 3 * 132 = 396 bytes, and the
// colour, 25 floats in, is read from byte 496.
void MeshPass::DrawBatch(const meshbatch::Batch& batch) {
  const auto& geometry = *static_cast<const Geometry*>(batch.geometry);
  glUniform1f(textured_, geometry.textured ? 1.0f : 0.0f);
  glBindVertexArray(geometry.vao);
  // glVertexAttribPointer records the array buffer bound at the time, so this must come before the
  // calls below. The vertex attributes 0 to 2 keep their own buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const std::size_t base = batch.first * sizeof(Instance);
  const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  // A matrix attribute is set one column at a time, each at its own location.
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, model) + column * sizeof(Vector4)));
  }
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttribPointer(kNormalMatrixAttribute + column, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, normalMatrix) + column * sizeof(Vector3)));
  }
  glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(kEmissionAttribute, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emission)));
  glVertexAttribPointer(kWipeAttribute, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, wipe)));
  glDrawElementsInstanced(GL_TRIANGLES, geometry.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.count));
  ++drawCalls_;
}

// Sets all the state a mesh draw needs except blending and depth writes, which the callers choose.
// DrawNextBlended calls it for each batch, because the particles drawn in between may have changed
// the program, texture or depth test.
void MeshPass::Bind() {
  glUseProgram(program_.id());
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjectionMatrix_));
  glUniform3fv(toLight_, 1, glm::value_ptr(kToLight));
  glUniform3fv(eye_, 1, glm::value_ptr(eyePosition_));
  glUniform1i(markingsUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, markings_);
  glEnable(GL_DEPTH_TEST);
  // Lets fragments at equal depth through, which Plan counts on for the order of opaque meshes.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
}

void MeshPass::DrawOpaque(const Camera& camera, const std::vector<const MeshRenderer*>& renderers) {
  Prune();
  streamedUsed_ = 0;
  // The camera's values are kept in members, since the blended batches are drawn in later calls
  // that are given no camera.
  eyePosition_ = camera.node().position();
  viewProjectionMatrix_ = camera.projectionMatrix() * camera.worldToCameraMatrix();
  Gather(renderers, eyePosition_);
  meshbatch::Plan(entries_, order_, batches_);
  UploadInstances();
  Bind();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Plan puts the opaque batches first, so the loop can stop at the first blended one. With two
  // opaque batches and one blended, nextBatch_ ends at 2.
  for (nextBatch_ = 0; nextBatch_ < batches_.size() && !batches_[nextBatch_].blended; ++nextBatch_) {
    DrawBatch(batches_[nextBatch_]);
  }
  glBindVertexArray(0);
}

// Tells how far away the next blended batch is without drawing it or moving on; false means that
// none is left, and distance is then untouched.
bool MeshPass::NextBlended(float& distance) const {
  if (nextBatch_ >= batches_.size()) return false;
  // Within a batch the renderers run far to near: its first is its farthest.
  distance = entries_[order_[batches_[nextBatch_].first]].distance;
  return true;
}

void MeshPass::DrawNextBlended() {
  if (nextBatch_ >= batches_.size()) return;
  Bind();
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are tested against the depth of the opaque ones but write none, so they
  // do not hide what is blended after them. Writing is turned back on for later draws and clears.
  glDepthMask(GL_FALSE);
  DrawBatch(batches_[nextBatch_++]);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine
