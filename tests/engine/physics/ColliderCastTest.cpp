// Rays and sphere casts against each kind of collider: hits with their distance, point and
// normal, misses, tangent touches (they count), casts that start inside or overlapping.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsFixture.h"

using engine::Vector3;

// x 9..11, y -2..2, z -3..3.
TEST_F(PhysicsTest, BoxCasts) {
  // The size is the full extent, so half of (2, 4, 6) lies on each side of the node.
  Add<engine::BoxCollider>({10, 0, 0}, Vector3(0.0f), Vector3(2, 4, 6));
  // Hits takes the distance, the contact point and the normal; Within limits the reach, and a
  // reach of exactly the hit distance still counts. Distances are in world units whatever the
  // direction's length: (0, 0, -5) from z = 10 to the face at z = 3 gives 7.
  for (const CastCase& c : {
           // A sweep's distance is how far the sphere's centre travels, while its point lies on
           // the box. For "edge" the centre runs 0.5 above the edge, so it stops sqrt(1 - 0.25) =
           // 0.8660 short of x = 9. At "corner" it is off by 0.5 on two axes, leaving sqrt(1 -
           // 0.5) = 0.7071; for "passes the corner" 0.8 on both gives 0.64 + 0.64 = 1.28, more
           // than the squared radius.
           Ray("face", {0, 0, 0}, {1, 0, 0}).Hits(9, {9, 0, 0}, {-1, 0, 0}),
           Ray("top face", {10, 10, 0}, {0, -1, 0}).Hits(8, {10, 2, 0}, {0, 1, 0}),
           Ray("unnormalised direction", {10, 0, 10}, {0, 0, -5}).Hits(7, {10, 0, 3}, {0, 0, 1}),
           Ray("slanted", {0, 0, 0}, {9, 1, 0}).Hits(9.0553851f, {9, 1, 0}, {-1, 0, 0}),
           Ray("passes above", {0, 2.5f, 0}, {1, 0, 0}).Misses(),
           Ray("grazes the top face", {0, 2, 0}, {1, 0, 0}).Hits(9, {9, 2, 0}, {-1, 0, 0}),
           Ray("stops short", {0, 0, 0}, {1, 0, 0}).Within(8.99f).Misses(),
           Ray("reaches exactly", {0, 0, 0}, {1, 0, 0}).Within(9).Hits(9, {9, 0, 0}, {-1, 0, 0}),
           Ray("points away", {20, 0, 0}, {1, 0, 0}).Misses(),
           Ray("starts inside", {10, 1, 1}, {1, 0, 0}).Hits(0, {10, 1, 1}, {-1, 0, 0}),
           Sweep("face", {0, 0, 0}, {1, 0, 0}, 0.5f).Hits(8.5f, {9, 0, 0}, {-1, 0, 0}),
           Sweep("edge", {0, 2.5f, 0}, {1, 0, 0}, 1).Hits(8.1339746f, {9, 2, 0}, {-0.8660254f, 0.5f, 0}),
           Sweep("corner", {0, 2.5f, 3.5f}, {1, 0, 0}, 1).Hits(8.2928932f, {9, 2, 3}, {-0.7071068f, 0.5f, 0.5f}),
           // Inside the box grown by the radius, outside its rounded corner.
           Sweep("passes the corner", {0, 2.8f, 3.8f}, {1, 0, 0}, 1).Misses(),
           Sweep("grazes the top", {0, 3, 0}, {1, 0, 0}, 1).Hits(9, {9, 2, 0}, {0, 1, 0}),
           Sweep("stops short", {0, 0, 0}, {1, 0, 0}, 0.5f).Within(8.4f).Misses(),
           Sweep("starts touching", {8.6f, 0, 0}, {1, 0, 0}, 0.5f).Hits(0, {9, 0, 0}, {-1, 0, 0}),
           Sweep("centre inside", {10, 0, 0}, {0, 1, 0}, 0.5f).Hits(0, {10, 0, 0}, {0, -1, 0}),
       }) {
    // Casts that begin inside report distance 0, their own start as the point and the reversed
    // direction as the normal. A sphere that overlaps with its centre outside also reports 0, but
    // with the nearest surface point and the normal there.
    ExpectCast(c);
  }
}

