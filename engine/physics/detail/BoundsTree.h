#pragma once
// The broad phase of one layer's colliders.
#include <cstdint>
#include <vector>

#include "engine/physics/detail/ShapeRaycast.h"
#include "engine/physics/Shapes.h"

namespace engine {

// A bounding-volume hierarchy over a list of boxes, for casts that would otherwise test
// every box. Built top down (the boxes split at the median of their centres along the
// longest side, up to kLeafSize a leaf); when the boxes move but stay the same list, Refit
// works the same tree's boxes out again, which is far cheaper than a build.
//
// A cast visits exactly the boxes that CastTouchesBounds accepts at the cast's current
// maxDistance: a tree box is tested with the same arithmetic (CastEntersBounds), and since
// that test is monotonic in the box (every step rounds monotonically), a box that passes
// never sits under a tree box that fails. The nearer child is visited first, so the nearest hit tends
// to come early and lower maxDistance for the rest. Storage is kept between builds.
class BoundsTree {
 public:
  static constexpr std::uint32_t kLeafSize = 4;

  void Build(const std::vector<Aabb>& boxes);
  void Refit(const std::vector<Aabb>& boxes);

  // Calls visit(index) for each box that the cast touches between 0 and maxDistance, where
  // visit may lower maxDistance. Needs a build over the same boxes.
  template <class Visit>
  void Cast(const std::vector<Aabb>& boxes, const Vector3& origin, const Vector3& inverseDirection, float radius,
            float& maxDistance, Visit&& visit) const;

 private:
  // A leaf holds count > 0 boxes from order_[first]; an inner node's children are the next
  // node and nodes_[second].
  struct TreeNode {
    Aabb box;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint32_t count = 0;
  };

  std::uint32_t BuildRange(const std::vector<Aabb>& boxes, std::uint32_t begin, std::uint32_t end);

  std::vector<TreeNode> nodes_;
  std::vector<std::uint32_t> order_;
  std::vector<Vector3> centres_;
};

template <class Visit>
void BoundsTree::Cast(const std::vector<Aabb>& boxes, const Vector3& origin, const Vector3& inverseDirection,
                      float radius, float& maxDistance, Visit&& visit) const {
  if (nodes_.empty()) return;
  // Nodes to visit with the entry distance found when they were pushed; deep enough for any
  // tree of 2^32 boxes, since a build halves its range at every level.
  struct Pending {
    std::uint32_t index;
    float enter;
  };
  Pending stack[64];  // left unfilled: only what is pushed is read
  std::size_t size = 0;
  float enter;
  if (!CastEntersBounds(nodes_[0].box, origin, inverseDirection, radius, maxDistance, enter)) return;
  stack[size++] = {0, enter};
  while (size > 0) {
    const auto [index, pushedEnter] = stack[--size];
    if (pushedEnter > maxDistance) continue;  // a nearer hit came since it was pushed
    const TreeNode& node = nodes_[index];
    if (node.count > 0) {
      for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
        const std::uint32_t box = order_[i];
        if (CastTouchesBounds(boxes[box], origin, inverseDirection, radius, maxDistance)) visit(box);
      }
      continue;
    }
    const std::uint32_t left = index + 1;
    const std::uint32_t right = node.second;
    float leftEnter, rightEnter;
    const bool leftTouched =
        CastEntersBounds(nodes_[left].box, origin, inverseDirection, radius, maxDistance, leftEnter);
    const bool rightTouched =
        CastEntersBounds(nodes_[right].box, origin, inverseDirection, radius, maxDistance, rightEnter);
    // The farther child goes on the stack first, so that the nearer is visited first.
    if (leftTouched && rightTouched && rightEnter < leftEnter) {
      stack[size++] = {left, leftEnter};
      stack[size++] = {right, rightEnter};
      continue;
    }
    if (rightTouched) stack[size++] = {right, rightEnter};
    if (leftTouched) stack[size++] = {left, leftEnter};
  }
}

}  // namespace engine
