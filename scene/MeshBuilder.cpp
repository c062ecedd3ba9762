/*
 * Appends solids to three growing arrays, positions, normals and triangle indices, which Finish
 * copies into a mesh. The shapes add points through Vertex, which returns the new index, and join
 * them through Triangle or Quad, so earlier solids stay untouched by later ones. Solids may be
 * added in any order and simply overlap; nothing is merged or cut away. Where a solid takes a
 * turn, it goes to positions and normals alike.
 */
#include "scene/MeshBuilder.h"

#include "engine/math/Trig.h"

namespace scene {
namespace {

using engine::Vector2;
using engine::Vector3;

// Step 3 of 12 is a quarter turn. Passing i equal to count gives the full circle, which Ellipsoid
// and Torus use for their closing vertices.
float Turn(int i, int count) { return 2.0f * engine::math::kPi * static_cast<float>(i) / static_cast<float>(count); }

}  // namespace

// Keeps positions and normals the same length, so one index serves both. The normal may have any
// length but zero, which cannot be normalised.
std::uint32_t MeshBuilder::Vertex(const Vector3& position, const Vector3& normal) {
  vertices_.push_back(position);
  normals_.push_back(glm::normalize(normal));
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  triangles_.insert(triangles_.end(), {a, b, c});
}

// Splits along the diagonal a to c. The corners must follow the outline in order, so that both
// halves wind the same way.
void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void MeshBuilder::Box(const Vector3& centre, const Vector3& size, const engine::Quaternion& turn) {
  const Vector3 half = size * 0.5f;
  // Each face by its normal axis and two axes along it, chosen so that u x v = normal.
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {1.0f, -1.0f}) {
      const Vector3 n = axes[axis] * side;
      // Only u flips with the side: flipping v too would leave u x v on the positive axis and turn
      // the negative faces inside out.
      const Vector3 u = axes[(axis + 1) % 3] * side;
      const Vector3 v = axes[(axis + 2) % 3];
      const auto corner = [&](float a, float b) {
        const Vector3 local = (n + u * a + v * b) * half;
        return Vertex(centre + turn * local, turn * n);
      };
      // Each face gets four vertices of its own, 24 in a box, because the three faces at a corner
      // need different normals.
      Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
  }
}

void MeshBuilder::Cylinder(const Vector3& centre, float bottomRadius, float topRadius, float height, int sides,
                           const engine::Quaternion& turn) {
  const float half = height * 0.5f;
  // The upward tilt of the side's normal: radii 0.3 and 0.18 over a height of 0.25 give 0.12 /
  // 0.25 = 0.48. The height must not be zero.
  const float slope = (bottomRadius - topRadius) / height;
  const auto place = [&](const Vector3& local) { return centre + turn * local; };
  std::vector<std::uint32_t> bottom, top;
  for (int i = 0; i < sides; ++i) {
    const float a = Turn(i, sides);
    const Vector3 out(engine::math::Cos(a), 0.0f, engine::math::Sin(a));
    const Vector3 normal = turn * Vector3(out.x, slope, out.z);
    bottom.push_back(Vertex(place(out * bottomRadius + Vector3(0, -half, 0)), normal));
    top.push_back(Vertex(place(out * topRadius + Vector3(0, half, 0)), normal));
  }
  for (int i = 0; i < sides; ++i) {
    const auto j = static_cast<std::size_t>((i + 1) % sides);
    const auto k = static_cast<std::size_t>(i);
    Quad(bottom[k], top[k], top[j], bottom[j]);
  }
  // The caps need their own rim vertices, as the side's carry outward normals. The winding swaps
  // between the ends so that each cap faces away from the solid.
  for (const float end : {-1.0f, 1.0f}) {
    const Vector3 normal = turn * Vector3(0, end, 0);
    const float radius = end < 0 ? bottomRadius : topRadius;
    const std::uint32_t middle = Vertex(place({0, end * half, 0}), normal);
    std::vector<std::uint32_t> rim;
    for (int i = 0; i < sides; ++i) {
      const float a = Turn(i, sides);
      rim.push_back(Vertex(place({radius * engine::math::Cos(a), end * half, radius * engine::math::Sin(a)}), normal));
    }
    for (int i = 0; i < sides; ++i) {
      const std::uint32_t a = rim[static_cast<std::size_t>(i)];
      const std::uint32_t b = rim[static_cast<std::size_t>((i + 1) % sides)];
      if (end > 0) Triangle(middle, b, a); else Triangle(middle, a, b);
    }
  }
}

