#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/gles/detail/MeshBatches.h"

namespace {

using engine::meshbatch::Batch;
using engine::meshbatch::Entry;
using engine::meshbatch::Plan;

// Three geometries, told apart by address alone.
const char kSphere = 's', kBoiler = 'b', kWater = 'w';

Entry Opaque(const char& geometry) { return {&geometry, false, 0.0f}; }
Entry Blended(const char& geometry, float distance) { return {&geometry, true, distance}; }

// A batch written as its geometry's letter, its kind and its entries in order, e.g. "s:0,2"
// for opaque spheres 0 and 2 and "w~5" for blended water 5.
std::vector<std::string> Describe(const std::vector<std::size_t>& order, const std::vector<Batch>& batches) {
  std::vector<std::string> out;
  for (const Batch& batch : batches) {
    std::string text(1, *static_cast<const char*>(batch.geometry));
    text += batch.blended ? '~' : ':';
    for (std::size_t k = batch.first; k < batch.first + batch.count; ++k) {
      if (k > batch.first) text += ',';
      text += std::to_string(order[k]);
    }
    out.push_back(text);
  }
  return out;
}

// What each plan draws: every entry exactly once, opaque before blended, the blended far to
// near, and the batches, laid end to end, covering the order with nothing left out.
TEST(MeshBatches, RenderersAreGroupedByGeometryAndBlendedOnesKeepTheirFarToNearOrder) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::vector<std::string> batches;
  };
  const Case cases[] = {
      {"nothing to draw", {}, {}},
      {"one geometry is one call", {Opaque(kSphere), Opaque(kSphere), Opaque(kSphere)}, {"s:0,1,2"}},
      {"opaque geometries in order of first appearance, each in the renderers' order",
       {Opaque(kSphere), Opaque(kBoiler), Opaque(kSphere), Opaque(kWater), Opaque(kBoiler), Opaque(kSphere)},
       {"s:0,2,5", "b:1,4", "w:3"}},
      {"blended ones come after every opaque one, wherever they stand",
       {Blended(kWater, 3.0f), Opaque(kSphere), Blended(kBoiler, 5.0f), Opaque(kSphere)},
       {"s:1,3", "b~2", "w~0"}},
      // Only neighbours in the far-to-near order share a call: the spheres at 4 and 1 stay
      // apart, on either side of the boiler at 2.
      {"blended ones are cut wherever the geometry changes",
       {Blended(kSphere, 1.0f), Blended(kBoiler, 2.0f), Blended(kSphere, 4.0f), Blended(kSphere, 6.0f)},
       {"s~3,2", "b~1", "s~0"}},
      {"equal distances keep the renderers' order",
       {Blended(kSphere, 2.0f), Blended(kBoiler, 2.0f), Blended(kSphere, 2.0f)},
       {"s~0", "b~1", "s~2"}},
      {"one geometry opaque and blended is two calls",
       {Blended(kSphere, 1.0f), Opaque(kSphere), Blended(kSphere, 2.0f), Opaque(kSphere)},
       {"s:1,3", "s~2,0"}},
  };
  std::vector<std::size_t> order{99};  // left over from an earlier frame
  std::vector<Batch> batches{Batch{&kWater, true, 7, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plan(c.entries, order, batches);
    EXPECT_EQ(Describe(order, batches), c.batches);
    ASSERT_EQ(order.size(), c.entries.size());
    std::size_t next = 0;
    for (const Batch& batch : batches) {
      EXPECT_EQ(batch.first, next);
      EXPECT_GT(batch.count, 0u);
      next += batch.count;
    }
    EXPECT_EQ(next, order.size());
  }
}

}  // namespace
