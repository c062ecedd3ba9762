/*
 * Checks the strip of triangles that RoadMeshCreator lays along a sampled path, and when the
 * component rebuilds it. The mesh holds two vertices for each path vertex i, left at 2i and right
 * at 2i + 1, and the checks lean on that numbering. The static BuildMesh is tested by itself on
 * paths made here; the fixture tests then run frames to see the component follow its PathCreator
 * and pass the mesh on to the renderer of the same node.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/path/PathCreator.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PathTestSupport.h"

using engine::BezierPath;
using engine::Mesh;
using engine::Node;
using engine::PathCreator;
using engine::RoadMeshCreator;
using engine::Vector2;
using engine::Vector3;
using engine::VertexPath;
namespace math = engine::math;

namespace {

// A road that bends both ways and climbs, so that a level cross-section differs from one
// square to the tangent.
BezierPath WindingClimb() { return BezierPath({{0, 0, 0}, {4, 1, 10}, {-3, 3, 20}, {2, 2, 32}}); }

// The road's right at path vertex i, from its two vertices.
Vector3 Across(const Mesh& road, std::size_t i) { return road.vertices()[2 * i + 1] - road.vertices()[2 * i]; }

}  // namespace

TEST(RoadMeshTest, FlatRoadLiesLevelAcrossTheWholePathWithTilingAlongIt) {
  const VertexPath path(WindingClimb());
  const float width = 3.0f, tiling = 8.0f;
  const auto road = RoadMeshCreator::BuildMesh(path, width, true, tiling);
  const std::size_t n = path.numPoints();
  ASSERT_GT(n, 4u);
  ASSERT_EQ(road->vertices().size(), 2 * n);
  ASSERT_TRUE(road->hasNormals());
  ASSERT_TRUE(road->hasUV());
  // Each span between neighbouring path vertices takes two triangles, so six indices: 5 path
  // vertices give 10 mesh vertices and 24 indices.
  ASSERT_EQ(road->triangles().size(), 6 * (n - 1));

  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 across = Across(*road, i);
    EXPECT_NEAR(glm::length(across), width, 1e-4f) << i;
    EXPECT_NEAR(across.y, 0.0f, 1e-5f) << "level across at " << i;
    // Horizontal and square to the tangent's level part: the right of a driver on the road.
    const Vector3 t = path.GetTangent(i);
    // The cross-section has no height, so its dot product with the climbing tangent equals that
    // with the tangent's level part; zero means square to the road's heading.
    EXPECT_NEAR(glm::dot(across, t), 0.0f, 1e-4f) << i;
    // Up cross tangent points right: for a road along +z, (0,1,0) x (0,0,1) is (1,0,0). A positive
    // dot product puts the odd vertex on that side.
    EXPECT_GT(glm::dot(glm::cross(math::kUp, t), across), 0.0f) << "left vertex first at " << i;
    // The path runs down the middle, half the width on either side.
    ExpectNear(0.5f * (road->vertices()[2 * i] + road->vertices()[2 * i + 1]), path.GetPoint(i));
    ExpectNear(road->normals()[2 * i], math::kUp);
    ExpectNear(road->normals()[2 * i + 1], math::kUp);
    // The texture repeats once per tiling length: with a tiling of 8, a point 20 units along has v
    // = 2.5. The comparison is exact, so the builder must arrive at the same float.
    const float v = path.GetDistanceAtVertex(i) / tiling;
    EXPECT_EQ(road->uv()[2 * i], Vector2(0.0f, v));
    EXPECT_EQ(road->uv()[2 * i + 1], Vector2(1.0f, v));
    // The first pair has none before it, and 2i - 2 would wrap round at i = 0.
    if (i > 0) {
      EXPECT_GT(road->uv()[2 * i].y, road->uv()[2 * i - 2].y);
    }
  }
  EXPECT_NEAR(road->uv().back().y, path.length() / tiling, 1e-5f);

  // Every triangle faces up and covers a span between two neighbouring path vertices.
  const auto& v = road->vertices();
  const auto& tri = road->triangles();
  for (std::size_t t = 0; t < tri.size(); t += 3) {
    // The cross product of two edges taken in index order gives the side the triangle faces, so
    // swapping two indices would turn its y negative.
    const Vector3 face = glm::cross(v[tri[t + 1]] - v[tri[t]], v[tri[t + 2]] - v[tri[t]]);
    EXPECT_GT(face.y, 0.0f) << "triangle " << t / 3;
    // Halving a mesh index gives its path vertex. A triangle 2, 4, 3 gives 1 and 2, which are
    // neighbours; one that skipped a path vertex, or stayed within one pair, would fail.
    const std::uint32_t lowest = std::min({tri[t], tri[t + 1], tri[t + 2]});
    const std::uint32_t highest = std::max({tri[t], tri[t + 1], tri[t + 2]});
    EXPECT_EQ(lowest / 2 + 1, highest / 2) << "triangle " << t / 3;
  }
}

TEST(RoadMeshTest, RoadThatIsNotFlatFollowsThePathNormalAndItsBank) {
  // A straight road along +z banked by 30 degrees: its right edge rises.
  BezierPath banked({{0, 0, 0}, {0, 0, 20}});
  // The bank is set before the curve is sampled, so that the sampled normals carry it.
  banked.SetNormalsAngle(30.0f);
  const VertexPath path(banked);
  const auto road = RoadMeshCreator::BuildMesh(path, 4.0f, false, 1.0f);
  const float s = std::sin(30.0f * math::kDeg2Rad), c = std::cos(30.0f * math::kDeg2Rad);
  for (std::size_t i = 0; i < path.numPoints(); ++i) {
    ExpectNear(road->normals()[2 * i], path.GetNormal(i));
    // Half the width of 4, turned by 30 degrees in the plane across the road: the right edge lies
    // about 1.73 to the side and 1 up.
    ExpectNear(road->vertices()[2 * i + 1], path.GetPoint(i) + 2.0f * Vector3(c, s, 0.0f));
  }

  // On a climb the surface tilts with the path, unlike a flat road's.
  const VertexPath climb(WindingClimb());
  const auto tilted = RoadMeshCreator::BuildMesh(climb, 3.0f, false, 1.0f);
  // Guards the loop below against passing for nothing: if the path's own normals were all +y, a
  // flat road would meet the same checks.
  bool leaves = false;
  for (std::size_t i = 0; i < climb.numPoints(); ++i) {
    ExpectNear(tilted->normals()[2 * i], climb.GetNormal(i));
    EXPECT_NEAR(glm::dot(Across(*tilted, i), climb.GetNormal(i)), 0.0f, 1e-4f);
    leaves = leaves || std::fabs(tilted->normals()[2 * i].y - 1.0f) > 1e-3f;
  }
  EXPECT_TRUE(leaves) << "the climb should tilt some normals away from +y";
}

TEST(RoadMeshTest, OddSettingsAndShortPaths) {
  const VertexPath straight(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  // A negative width counts as its size, a tiling not above 0 as 1.
  const auto negative = RoadMeshCreator::BuildMesh(straight, -2.0f, true, 0.0f);
  // The width counts as 2, so there is one unit on each side of the path, left vertex first.
  ExpectNear(negative->vertices()[0], {-1, 0, 0});
  ExpectNear(negative->vertices()[1], {1, 0, 0});
  // With the tiling taken as 1, v is the plain distance, 10 at the end of the path.
  EXPECT_FLOAT_EQ(negative->uv().back().y, 10.0f);
  EXPECT_FLOAT_EQ(RoadMeshCreator::BuildMesh(straight, 2.0f, true, -5.0f)->uv().back().y, 10.0f);

  // Fewer than two path vertices: an empty road.
  for (const VertexPath& tiny : {VertexPath(BezierPath({{1, 2, 3}})), VertexPath(BezierPath())}) {
    // Zero or one path vertex makes no span. The result is still a mesh that can be dereferenced,
    // with empty arrays, and not a null pointer.
    const auto road = RoadMeshCreator::BuildMesh(tiny, 3.0f, true, 1.0f);
    EXPECT_TRUE(road->vertices().empty());
    EXPECT_TRUE(road->triangles().empty());
  }

  // A closed loop ends where it began: the last pair of vertices lies on the first.
  const VertexPath loop(BezierPath(pathtest::CirclePoints(8, 5.0f), true));
  const auto ring = RoadMeshCreator::BuildMesh(loop, 1.0f, true, 1.0f);
  // The closing point has a pair of its own although it lies on the first pair, since v there is
  // the length of the loop and not 0.
  ASSERT_EQ(ring->vertices().size(), 2 * loop.numPoints());
  ExpectNear(ring->vertices()[ring->vertices().size() - 2], ring->vertices()[0]);
  ExpectNear(ring->vertices().back(), ring->vertices()[1]);
}

// The counts are compared when asked, not when the arrays are set. The same two normals do not
// count with no vertices, count with two, and stop counting with three, without being set again.
TEST(MeshTest, NormalsAndTextureCoordinatesCountOnlyWithOnePerVertex) {
  Mesh mesh;
  mesh.SetNormals({math::kUp, math::kUp});
  mesh.SetUV({Vector2(0.0f), Vector2(1.0f)});
  EXPECT_FALSE(mesh.hasNormals()) << "no vertices yet";
  mesh.SetVertices({Vector3(0.0f), Vector3(1.0f)});
  EXPECT_TRUE(mesh.hasNormals());
  EXPECT_TRUE(mesh.hasUV());
  mesh.SetVertices({Vector3(0.0f), Vector3(1.0f), Vector3(2.0f)});
  EXPECT_FALSE(mesh.hasNormals());
  EXPECT_FALSE(mesh.hasUV());
}

// A road node as a scene holds it: path, builder and renderer.
class RoadMeshCreatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("road", [&](engine::Scene& s) {
      road = &s.CreateRoot("road");
      creator = &road->AddComponent<PathCreator>(BezierPath({{0, 0, 0}, {2, 0, 10}, {0, 0, 20}}));
      builder = &road->AddComponent<RoadMeshCreator>();
      renderer = &road->AddComponent<engine::MeshRenderer>();
    });
  }
  Node* road = nullptr;
  PathCreator* creator = nullptr;
  RoadMeshCreator* builder = nullptr;
  engine::MeshRenderer* renderer = nullptr;
};

TEST_F(RoadMeshCreatorTest, BuildsItselfWhenItsPathOrSettingsChange) {
  // Adding the component builds nothing; the mesh stays null until a late update or a call to
  // Rebuild.
  EXPECT_EQ(builder->mesh(), nullptr);
  Frames(1);
  ASSERT_EQ(builder->buildCount(), 1u) << "a road never built is built at the first late update";
  ASSERT_NE(builder->mesh(), nullptr);
  EXPECT_EQ(renderer->mesh(), builder->mesh());
  EXPECT_EQ(builder->mesh()->vertices().size(), 2 * creator->localPath().numPoints());
  Frames(2);
  EXPECT_EQ(builder->buildCount(), 1u) << "nothing changed";

  // One change to an input of the road, with a name that tells in a failure message which change
  // it was.
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes pile up and are not undone. After the second entry the path is a straight line,
  // where a new angle error need not move a vertex, and a rebuild is still expected: it follows
  // from the changed setting, not from a different outcome.
  const Change changes[] = {
      {"anchor moved", [&] { creator->bezierPath().SetAnchor(1, {5, 0, 10}); }},
      {"path replaced", [&] { creator->SetBezierPath(BezierPath({{0, 0, 0}, {0, 0, 30}})); }},
      {"angle error", [&] { creator->SetMaxAngleError(10.0f); }},
      {"vertex spacing", [&] { creator->SetMinVertexSpacing(0.5f); }},
      {"width", [&] { builder->SetRoadWidth(6.0f); }},
      {"tiling", [&] { builder->SetTextureTiling(3.0f); }},
      {"flat", [&] { builder->SetFlatSurface(!builder->flatSurface()); }},
  };
  for (const Change& change : changes) {
    const std::uint64_t before = builder->buildCount();
    const auto old = builder->mesh();
    change.apply();
    // Two frames, so that the count shows both that the change led to a build and that the frame
    // after it did not build again.
    Frames(2);
    EXPECT_EQ(builder->buildCount(), before + 1) << change.what;
    EXPECT_NE(builder->mesh(), old) << change.what;
    EXPECT_EQ(renderer->mesh(), builder->mesh()) << change.what;
  }
  // The width of 6 from the table still holds, as later entries leave it alone.
  EXPECT_NEAR(glm::length(Across(*builder->mesh(), 0)), 6.0f, 1e-4f);

  // Moving the node changes nothing: the road lies in the node's space.
  road->SetPosition({4, 5, 6});
  const std::uint64_t built = builder->buildCount();
  Frames(1);
  EXPECT_EQ(builder->buildCount(), built);
}

TEST_F(RoadMeshCreatorTest, WithoutAPathItKeepsItsRoadAndWarnsOnce) {
  // Builds at once, without a frame, so that there is a road to keep.
  builder->Rebuild();
  const auto kept = builder->mesh();
  // No frame passes before the rebuilds below, so they must already find the path gone; otherwise
  // they would replace the kept mesh. The creator pointer is not to be used from here on.
  engine::Destroy(creator);
  engine().log().Clear();
  builder->Rebuild();
  builder->Rebuild();
  Frames(2);
  EXPECT_EQ(builder->mesh(), kept);
  // Two direct rebuilds and two frames find no path, yet together they leave a single line.
  ASSERT_EQ(engine().log().Lines().size(), 1u);
  EXPECT_EQ(engine().log().Lines()[0].text,
            "RoadMeshCreator on 'road' has no PathCreator on its node: no road is built");
}
