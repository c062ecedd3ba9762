#pragma once
#include <utility>
#include <vector>

#include "engine/platform/gles/detail/ParticleSim.h"
#include "engine/platform/gles/detail/ParticleTimeline.h"

namespace engine {

class Camera;
class QuadBatch;
class Trail;

// Draws the particle effects and trails over the scene, depth-tested without depth writes,
// alpha-blended far to near. An effect's particles are worked out each frame from when it
// emitted on the unscaled clock (see ParticleSim.h) and drawn as soft round quads facing
// the camera. A trail is a soft band through its points and the node, narrowing and fading
// with the points' age.
class ParticlePass {
 public:
  explicit ParticlePass(QuadBatch& quads);
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  // A frame's particles and trails: worked out and sorted far to near, then drawn in
  // stretches between other see-through things: each call draws those not drawn yet that lie
  // farther from the eye than `distance` (a trail at its node), so that drops behind the tank
  // go under its steel and drops before it over it. -infinity draws the rest.
  void Prepare(const Camera& camera, const std::vector<const ParticleEffect*>& effects,
               const std::vector<const Trail*>& trails);
  void DrawFartherThan(float distance);

 private:
  void DrawParticle(const particles::Particle& p);
  void DrawTrail(const Trail& trail, const Vector3& eye);

  // A trail's band, worked out for each trail into the same storage.
  struct Knot {
    Vector3 position;
    float fresh;  // 1 at the node, 0 at the trail's end
  };

  QuadBatch& quads_;
  unsigned disc_ = 0;
  particles::ParticleTimeline timeline_;
  std::vector<particles::Particle> particles_;
  std::vector<Knot> knots_;
  std::vector<Vector3> sides_;
  // The frame's camera, its particles (by index) and trails by distance, far to near, each
  // distance worked out once, and how far drawing has got.
  Matrix4 viewProjection_{1.0f};
  Vector3 eye_{0.0f}, right_{0.0f}, up_{0.0f};
  std::vector<std::pair<float, std::size_t>> particleOrder_;
  std::vector<std::pair<float, const Trail*>> trails_;
  std::size_t nextParticle_ = 0, nextTrail_ = 0;
};

}  // namespace engine
