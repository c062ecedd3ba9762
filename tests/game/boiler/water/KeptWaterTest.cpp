// The water kept in the store between runs: when it is written, and where a new run starts.
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveStore.h"
#include "tests/support/BoilerWaterFixture.h"

namespace {

constexpr const char* kWater = BoilerSystemController::kWaterKey;
constexpr float kAbsent = -1.0f;

engine::KeyValueStore& Store() { return engine::SaveStore::Current(); }
float StoredWater() { return Store().GetFloat(kWater, kAbsent); }

}  // namespace

class KeptWaterTest : public BoilerWaterTest {
 protected:
  // The tank's scene goes, as at a quit, a restart or a reload.
  void LoadEmptyScene() { Load("empty", [](engine::Scene&) {}); }
};

// At the defaults the tank fills 1 unit a second: the stored water follows it once a second,
// stays put while the full tank does, and a sale stores the empty tank at once.
TEST_F(KeptWaterTest, TheWaterIsWrittenAtMostOnceASecondWhileItChangesAndAtOnceWhenSold) {
  Build();
  struct Write {
    double time;
    float value;
  };
  std::vector<Write> writes;
  float seen = StoredWater();
  EXPECT_EQ(seen, kAbsent) << "nothing is written before the water has changed for a second";
  for (int frame = 0; frame < 14 * 60; ++frame) {
    Frames(1);
    if (StoredWater() == seen) continue;
    seen = StoredWater();
    writes.push_back({engine::Time::time(), seen});
    EXPECT_EQ(seen, controller->GetCurrentWaterFillValue()) << "the water of that frame";
  }
  ASSERT_EQ(writes.size(), 10u) << "once a second up to the brim, then no more";
  double last = 0.0;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    EXPECT_GE(writes[i].time - last, 1.0 - 1e-6) << "write " << i << " comes too soon";
    EXPECT_LE(writes[i].time - last, 1.0 + 1.5 / 60.0) << "write " << i << " comes late";
    last = writes[i].time;
  }
  EXPECT_EQ(writes.back().value, 10.0f);

  Sell();
  EXPECT_EQ(StoredWater(), 0.0f) << "the sold water is gone from the store with the sale";
  Frames(30);
  EXPECT_EQ(StoredWater(), 0.0f) << "nothing while the tank empties";
}

// A tank stored over the sellable fraction (a quarter) is sellable on the first frame and shows
// its water; one under it fills on from there and becomes sellable when it gets there.
TEST_F(KeptWaterTest, AStoredTankResumesItsFillCycleWhereItWas) {
  Store().SetFloat(kWater, 6.0f);
  Build();
  Frames(1);
  EXPECT_NEAR(controller->GetCurrentWaterFillValue(), 6.0f + 1.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(ShownWeight(), 60.0f + 10.0f / 60.0f, 1e-3f);
  ASSERT_EQ(heard.Of(sellable).size(), 1u) << "sellable on the first frame";
  EXPECT_TRUE(heard.Of(sellable)[0].payload().GetBool(0));
  EXPECT_EQ(controller->GetWaterFillState(), BoilerSystemController::WaterFillStates::Filling);

  LoadEmptyScene();
  heard.Clear();
  Store().SetFloat(kWater, 1.0f);
  Build();
  Frames(89);
  EXPECT_TRUE(heard.Of(sellable).empty()) << "2.48 units are under a quarter of 10";
  Frames(2);
  EXPECT_EQ(heard.Of(sellable).size(), 1u) << "2.5 units after a second and a half";
}

// The scene going (a quit, a restart, a reload) keeps the water of its last second; a controller
// that goes before its first frame has read nothing and writes nothing.
TEST_F(KeptWaterTest, TheSceneGoingKeepsTheLastSecondsWater) {
  Build();
  Frames(30);
  EXPECT_EQ(StoredWater(), kAbsent);
  const float water = controller->GetCurrentWaterFillValue();
  LoadEmptyScene();
  EXPECT_EQ(StoredWater(), water);

  Store().SetFloat(kWater, 7.0f);
  Build();
  LoadEmptyScene();
  EXPECT_EQ(StoredWater(), 7.0f) << "a controller that never started";
}
