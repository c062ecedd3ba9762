#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LivenessSlots.h"
#include "engine/core/Object.h"

namespace {

// More slots than one chunk holds: every slot is distinct, aligned and the size of a block,
// and slots given back are what the next takes get, before any new memory.
TEST(LivenessSlotsTest, SlotsAreDistinctAlignedAndReusedBeforeNewOnes) {
  constexpr int kCount = 3000;
  std::vector<void*> taken;
  for (int i = 0; i < kCount; ++i) taken.push_back(engine::liveness_slots::Take());
  std::set<std::uintptr_t> starts;
  for (void* p : taken) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    EXPECT_EQ(at % engine::liveness_slots::kAlign, 0u);
    starts.insert(at);
  }
  ASSERT_EQ(starts.size(), taken.size());
  // No two slots overlap.
  for (auto it = starts.begin(), next = std::next(it); next != starts.end(); ++it, ++next) {
    EXPECT_GE(*next - *it, engine::liveness_slots::kSize);
  }
  for (void* p : taken) engine::liveness_slots::Give(p);
  std::set<std::uintptr_t> again;
  for (int i = 0; i < kCount; ++i) again.insert(reinterpret_cast<std::uintptr_t>(engine::liveness_slots::Take()));
  EXPECT_EQ(again, starts);
  for (std::uintptr_t p : again) engine::liveness_slots::Give(reinterpret_cast<void*>(p));
}

struct Plain : engine::Object {
  void Kill() { MarkDead(); }
};

// A block outlives its object while a Ref holds it and keeps reading dead; the slot it
// leaves when the last Ref goes serves a new object, which starts alive.
TEST(LivenessSlotsTest, ADeadObjectsRefReadsNullAfterItGoesAndItsSlotServesANewLiveObject) {
  engine::Ref<Plain> kept;
  {
    Plain first;
    kept = engine::Ref<Plain>(&first);
    first.Kill();
  }
  EXPECT_FALSE(kept);
  EXPECT_EQ(kept.get(), nullptr);
  kept.reset();
  for (int i = 0; i < 3; ++i) {
    Plain next;
    engine::Ref<Plain> ref(&next);
    EXPECT_TRUE(next.IsAlive());
    EXPECT_EQ(ref.get(), &next);
  }
}

}  // namespace
