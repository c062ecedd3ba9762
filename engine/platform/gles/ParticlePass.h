#pragma once
#include <vector>

#include "engine/platform/gles/ParticleSim.h"
#include "engine/platform/gles/ParticleTimeline.h"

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

  void Draw(const Camera& camera, const std::vector<const ParticleEffect*>& effects,
            const std::vector<const Trail*>& trails);

 private:
  void DrawParticles(const Camera& camera);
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
};

}  // namespace engine
