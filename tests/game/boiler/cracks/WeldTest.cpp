/*
 * Checks where a weld mark lands on a crack and how it later cools and returns to its pool.
 * Placement draws one world coordinate from a band around the crack's weld holder and keeps the
 * other two from the given point. After that, cooling and the wait to leave run side by side on
 * the same clock, so a mark may be told to go before it has begun to cool. The rig supplies the
 * crack, the two materials and the pools.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/support/CrackRig.h"

using WeldTest = CrackRig;

TEST_F(WeldTest, AMarkIsPulledIntoTheBandAlongItsCracksLineOnTheWorldAxes) {
  struct Case {
    bool vertical;
    int bandAxis;  // drawn on this world axis, the other kept
    float low, high;
  };
  // The horizontal crack's weld holder sits at world height 2, the vertical one's at x 0.
  const Case cases[] = {
      {false, 1, 1.875f, 2.125f},
      {true, 0, -0.25f, 0.25f},
  };
  // Two cracks with 12 marks each use 24 marks, and none comes back during the test.
  weldPoolCount = 24;
  Build();
  SetWaterHeight(0.1f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
    // The height of 2 matters for the horizontal crack alone, as a vertical one takes its own
    // fixed position.
    Crack& crack = Spawn(10, 1, c.vertical, engine::Vector3(0.0f, 2.0f, 0.0f));
    const engine::Vector3 holder = crack.GetWeldHolder()->position();
    ASSERT_NEAR(holder[c.bandAxis], (c.low + c.high) / 2.0f, 1e-5f);
    const int light = Haptics(HapticImpact::Light);
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 12; ++i) {
      // Runs from -0.6 to 0.5, so most points lie outside the band and have to be pulled in, while
      // the axis that is kept gets a different value for each mark.
      const float spread = static_cast<float>(i - 6) * 0.1f;
      const engine::Vector3 point = holder + engine::Vector3(spread, -spread, 0.02f * static_cast<float>(i));
      Weld& weld = PlaceWeld(crack, point);
      const engine::Vector3 placed = weld.node().position();
      const int kept = 1 - c.bandAxis;
      EXPECT_GE(placed[c.bandAxis], c.low);
      EXPECT_LE(placed[c.bandAxis], c.high);
      EXPECT_NEAR(placed[kept], point[kept], 1e-5f);
      EXPECT_NEAR(placed.z, point.z, 1e-5f);
      lowest = std::min(lowest, placed[c.bandAxis]);
      highest = std::max(highest, placed[c.bandAxis]);
      EXPECT_TRUE(weld.node().activeSelf());
      EXPECT_TRUE(weld.mainCollider->enabled());
      EXPECT_EQ(weld.node().parent(), crackHolder);
    }
    // Twelve draws should cover more than half the band, which marks all placed on the centre line
    // would not.
    EXPECT_GT(highest - lowest, (c.high - c.low) / 2.0f) << "draws across the whole band";
    EXPECT_EQ(Haptics(HapticImpact::Light), light + 12);
  }
}

TEST_F(WeldTest, AMarkCoolsOnScheduleWhileItWaitsToLeaveAndIsParkedHotWithItsColliderOff) {
  Build();
  Crack& crack = Spawn(10, 1, false, engine::Vector3(0.0f, 1.0f, 0.0f));
  Weld& weld = PlaceWeld(crack, crack.GetWeldHolder()->position());
  // An odd scale set by hand, so that the return to 1 at parking can be seen.
  weld.contentParent->SetLocalScale(engine::Vector3(2.0f));
  weld.TriggerRemove();  // its crack is gone before the cooling starts
  auto color = [&] { return weld.weldMRenderer->sharedMaterial()->color(); };

  // Cooling starts at about 0.5 s and takes about 1 s, so it is idle at 0.45 s, near 0.45 at 0.95
  // s and done at 1.6 s.
  Seconds(0.45);
  EXPECT_EQ(color(), hot->color());
  EXPECT_FALSE(weld.IsCoolingActive());
  Seconds(0.5);  // 0.95 s
  EXPECT_TRUE(weld.IsCoolingActive());
  EXPECT_NEAR(weld.GetCoolingPercent(), 0.45f, 0.05f);
  // Red goes from 1.0 when hot to 0.2 when cool; at 0.45 that is 1 - 0.8 * 0.45 = 0.64.
  EXPECT_NEAR(color().x, 1.0f + (0.2f - 1.0f) * weld.GetCoolingPercent(), 1e-5f);
  Seconds(0.65);  // 1.6 s
  EXPECT_FALSE(weld.IsCoolingActive());
  EXPECT_GE(weld.GetCoolingPercent(), 1.0f);
  EXPECT_EQ(color(), cool->color());
  EXPECT_EQ(hot->color(), engine::Vector4(1.0f, 0.5f, 0.0f, 1.0f)) << "the blend goes into the mark's own material";

  Seconds(18.3);  // 19.9 s
  EXPECT_TRUE(weld.node().activeSelf());
  EXPECT_TRUE(weld.mainCollider->enabled());
  Seconds(0.2);
  EXPECT_FALSE(weld.node().activeSelf()) << "weldDisableDuration after TriggerRemove";
  EXPECT_EQ(weld.node().parent(), weldPoolHolder);
  EXPECT_EQ(weld.node().localPosition(), engine::Vector3(0.0f));
  EXPECT_EQ(weld.contentParent->localScale(), engine::Vector3(1.0f));
  EXPECT_FALSE(weld.mainCollider->enabled());
  // Parking gives the shared hot material back in place of the mark's own blended one, so the next
  // use starts hot.
  EXPECT_EQ(weld.weldMRenderer->sharedMaterial(), hot);
  EXPECT_FALSE(weld.IsCoolingActive());
  EXPECT_EQ(weld.GetCoolingPercent(), 0.0f);
  EXPECT_TRUE(WeldPoolManager::Instance()->stock().Contains(weld));
}
