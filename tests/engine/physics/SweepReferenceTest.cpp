// Random rays and sphere casts against randomly placed shapes, checked against a plain
// numerical answer: along the cast, the distance from the centre to a convex shape is a
// convex function, so its minimum (ternary search) tells hit from miss and the first root
// below that minimum (bisection) is the first touch. Casts that pass within 1e-3 of
// touching are left out: there the answer hangs on rounding.
#include <cmath>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "engine/physics/detail/ClosestPoint.h"
#include "engine/physics/detail/ShapeRaycast.h"
#include "engine/physics/detail/ShapeSphereCast.h"

using engine::ShapeHit;
using engine::Vector3;

namespace {

constexpr float kReach = 20.0f;

struct Reference {
  enum class Kind { Miss, Hit, Unclear } kind;
  float distance = 0.0f;
};

// gap(t): distance from the cast's centre at t to the shape, less the radius. A point counts
// as inside a ray's solid when its gap is within rounding of 0.
Reference Solve(const std::function<float(float)>& gap, bool ray) {
  // The root sought, and how far below it a point must lie to be clearly touching.
  const float surface = ray ? 1e-5f : 0.0f;
  const float inside = ray ? surface : -1e-3f;
  if (gap(0.0f) <= surface) return {Reference::Kind::Hit, 0.0f};
  // Ternary search for the lowest gap, stopping at the first clearly touching point.
  float lo = 0.0f, hi = kReach, touching = -1.0f;
  for (int i = 0; i < 200 && touching < 0.0f; ++i) {
    const float a = lo + (hi - lo) / 3.0f, b = hi - (hi - lo) / 3.0f;
    const float ga = gap(a), gb = gap(b);
    if (ga <= inside) touching = a;
    else if (gb <= inside) touching = b;
    else if (ga < gb) hi = b;
    else lo = a;
  }
  if (touching < 0.0f) return {gap(0.5f * (lo + hi)) > 1e-3f ? Reference::Kind::Miss : Reference::Kind::Unclear};
  const auto firstAt = [&](float outside, float in) {
    for (int i = 0; i < 100; ++i) {
      const float mid = 0.5f * (outside + in);
      if (gap(mid) > surface) outside = mid; else in = mid;
    }
    return in;
  };
  const float entry = firstAt(0.0f, touching);
  // A ray must cross a chord of some length to count as a clear hit.
  if (ray && firstAt(kReach, touching) - entry < 2e-3f) return {Reference::Kind::Unclear};
  return {Reference::Kind::Hit, entry};
}

class Sampler {
 public:
  float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  Vector3 InBox(float half) { return {Range(-half, half), Range(-half, half), Range(-half, half)}; }
  Vector3 Unit() {
    for (;;) {
      const Vector3 v = InBox(1.0f);
      const float l = glm::length(v);
      if (l > 0.1f && l <= 1.0f) return v / l;
    }
  }
  glm::mat3 Turn() { return glm::mat3_cast(glm::angleAxis(Range(0.0f, 6.2831853f), Unit())); }

 private:
  std::mt19937 rng_{12345};
};

template <class Shape, class Cast>
void CrossCheck(Sampler& sample, const std::function<Shape()>& makeShape, const Cast& cast, bool sweepsOnly) {
  int hits = 0, misses = 0;
  for (int i = 0; i < 3000; ++i) {
    const Shape shape = makeShape();
    const Vector3 origin = sample.InBox(6.0f);
    // Aim near the shape so that about half of the casts hit.
    const Vector3 direction = glm::normalize(sample.InBox(1.5f) - origin);
    const float radius = (sweepsOnly || i % 2 == 0) ? sample.Range(0.05f, 1.0f) : 0.0f;
    const auto gap = [&](float t) {
      const Vector3 centre = origin + t * direction;
      return glm::length(centre - engine::ClosestPoint(shape, centre)) - radius;
    };
    const Reference expected = Solve(gap, radius == 0.0f);
    if (expected.kind == Reference::Kind::Unclear) continue;
    ShapeHit hit;
    const bool got = cast(shape, origin, radius, direction, hit);
    SCOPED_TRACE("case " + std::to_string(i) + " radius " + std::to_string(radius));
    ASSERT_EQ(got, expected.kind == Reference::Kind::Hit);
    if (!got) {
      ++misses;
      continue;
    }
    ++hits;
    // The numerical entry of a ray sits within 1e-5 of the surface, which is that much over
    // the cosine of incidence along the ray.
    const float incidence = std::fmax(std::fabs(glm::dot(hit.normal, direction)), 1e-3f);
    ASSERT_NEAR(hit.distance, expected.distance, 1e-4f + (radius == 0.0f ? 1e-5f / incidence : 0.0f));
    // The touched point lies on the shape, a radius from the centre, along the normal.
    const Vector3 centre = origin + hit.distance * direction;
    EXPECT_NEAR(glm::length(engine::ClosestPoint(shape, hit.point) - hit.point), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
    if (hit.distance > 0.0f && radius > 0.0f) {
      EXPECT_NEAR(glm::length(centre - (hit.point + radius * hit.normal)), 0.0f, 1e-3f);
    }
  }
  // Enough of both outcomes that the check means something.
  EXPECT_GT(hits, 500);
  EXPECT_GT(misses, 500);
}

// Dispatches on the radius: 0 is a ray.
template <class RayFn, class SweepFn>
auto Caster(RayFn ray, SweepFn sweep) {
  return [=](const auto& shape, const Vector3& origin, float radius, const Vector3& direction, ShapeHit& hit) {
    return radius > 0.0f ? sweep(shape, origin, radius, direction, kReach, hit)
                         : ray(shape, origin, direction, kReach, hit);
  };
}

}  // namespace

TEST(SweepReferenceTest, Boxes) {
  Sampler s;
  CrossCheck<engine::BoxShape>(
      s,
      [&] {
        const Vector3 half{s.Range(0.05f, 2), s.Range(0.05f, 2), s.Range(0.05f, 2)};
        return engine::BoxShape{s.InBox(0.5f), s.Turn(), half};
      },
      Caster(engine::RaycastBox, engine::SphereCastBox), false);
}

TEST(SweepReferenceTest, Spheres) {
  Sampler s;
  CrossCheck<engine::SphereShape>(
      s, [&] { return engine::SphereShape{s.InBox(0.5f), s.Range(0.1f, 2)}; },
      Caster(engine::RaycastSphere, engine::SphereCastSphere), false);
}

TEST(SweepReferenceTest, Capsules) {
  Sampler s;
  CrossCheck<engine::CapsuleShape>(
      s, [&] { return engine::CapsuleShape{s.InBox(1.5f), s.InBox(1.5f), s.Range(0.05f, 1)}; },
      Caster(engine::RaycastCapsule, engine::SphereCastCapsule), false);
}

TEST(SweepReferenceTest, Cylinders) {
  Sampler s;
  CrossCheck<engine::CylinderShape>(
      s, [&] { return engine::CylinderShape{s.InBox(0.5f), s.Unit(), s.Range(0.05f, 2), s.Range(0.05f, 2)}; },
      Caster(engine::RaycastCylinder, engine::SphereCastCylinder), false);
}

// A ray meets a triangle in a single point, which the numerical answer cannot tell from a
// near miss; rays on triangles are covered by the collider tables.
TEST(SweepReferenceTest, Triangles) {
  Sampler s;
  CrossCheck<engine::Triangle>(
      s, [&] { return engine::Triangle{s.InBox(2), s.InBox(2), s.InBox(2)}; },
      Caster(engine::RaycastTriangle, engine::SphereCastTriangle), true);
}
