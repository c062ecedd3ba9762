/*
 * Runs the boiler with an audio manager that holds a single sound, steps frames, and asks whether
 * the loop plays, how loud it is and how many plays the audio device has recorded. The play count
 * is what tells a loop that went on from one that stopped and began again. Each test must call
 * BuildWithAudio before it reads any of these, since the manager pointer is null until then.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Template.h"
#include "game/flow/AudioManager.h"
#include "game/flow/FeedbackSettings.h"
#include "game/flow/SoundTypes.h"
#include "tests/support/BoilerWaterFixture.h"

// The tank's water loop, played through an audio manager with the scene's sound of that
// name (a looping clip of two seconds).
class WaterSoundTest : public BoilerWaterTest {
 protected:
  void BuildWithAudio() {
    Build();
    // Built as a template, so that the manager has its sounds when it is made.
    engine::Node& holder = engine().scenes().activeScene()->CreateRoot("Audio");
    engine::Instantiate(
        [this](engine::Node& parent) -> engine::Node& {
          engine::Node& node = parent.CreateChild("AudioManager");
          audio = &node.AddComponent<AudioManager>();
          Sound loop;
          loop.name = SoundTypes::WaterLoop;
          loop.clips = {std::make_shared<engine::AudioClip>(SoundTypes::WaterLoop, 2.0f)};
          loop.loop = true;
          audio->sounds.push_back(std::move(loop));
          return node;
        },
        holder);
  }
  // The clip is given the same name as the sound, so counting that name in the device's record
  // counts the starts of this loop.
  long Plays() const {
    const std::vector<std::string> played = engine_->Service<engine::AudioOutput>().device().played();
    return std::count(played.begin(), played.end(), SoundTypes::WaterLoop);
  }
  float Volume() const { return audio->sounds[0].source->volume(); }
  bool Playing() const { return audio->IsPlaying(SoundTypes::WaterLoop); }

  AudioManager* audio = nullptr;
};

TEST_F(WaterSoundTest, TheLoopPlaysOnceWhileTheTankHoldsWaterAsLoudAsItIsFull) {
  // Half a second is 30 frames, so the volumes read 5 and 25 frames after the sale both belong to
  // sinking water.
  data->waterEmptyingTweenDuration = 0.5f;
  BuildWithAudio();
  Frames(2);
  ASSERT_GT(ShownWeight(), 0.0f);
  EXPECT_TRUE(Playing());
  const float early = Volume();
  Frames(600);
  EXPECT_EQ(Plays(), 1) << "one playing that loops, never restarted";
  EXPECT_GT(Volume(), early) << "louder as the tank fills";
  // The volume runs from a quarter up to full: a shown weight of 50 gives 0.25 + 0.375 = 0.625,
  // and 100 gives 1.
  EXPECT_NEAR(Volume(), 0.25f + 0.75f * ShownWeight() / 100.0f, 1e-4f);

  // A sale: the water sinks, and the refill begins as it reaches the bottom.
  Sell();
  Frames(5);
  const float sinking = Volume();
  Frames(20);
  EXPECT_LT(Volume(), sinking);
  Frames(60);
  EXPECT_EQ(Plays(), 1) << "the water never left the tank for a whole frame";
  EXPECT_TRUE(Playing());
}

TEST_F(WaterSoundTest, ATankDrainedByLeaksFallsSilentAndPlaysAgainWhenItRefills) {
  BuildWithAudio();
  Frames(120);
  ASSERT_TRUE(Playing());
  CrackStartsLeaking(20);  // the fill speed goes well below zero
  // The bound of 600 frames ends the wait even if the tank does not drain; the assertion below
  // then stops the test.
  for (int i = 0; i < 600 && ShownWeight() > 0.0f; ++i) Frames(1);
  ASSERT_EQ(ShownWeight(), 0.0f);
  Frames(1);
  EXPECT_FALSE(Playing()) << "an empty tank is silent";
  CrackStopsLeaking(20);
  Frames(2);
  EXPECT_TRUE(Playing());
  EXPECT_EQ(Plays(), 2);
}

TEST_F(WaterSoundTest, AnEmptyTankIsSilentAndSoundOffKeepsItSoUntilSwitchedOn) {
  BuildWithAudio();
  auto& settings = engine().scenes().activeScene()->CreateRoot("Settings").AddComponent<FeedbackSettings>();
  settings.SetSoundOn(false);
  Frames(60);
  EXPECT_EQ(Plays(), 0);
  EXPECT_FALSE(Playing());
  settings.SetSoundOn(true);
  Frames(1);
  EXPECT_EQ(Plays(), 1) << "the loop comes back with the sound";
  EXPECT_TRUE(Playing());
  // No frame is run before the check: switching the sound off must stop the loop at once.
  settings.SetSoundOn(false);
  EXPECT_FALSE(Playing());
}
