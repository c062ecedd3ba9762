#pragma once
// How the mesh pass groups what it draws into draw calls.
#include <algorithm>
#include <cstddef>
#include <vector>

// The mesh pass draws the renderers that show one geometry with one instanced call, each
// renderer an instance with its own pose and material colours. This is the grouping alone,
// so that it can be checked without a GL context. Header-only: no GL here.
namespace engine::meshbatch {

// What the grouping reads of a renderer to be drawn: the geometry it shows (equal pointers
// for one geometry), whether its material blends, and, for one that blends, its distance
// from the eye.
struct Entry {
  const void* geometry = nullptr;
  bool blended = false;
  float distance = 0.0f;
};

// One draw call: the entries order[first] to order[first + count - 1], all of one geometry
// and all opaque or all blended.
struct Batch {
  const void* geometry = nullptr;
  bool blended = false;
  std::size_t first = 0, count = 0;
};

// The opaque batch of this geometry, searched from the last one made (renderers of one
// geometry tend to come together).
inline Batch* OpaqueBatchOf(std::vector<Batch>& batches, const void* geometry) {
  for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
    if (it->geometry == geometry) return &*it;
  }
  return nullptr;
}

// Fills `order` with the indices of the entries in drawing order and `batches` with the
// runs of it that one call draws each.
//
// The opaque entries come first, one batch per geometry, the batches in the order their
// geometries first appear and each in the entries' order. They write depth and pass the
// depth test on equal depth, so their order shows only where two different geometries meet
// at exactly the same depth; within a geometry it is kept.
//
// Then the blended entries, far to near (equal distances in the entries' order), a new
// batch wherever the geometry changes: they blend in exactly that order, as if drawn one
// by one.
inline void Plan(const std::vector<Entry>& entries, std::vector<std::size_t>& order, std::vector<Batch>& batches) {
  batches.clear();
  // The opaque batches' sizes, then where each starts, then their members in place.
  for (const Entry& entry : entries) {
    if (entry.blended) continue;
    Batch* batch = OpaqueBatchOf(batches, entry.geometry);
    if (!batch) batch = &batches.emplace_back(Batch{entry.geometry, false, 0, 0});
    ++batch->count;
  }
  std::size_t opaque = 0;
  for (Batch& batch : batches) {
    batch.first = opaque;
    opaque += batch.count;
    batch.count = 0;
  }
  order.resize(opaque);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].blended) continue;
    Batch& batch = *OpaqueBatchOf(batches, entries[i].geometry);
    order[batch.first + batch.count++] = i;
  }

  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].blended) order.push_back(i);
  }
  const auto fartherFirst = [&entries](std::size_t a, std::size_t b) {
    return entries[a].distance > entries[b].distance;
  };
  std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(opaque), order.end(), fartherFirst);
  for (std::size_t k = opaque; k < order.size(); ++k) {
    const void* geometry = entries[order[k]].geometry;
    if (batches.empty() || !batches.back().blended || batches.back().geometry != geometry) {
      batches.push_back(Batch{geometry, true, k, 0});
    }
    ++batches.back().count;
  }
}

}  // namespace engine::meshbatch
