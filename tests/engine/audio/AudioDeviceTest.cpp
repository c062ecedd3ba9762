/*
 * Checks how an audio device keeps count of what it plays: a tally per clip, a total, and an
 * ordered log that can be switched on and off. The calls enter through Play; a small subclass
 * notes what comes out at the Output hook, so that the log, the counts and the real output can be
 * compared for the same sequence.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"

namespace {

// A device that plays "for real": it sees every playing, and keeps no log unless told to.
class CountingDevice : public engine::AudioDevice {
 public:
  std::vector<std::string> outputs;

 protected:
  void Output(Voice, const std::string& clip, float, float, bool) override { outputs.push_back(clip); }
};

}  // namespace

TEST(AudioDeviceTest, TheSilentDeviceLogsEveryPlayingInOrderWithRepeats) {
  engine::SilentAudioDevice device;
  for (const char* clip : {"coin", "crack", "coin", "coin", "merge"}) device.Play(clip, 1.0f, 1.0f, false);
  EXPECT_EQ(device.played(), (std::vector<std::string>{"coin", "crack", "coin", "coin", "merge"}));
  EXPECT_EQ(device.playCount("coin"), 3u);
  EXPECT_EQ(device.playCount("crack"), 1u);
  // A clip that was never played counts as 0 rather than being an error.
  EXPECT_EQ(device.playCount("never"), 0u);
  EXPECT_EQ(device.totalPlays(), 5u);
}

TEST(AudioDeviceTest, ARealDeviceCountsWithoutALogUntilAskedAndForgetsItWhenTurnedOff) {
  CountingDevice device;
  EXPECT_FALSE(device.keepsPlayLog());
  // The returned number rises with each playing, 1 then 2, even when the clip is the same.
  EXPECT_EQ(device.Play("coin", 1.0f, 1.0f, false), 1u);
  EXPECT_EQ(device.Play("coin", 1.0f, 1.0f, false), 2u);
  EXPECT_TRUE(device.played().empty());
  EXPECT_EQ(device.playCount("coin"), 2u);

  device.KeepPlayLog(true);
  device.Play("crack", 1.0f, 1.0f, false);
  device.Play("coin", 1.0f, 1.0f, false);
  EXPECT_EQ(device.played(), (std::vector<std::string>{"crack", "coin"})) << "only what was played while logging";

  device.KeepPlayLog(false);
  EXPECT_TRUE(device.played().empty());
  device.KeepPlayLog(true);
  device.Play("merge", 1.0f, 1.0f, false);
  EXPECT_EQ(device.played(), std::vector<std::string>{"merge"}) << "a log turned off is gone";

  EXPECT_EQ(device.outputs, (std::vector<std::string>{"coin", "coin", "crack", "coin", "merge"}))
      << "the log never decides what is heard";
  // Two coins before logging and one during it make 3: switching the log neither stops nor resets
  // the counts.
  EXPECT_EQ(device.playCount("coin"), 3u);
  EXPECT_EQ(device.totalPlays(), 5u);
}