void MeshBuilder::Tube(const Vector3& from, const Vector3& to, float radius, int sides) {
  const Vector3 along = to - from;
  const float length = glm::length(along);
  // Coincident ends add nothing; going on would divide by zero here and again in Cylinder's slope.
  if (length <= 0.0f) return;
  const engine::Quaternion turn = engine::math::FromToRotation({0, 1, 0}, along / length);
  Cylinder((from + to) * 0.5f, radius, radius, length, sides, turn);
}

void MeshBuilder::Ellipsoid(const Vector3& centre, const Vector3& radii, int slices, int stacks) {
  const std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
  for (int s = 0; s <= stacks; ++s) {
    const float polar = engine::math::kPi * static_cast<float>(s) / static_cast<float>(stacks);
    // The last vertex repeats the first one's position, so a row is slices + 1 long and needs no
    // wrapping: 12 slices and 6 stacks make 7 rows of 13.
    for (int i = 0; i <= slices; ++i) {
      const float a = Turn(i, slices);
      const Vector3 unit(engine::math::Sin(polar) * engine::math::Cos(a), -engine::math::Cos(polar),
                         engine::math::Sin(polar) * engine::math::Sin(a));
      // The normal of an ellipsoid at p is p divided by the squared radii.
      Vertex(centre + unit * radii, unit / radii);
    }
  }
  const auto at = [&](int s, int i) { return first + static_cast<std::uint32_t>(s * (slices + 1) + i); };
  for (int s = 0; s < stacks; ++s) {
    for (int i = 0; i < slices; ++i) Quad(at(s, i), at(s + 1, i), at(s + 1, i + 1), at(s, i + 1));
  }
}

void MeshBuilder::Torus(const Vector3& centre, float radius, float tube, int segments, int sides,
                        const engine::Quaternion& turn) {
  const std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = Turn(s, segments);
    const Vector3 out(engine::math::Cos(a), 0.0f, engine::math::Sin(a));
    for (int i = 0; i <= sides; ++i) {
      const float b = Turn(i, sides);
      const Vector3 normal = out * engine::math::Cos(b) + Vector3(0, engine::math::Sin(b), 0);
      Vertex(centre + turn * (out * radius + normal * tube), turn * normal);
    }
  }
  const auto at = [&](int s, int i) { return first + static_cast<std::uint32_t>(s * (sides + 1) + i); };
  for (int s = 0; s < segments; ++s) {
    // Rows run round the ring and columns round the tube, so the corners go in another order than
    // Ellipsoid's to face outward.
    for (int i = 0; i < sides; ++i) Quad(at(s, i), at(s, i + 1), at(s + 1, i + 1), at(s + 1, i));
  }
}

// Needs a width for every point. A single point adds two vertices but no triangle.
void MeshBuilder::Strip(const std::vector<Vector2>& points, const std::vector<float>& widths, float z) {
  const Vector3 facing(0, 0, -1);
  std::uint32_t previousLeft = 0, previousRight = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The direction runs from the previous point to the next, so a bend is shared by both its
    // segments; an end point stands in for its own missing neighbour.
    const Vector2 before = points[i > 0 ? i - 1 : i];
    const Vector2 after = points[i + 1 < points.size() ? i + 1 : i];
    Vector2 along = after - before;
    along = glm::length(along) > 0.0f ? glm::normalize(along) : Vector2(1, 0);
    const Vector2 side(-along.y, along.x);
    const Vector2 left = points[i] + side * (widths[i] * 0.5f);
    const Vector2 right = points[i] - side * (widths[i] * 0.5f);
    const std::uint32_t l = Vertex({left, z}, facing);
    const std::uint32_t r = Vertex({right, z}, facing);
    // Seen from -z (x to the left), the strip's quads wind counter-clockwise.
    if (i > 0) Quad(previousLeft, l, r, previousRight);
    previousLeft = l;
    previousRight = r;
  }
}

// Leaves the builder's arrays as they are, so more solids can follow and a later call returns a
// larger, separate mesh.
std::shared_ptr<engine::Mesh> MeshBuilder::Finish(std::string name) const {
  auto mesh = std::make_shared<engine::Mesh>(std::move(name));
  mesh->SetVertices(vertices_);
  mesh->SetNormals(normals_);
  mesh->SetTriangles(triangles_);
  return mesh;
}

}  // namespace scene