// Centre (0, 0, 5), radius 1.
TEST_F(PhysicsTest, SphereCasts) {
  Add<engine::SphereCollider>({0, 0, 5}, Vector3(0.0f), 1.0f);
  for (const CastCase& c : {
           // A sweep behaves like a ray against a sphere of the summed radii. With 1 + 0.5 = 1.5
           // and an offset of 0.9, the centre stops sqrt(2.25 - 0.81) = 1.2 before z = 5, at 3.8;
           // the normal is (0.9, 0, -1.2) / 1.5, and the contact lies one collider radius along
           // it.
           Ray("front", {0, 0, 0}, {0, 0, 1}).Hits(4, {0, 0, 4}, {0, 0, -1}),
           Ray("off centre", {0.6f, 0, 0}, {0, 0, 1}).Hits(4.2f, {0.6f, 0, 4.2f}, {0.6f, 0, -0.8f}),
           Ray("tangent", {1, 0, 0}, {0, 0, 1}).Hits(5, {1, 0, 5}, {1, 0, 0}),
           Ray("passes beside", {1.01f, 0, 0}, {0, 0, 1}).Misses(),
           Ray("behind", {0, 0, 7}, {0, 0, 1}).Misses(),
           Ray("starts inside", {0, 0, 5.5f}, {0, 1, 0}).Hits(0, {0, 0, 5.5f}, {0, -1, 0}),
           Sweep("front", {0, 0, 0}, {0, 0, 1}, 0.5f).Hits(3.5f, {0, 0, 4}, {0, 0, -1}),
           Sweep("off centre", {0.9f, 0, 0}, {0, 0, 1}, 0.5f).Hits(3.8f, {0.6f, 0, 4.2f}, {0.6f, 0, -0.8f}),
           Sweep("tangent", {1.5f, 0, 0}, {0, 0, 1}, 0.5f).Hits(5, {1, 0, 5}, {1, 0, 0}),
           Sweep("passes beside", {1.51f, 0, 0}, {0, 0, 1}, 0.5f).Misses(),
           Sweep("starts touching", {0, 0, 3.6f}, {0, 0, 1}, 0.5f).Hits(0, {0, 0, 4}, {0, 0, -1}),
       }) {
    ExpectCast(c);
  }
}

// Along y at (0, 0, 10): core y -1..1, radius 0.5. A second one along x at (20, 0, 0).
TEST_F(PhysicsTest, CapsuleCasts) {
  // The height of 3 includes both caps, so the core is 3 - 2 * 0.5 = 2 long. The last argument
  // picks the axis: 1 for y, 0 for x.
  Add<engine::CapsuleCollider>({0, 0, 10}, Vector3(0.0f), 0.5f, 3.0f, 1);
  // Stands clear of every cast but "along x", so the other expected values depend on the first
  // capsule alone.
  Add<engine::CapsuleCollider>({20, 0, 0}, Vector3(0.0f), 0.5f, 3.0f, 0);
  for (const CastCase& c : {
           // Beyond the core's end a cap acts as a sphere: at y = 1.3 the ray is 0.3 above its
           // centre, so it enters sqrt(0.25 - 0.09) = 0.4 before z = 10. A sweep of radius 1
           // clears the top only above 1.5 + 1 = 2.5, hence the miss at 2.6.
           Ray("side", {0, 0, 0}, {0, 0, 1}).Hits(9.5f, {0, 0, 9.5f}, {0, 0, -1}),
           Ray("cap from above", {0, 5, 10}, {0, -1, 0}).Hits(3.5f, {0, 1.5f, 10}, {0, 1, 0}),
           Ray("cap off axis", {0, 1.3f, 0}, {0, 0, 1}).Hits(9.6f, {0, 1.3f, 9.6f}, {0, 0.6f, -0.8f}),
           Ray("passes over", {0, 1.6f, 0}, {0, 0, 1}).Misses(),
           Ray("tangent to the side", {0.5f, 0, 0}, {0, 0, 1}).Hits(10, {0.5f, 0, 10}, {1, 0, 0}),
           Ray("starts inside a cap", {0, 1.2f, 10}, {1, 0, 0}).Hits(0, {0, 1.2f, 10}, {-1, 0, 0}),
           Ray("along x", {0, 0, 0}, {1, 0, 0}).Hits(18.5f, {18.5f, 0, 0}, {-1, 0, 0}),
           Sweep("side", {0, 0, 0}, {0, 0, 1}, 0.5f).Hits(9, {0, 0, 9.5f}, {0, 0, -1}),
           Sweep("along the axis", {0, 5, 10}, {0, -1, 0}, 1).Hits(2.5f, {0, 1.5f, 10}, {0, 1, 0}),
           Sweep("passes over", {0, 2.6f, 0}, {0, 0, 1}, 1).Misses(),
           Sweep("starts touching", {0, 0, 9.2f}, {0, 0, 1}, 0.5f).Hits(0, {0, 0, 9.5f}, {0, 0, -1}),
       }) {
    ExpectCast(c);
  }
}

