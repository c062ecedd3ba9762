/*
 * Builds a frame's particles and trails as world-space quads, all textured with one soft disc, and
 * feeds them to a shared quad batch from far to near. Prepare must run first in a frame: it fills
 * and sorts the lists, copies the camera's matrix and axes, and rewinds the two cursors that
 * DrawFartherThan moves forward. Distances passed to DrawFartherThan should fall from call to
 * call, since a larger one than the last finds nothing left to draw. The trail list holds plain
 * pointers, so the trails must live until the frame's last draw.
 */
#include "engine/platform/gles/ParticlePass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/gles/Gl.h"
#include "engine/platform/gles/QuadBatch.h"
#include "engine/platform/gles/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Trail.h"

namespace engine {
namespace {

// A white disc whose alpha falls smoothly from the centre to nothing at the rim.
unsigned MakeDisc() {
  constexpr int kSize = 64;
  std::vector<unsigned char> pixels(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Texel centres map into -1 to 1: x = 0 gives 0.5 / 32 - 1 = -0.984, and x = 63 gives 0.984.
      const float dx = (static_cast<float>(x) + 0.5f) / (kSize / 2.0f) - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / (kSize / 2.0f) - 1.0f;
      // In the corners the squared radius passes 1, and without the max pow would take a negative
      // base and return NaN.
      const float falloff = std::pow(std::max(0.0f, 1.0f - (dx * dx + dy * dy)), 1.5f);
      pixels[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] = static_cast<unsigned char>(255.0f * falloff);
    }
  }
  return TextureCache::Upload(kSize, kSize, pixels.data(), false);
}

}  // namespace

ParticlePass::ParticlePass(QuadBatch& quads) : quads_(quads), disc_(MakeDisc()) {}

ParticlePass::~ParticlePass() {
  if (disc_) glDeleteTextures(1, &disc_);
}

void ParticlePass::Prepare(const Camera& camera, const std::vector<const ParticleEffect*>& effects,
                           const std::vector<const Trail*>& trails) {
  const double now = Time::unscaledTime();
  timeline_.BeginFrame();
  particles_.clear();
  for (const ParticleEffect* effect : effects) {
    if (const auto* entry = timeline_.Track(*effect, now)) {
      // Simulate appends, so the effects share one list, which has to be cleared before this loop.
      particles::Simulate(particles::ShapeOf(*effect, entry->seed), entry->span, now, particles_);
    }
  }
  timeline_.Sweep();
  viewProjection_ = camera.projectionMatrix() * camera.worldToCameraMatrix();
  eye_ = camera.node().position();
  right_ = camera.node().right();
  up_ = camera.node().up();
  const Vector3 eye = eye_;
  particleOrder_.clear();
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    particleOrder_.emplace_back(glm::distance(particles_[i].position, eye), i);
  }
  // Farther first; at the same distance in the order simulated.
  std::sort(particleOrder_.begin(), particleOrder_.end(), [](const auto& a, const auto& b) {
    // std::sort isn't stable, so the index settles ties; otherwise particles at equal distance
    // could swap and flicker.
    return a.first > b.first || (a.first == b.first && a.second < b.second);
  });
  trails_.clear();
  for (const Trail* trail : trails) trails_.emplace_back(glm::distance(trail->node().position(), eye), trail);
  std::stable_sort(trails_.begin(), trails_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  nextParticle_ = 0;
  nextTrail_ = 0;
}

void ParticlePass::DrawFartherThan(float distance) {
  const auto particleDue = [&] {
    return nextParticle_ < particleOrder_.size() && particleOrder_[nextParticle_].first > distance;
  };
  const auto trailDue = [&] { return nextTrail_ < trails_.size() && trails_[nextTrail_].first > distance; };
  // With nothing due, the GL state stays untouched.
  if (!particleDue() && !trailDue()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over an opaque target gives 0.5 + 1 *
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  quads_.Begin(viewProjection_);
  // The two lists merged, the farther first.
  while (particleDue() || trailDue()) {
    const bool trailFirst =
        trailDue() && (!particleDue() || trails_[nextTrail_].first >= particleOrder_[nextParticle_].first);
    if (trailFirst) {
      DrawTrail(*trails_[nextTrail_++].second, eye_);
    } else {
      DrawParticle(particles_[particleOrder_[nextParticle_++].second]);
    }
  }
  quads_.Flush();
  // Restored only after the flush, so that batched quads write no depth; left off, it would also
  // stop a later glClear from clearing depth.
  glDepthMask(GL_TRUE);
}

void ParticlePass::DrawParticle(const particles::Particle& p) {
  if (p.color.a <= 0.004f || p.size <= 0.0f) return;
  const Vector3 r = right_ * (0.5f * p.size), u = up_ * (0.5f * p.size);
  quads_.Add(disc_, false, {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u},
             Vector2(0.0f), Vector2(1.0f), p.color);
}

void ParticlePass::DrawTrail(const Trail& trail, const Vector3& eye) {
  const auto& points = trail.points();
  // A positive time is also needed for the division by it below.
  if (points.empty() || trail.time() <= 0.0f || trail.width() <= 0.0f) return;
  const double now = Time::time();
  // The band runs from the oldest point to the node, each point faded and narrowed by age.
  std::vector<Knot>& knots = knots_;
  knots.clear();
  for (const Trail::Point& p : points) {
    // With a time of 2, a point born 0.5 seconds ago has age 0.25 and freshness 0.75; the clamp
    // holds outlived points at 0.
    const float age = static_cast<float>(now - p.born) / trail.time();
    knots.push_back({p.position, std::clamp(1.0f - age, 0.0f, 1.0f)});
  }
  knots.push_back({trail.node().position(), 1.0f});
  if (knots.size() < 2) return;

  std::vector<Vector3>& sides = sides_;
  sides.resize(knots.size());
  for (std::size_t i = 0; i < knots.size(); ++i) {
    const Vector3 tangent = knots[std::min(i + 1, knots.size() - 1)].position - knots[i == 0 ? 0 : i - 1].position;
    // Perpendicular to both the trail and the line to the eye, so the band turns its flat side to
    // the viewer.
    Vector3 side = glm::cross(tangent, eye - knots[i].position);
    const float length = glm::length(side);
    // The cross product vanishes where neighbours coincide or the trail points straight at the
    // eye; the band then pinches to zero width instead of becoming NaN.
    side = length > 1e-6f ? side / length : Vector3(0.0f);
    sides[i] = side * (0.5f * trail.width() * knots[i].fresh);
  }
  const Vector4& color = trail.color();
  for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
    const Knot& a = knots[i];
    const Knot& b = knots[i + 1];
    if (glm::distance(a.position, b.position) < 1e-5f) continue;
    const Vector4 ca(color.r, color.g, color.b, color.a * a.fresh);
    // Neighbouring segments share a knot's side and alpha, so the band joins without gaps or
    // colour steps.
    const Vector4 cb(color.r, color.g, color.b, color.a * b.fresh);
    // Across the band the disc's middle row gives soft edges.
    const std::array<Vector3, 4> corners{a.position - sides[i], b.position - sides[i + 1], b.position + sides[i + 1],
                                         a.position + sides[i]};
    quads_.Add(disc_, false, corners, Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f), std::array<Vector4, 4>{ca, cb, cb, ca});
  }
}

}  // namespace engine
