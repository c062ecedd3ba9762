#include "engine/physics/detail/BoundsTree.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace

void BoundsTree::Build(const std::vector<Aabb>& boxes) {
  nodes_.clear();
  order_.resize(boxes.size());
  std::iota(order_.begin(), order_.end(), 0u);
  centres_.resize(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) centres_[i] = (boxes[i].min + boxes[i].max) * 0.5f;
  if (!boxes.empty()) BuildRange(boxes, 0, static_cast<std::uint32_t>(boxes.size()));
}

// Builds the node over order_[begin, end) and returns its index; its first child follows it.
std::uint32_t BoundsTree::BuildRange(const std::vector<Aabb>& boxes, std::uint32_t begin, std::uint32_t end) {
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  nodes_.emplace_back();
  Aabb box = boxes[order_[begin]];
  Aabb centres{centres_[order_[begin]], centres_[order_[begin]]};
  for (std::uint32_t i = begin + 1; i < end; ++i) {
    box = Union(box, boxes[order_[i]]);
    centres = Union(centres, {centres_[order_[i]], centres_[order_[i]]});
  }
  nodes_[index].box = box;
  if (end - begin <= kLeafSize) {
    nodes_[index].first = begin;
    nodes_[index].count = end - begin;
    return index;
  }
  const Vector3 extent = centres.max - centres.min;
  const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  const std::uint32_t middle = begin + (end - begin) / 2;
  // Ties in the centre go by box index, so a build depends on the boxes alone.
  std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end,
                   [&](std::uint32_t a, std::uint32_t b) {
                     const float ca = centres_[a][axis];
                     const float cb = centres_[b][axis];
                     return ca < cb || (ca == cb && a < b);
                   });
  BuildRange(boxes, begin, middle);
  const std::uint32_t second = BuildRange(boxes, middle, end);
  nodes_[index].second = second;
  return index;
}

// Children come after their parent, so one pass from the back finds every child done.
void BoundsTree::Refit(const std::vector<Aabb>& boxes) {
  for (std::size_t n = nodes_.size(); n-- > 0;) {
    TreeNode& node = nodes_[n];
    if (node.count > 0) {
      node.box = boxes[order_[node.first]];
      for (std::uint32_t i = node.first + 1; i < node.first + node.count; ++i) node.box = Union(node.box, boxes[order_[i]]);
    } else {
      node.box = Union(nodes_[n + 1].box, nodes_[node.second].box);
    }
  }
}

}  // namespace engine