// Along y at (0, 0, 10): y -1..1, radius 1. A second one along x at (20, 0, 0).
TEST_F(PhysicsTest, CylinderCasts) {
  // Unlike the capsule's, this height of 2 is the whole flat-ended length, and the axis is y when
  // left out.
  Add<engine::CylinderCollider>({0, 0, 10}, Vector3(0.0f), 1.0f, 2.0f);
  Add<engine::CylinderCollider>({20, 0, 0}, Vector3(0.0f), 1.0f, 2.0f, 0);
  for (const CastCase& c : {
           // For "rim" the centre is 0.6 above the cap, which leaves a level reach of sqrt(1 -
           // 0.36) = 0.8 beyond the side. Off the ray's plane, that reach adds to the radius:
           // sqrt(1.8 * 1.8 - 0.6 * 0.6) = 1.6971 before z = 10 gives 8.3029, and the contact's x
           // is 0.6 / 1.8 = 0.3333.
           Ray("side", {0, 0, 0}, {0, 0, 1}).Hits(9, {0, 0, 9}, {0, 0, -1}),
           Ray("cap", {0.5f, 5, 10}, {0, -1, 0}).Hits(4, {0.5f, 1, 10}, {0, 1, 0}),
           Ray("slanted into the cap", {0, 3, 8}, {0, -1, 1}).Hits(2.8284271f, {0, 1, 10}, {0, 1, 0}),
           Ray("passes beside the cap", {1.01f, 5, 10}, {0, -1, 0}).Misses(),
           Ray("grazes the cap's plane", {0, 1, 0}, {0, 0, 1}).Hits(9, {0, 1, 9}, {0, 0, -1}),
           Ray("starts inside", {0, 0.5f, 10.2f}, {0, 0, 1}).Hits(0, {0, 0.5f, 10.2f}, {0, 0, -1}),
           Ray("along x", {0, 0, 0}, {1, 0, 0}).Hits(19, {19, 0, 0}, {-1, 0, 0}),
           Sweep("side", {0, 0, 0}, {0, 0, 1}, 0.5f).Hits(8.5f, {0, 0, 9}, {0, 0, -1}),
           Sweep("cap", {0.5f, 5, 10}, {0, -1, 0}, 0.5f).Hits(3.5f, {0.5f, 1, 10}, {0, 1, 0}),
           Sweep("rim", {0, 1.6f, 0}, {0, 0, 1}, 1).Hits(8.2f, {0, 1, 9}, {0, 0.6f, -0.8f}),
           Sweep("rim, off the ray's plane", {0.6f, 1.6f, 0}, {0, 0, 1}, 1)
               .Hits(8.3029437f, {0.3333333f, 1, 9.0571910f}, {0.2666667f, 0.6f, -0.7542472f}),
           Sweep("passes over the rim", {0, 2.1f, 0}, {0, 0, 1}, 1).Misses(),
           Sweep("starts touching", {0, 0, 8.8f}, {0, 0, 1}, 0.5f).Hits(0, {0, 0, 9}, {0, 0, -1}),
       }) {
    ExpectCast(c);
  }
}

// A two-triangle square, x and y -1..1, in the plane z = 5.
TEST_F(PhysicsTest, MeshCasts) {
  // Both triangles use the diagonal from corner 0 to corner 2, which passes through the middle of
  // the square.
  Add<engine::MeshCollider>({0, 0, 5}, std::vector<Vector3>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                            std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
  for (const CastCase& c : {
           // Both sides can be hit, and the normal faces the cast. "shared edge" runs into the
           // diagonal, where a ray must not slip between the triangles. A ray lying in the plane
           // misses, but a sphere there has width and meets the edge at x = -1 after 4 - 0.5 =
           // 3.5. At "corner" the centre is 0.3 off on two axes, so it stops sqrt(0.25 - 0.18) =
           // 0.2646 before the plane.
           Ray("front", {0.5f, 0.5f, 0}, {0, 0, 1}).Hits(5, {0.5f, 0.5f, 5}, {0, 0, -1}),
           Ray("back", {0.5f, -0.5f, 10}, {0, 0, -1}).Hits(5, {0.5f, -0.5f, 5}, {0, 0, 1}),
           Ray("shared edge", {0, 0, 0}, {0, 0, 1}).Hits(5, {0, 0, 5}, {0, 0, -1}),
           Ray("outer edge", {1, 0, 0}, {0, 0, 1}).Hits(5, {1, 0, 5}, {0, 0, -1}),
           Ray("slanted", {0, 0, 0}, {0.1f, 0.1f, 1}).Hits(5.0497525f, {0.5f, 0.5f, 5}, {0, 0, -1}),
           Ray("beside", {1.01f, 0, 0}, {0, 0, 1}).Misses(),
           Ray("in the plane", {-5, 0, 5}, {1, 0, 0}).Misses(),
           Sweep("front", {0, 0, 0}, {0, 0, 1}, 0.5f).Hits(4.5f, {0, 0, 5}, {0, 0, -1}),
           Sweep("back", {0, 0, 10}, {0, 0, -1}, 0.5f).Hits(4.5f, {0, 0, 5}, {0, 0, 1}),
           Sweep("edge", {1.3f, 0, 0}, {0, 0, 1}, 0.5f).Hits(4.6f, {1, 0, 5}, {0.6f, 0, -0.8f}),
           Sweep("corner", {1.3f, 1.3f, 0}, {0, 0, 1}, 0.5f).Hits(4.7354249f, {1, 1, 5}, {0.6f, 0.6f, -0.5291503f}),
           Sweep("in the plane, into an edge", {-5, 0, 5}, {1, 0, 0}, 0.5f).Hits(3.5f, {-1, 0, 5}, {-1, 0, 0}),
           Sweep("passes beside", {1.6f, 0, 0}, {0, 0, 1}, 0.5f).Misses(),
           Sweep("starts touching", {0, 0, 4.7f}, {0, 0, 1}, 0.5f).Hits(0, {0, 0, 5}, {0, 0, -1}),
       }) {
    ExpectCast(c);
  }
}
